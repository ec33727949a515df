/*
 * Sets gDrawContext's foreground colour and leaves it set, so a caller that needs the previous
 * colour must save it first.
 */
#include "framework/widgets/depth_colours.h"

#include "framework/ports/program_values.h"
#include "framework/drawing/draw_context.h"

void SetForeColourByDepth()
{
    gDrawContext.SetForeColor(TRGBColour {0, 0, 0});
}

void SetSecondaryForeColourByDepth()
{
    if (gScreenDepth <= 4) {
        gDrawContext.SetForeColor(TRGBColour {0xFFFF, 0xFFFF, 0xFFFF});
    } else {
        gDrawContext.SetForeColor(TRGBColour {0, 0, 0});
    }
}
