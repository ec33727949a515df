/*
 * Handles kMsgAttachDraw by erasing, framing or painting the rectangle that the message parameter
 * points to. The framing and painting classes share a base that stores a pen and two colours at
 * construction; at draw time they load these into gDrawContext under a DrawStateSaver, then draw.
 * The parameter is cast straight to a platform::ToolboxRect, so it must point to one.
 */
#include "framework/drawing/drawing_attachments.h"

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_helpers.h"
#include "framework/drawing/draw_state_savers.h"

namespace {

platform::PenState NormalPen()
{
    platform::PenState pen;
    pen.size = {1, 1};
    pen.mode = platform::kModePatternCopy;
    pen.pattern = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return pen;
}

} // namespace

LEraseAttachment::LEraseAttachment(bool executeHost) : LAttachment(kMsgAttachDraw, executeHost)
{
}

void LEraseAttachment::ExecuteSelf(std::int32_t, void* param)
{
    gDrawContext.EraseRect(*static_cast<const platform::ToolboxRect*>(param));
}

// Each null argument falls back by itself, so a null pen can go with a given colour. The values
// are copied, so the caller's records need not outlive the constructor.
LDecorationAttachment::LDecorationAttachment(const platform::PenState* penState, const TRGBColour* foreColour,
                                             const TRGBColour* backColour, bool executeHost)
    : LAttachment(kMsgAttachDraw, executeHost),
      penState_(penState != nullptr ? *penState : NormalPen()),
      foreColour_(foreColour != nullptr ? *foreColour : TRGBColour {0, 0, 0}),
      backColour_(backColour != nullptr ? *backColour : TRGBColour {0xFFFF, 0xFFFF, 0xFFFF})
{
}

void LDecorationAttachment::ApplyPenAndColours() const
{
    gDrawContext.MoveTo(penState_.location.h, penState_.location.v);
    gDrawContext.SetPenSize(penState_.size.h, penState_.size.v);
    gDrawContext.SetPenMode(penState_.mode);
    gDrawContext.SetPenPattern(penState_.pattern);
    gDrawContext.SetForeColor(foreColour_);
    gDrawContext.SetBackColor(backColour_);
}

LBorderAttachment::LBorderAttachment(const platform::PenState* penState, const TRGBColour* foreColour,
                                     const TRGBColour* backColour, bool executeHost)
    : LDecorationAttachment(penState, foreColour, backColour, executeHost)
{
}

void LBorderAttachment::ExecuteSelf(std::int32_t, void* param)
{
    // Must be built before the pen and colours change, since it holds the state to put back when
    // the scope ends.
    DrawStateSaver saver;
    ApplyPenAndColours();
    gDrawContext.FrameRect(*static_cast<const platform::ToolboxRect*>(param));
}

LPaintAttachment::LPaintAttachment(const platform::PenState* penState, const TRGBColour* foreColour,
                                   const TRGBColour* backColour, bool executeHost)
    : LDecorationAttachment(penState, foreColour, backColour, executeHost)
{
}

void LPaintAttachment::ExecuteSelf(std::int32_t, void* param)
{
    DrawStateSaver saver;
    ApplyPenAndColours();
    // A copy is inset, so the rectangle behind the message parameter stays as it was.
    platform::ToolboxRect inset = *static_cast<const platform::ToolboxRect*>(param);
    // With a 1 x 1 pen, a frame of left 0, top 0, right 100, bottom 50 is painted from 1, 1 to 99,
    // 49.
    InsetQDRect(inset, Pen().size.h, Pen().size.v);
    gDrawContext.PaintRect(inset);
}
