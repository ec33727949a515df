/*
 * Draws a record's icon in the rectangle the record class derives from the point and scale; an
 * icon id of 0 draws nothing.
 */
#include "solarsystem/body_symbol.h"

#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"

void DrawBodySymbol(const TSolarBodyRecord& record, const platform::ToolboxPoint& point, double scale)
{
    if (record.GetIconId() != 0) {
        gDrawContext.DrawIcon(record.GetIconId(), TSolarBodyRecord::SymbolRect(point, scale));
    }
}
