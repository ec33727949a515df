/*
 * Draws a titled frame through the platform's group box, deriving its top edge from the title
 * font's line height.
 */
#include "framework/panes/group_box.h"

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_helpers.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_traits.h"
#include "platform/group_box.h"

LGroupBox::LGroupBox(const SPaneInfo& info, const LPascalString& title, std::int16_t textTraitsID)
    : LStaticText(info, title, textTraitsID)
{
}

LGroupBox::LGroupBox(LStream& stream) : LStaticText(stream) {}

void LGroupBox::DrawSelf()
{
    platform::DrawDevice* device = gDrawContext.GetDC();
    platform::ToolboxRect rect;
    if (device == nullptr || !CalcLocalFrameRect(rect)) {
        return;
    }
    std::int16_t halfLine = 0;
    {
        TextStateSaver textState;
        SetTextTraits(GetTextTraitsID());
        platform::FontMetricsInfo metrics;
        gDrawContext.GetFontInfo(metrics);
        // An ascent of 12, descent of 3 and leading of 2 give 17 / 2 = 8.
        halfLine = static_cast<std::int16_t>((metrics.ascent + metrics.descent + metrics.leading) / 2);
    }
    // The half line is added again below for both cases: with a top of 100 and a half line of 8, a
    // titled box starts at 108 and an untitled one at 92 + 8 = 100.
    if (GetText().Length() == 0) {
        rect.top = static_cast<std::int16_t>(rect.top - halfLine);
    }
    ColourStateSaver colours;
    ApplyForeAndBackColors();
    platform::ToolboxPoint origin;
    GetPortOrigin(origin);
    // Subtracting the port origin turns local coordinates into the device's.
    const platform::DeviceRect frame {rect.left - origin.h, rect.top + halfLine - origin.v, rect.right - origin.h,
                                      rect.bottom - origin.v};
    platform::DrawGroupBox(*device, frame, GetText().Text(), GetTextTraitsFont(GetTextTraitsID()));
}
