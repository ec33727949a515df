/*
 * Draws bevelled panels by painting a fill and then tracing light, dark and black edges over it
 * with the shared drawing context's pen. Each routine first finds the depth of the screen under
 * its rectangle and erases instead of shading when that is too shallow. The attachments receive
 * the pane's frame as an untyped pointer and save the drawing state before they change it. Edge
 * lines continue from wherever the pen last stopped, so the order of moves and lines matters.
 */
#include "graphics/bevels.h"

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "graphics/colour_constants.h"
#include "platform/port_to_screen.h"
#include "platform/screen_depth.h"

namespace {

constexpr int kShallowestShadedDepth = 4;
constexpr int kFullColourDepth = 8;
constexpr int kShallowestLineFillDepth = 5;

using Rect = platform::ToolboxRect;

std::int16_t Plus(std::int16_t value, int delta)
{
    return static_cast<std::int16_t>(value + delta);
}

int DepthUnder(const Rect& rect)
{
    // Converts a copy, since the caller goes on drawing with the local rectangle.
    Rect onScreen = rect;
    platform::RectLocalToGlobal(onScreen);
    return GetScreenDepth(onScreen);
}

// Starts at the pen's position and leaves the pen at (h, v), so successive calls trace a connected
// outline.
void Line(const TRGBColour& colour, std::int16_t h, std::int16_t v)
{
    gDrawContext.SetForeColor(colour);
    gDrawContext.LineTo(h, v);
}

void Dot(std::int16_t h, std::int16_t v)
{
    gDrawContext.MoveTo(h, v);
    gDrawContext.LineTo(h, v);
}

// The rectangle of an attachment's frame less its right and bottom pixel.
Rect Inner(const void* param)
{
    Rect rect = *static_cast<const Rect*>(param);
    rect.right = Plus(rect.right, -1);
    rect.bottom = Plus(rect.bottom, -1);
    return rect;
}

} // namespace

void DrawBevelRect(const Rect& r)
{
    const int depth = DepthUnder(r);
    if (depth < kShallowestShadedDepth) {
        gDrawContext.EraseRect(r);
        return;
    }
    gDrawContext.ResetPen();
    gDrawContext.SetForeColor(depth >= kFullColourDepth ? kGrey4444 : kPanelKhaki);
    gDrawContext.PaintRect(r);
    gDrawContext.MoveTo(r.left, r.bottom);
    Line(kGrey2222, r.left, r.top);
    Line(kGrey2222, Plus(r.right, -1), r.top);
    // Steps down one pixel so that the darker right edge leaves the top-right corner in the top
    // edge's colour.
    gDrawContext.Move(0, 1);
    Line(kGrey1111, Plus(r.right, -1), Plus(r.bottom, -1));
    Line(kGrey1111, Plus(r.left, 1), Plus(r.bottom, -1));
    gDrawContext.MoveTo(Plus(r.left, 1), Plus(r.bottom, -2));
    Line(kGrey5555, Plus(r.left, 1), Plus(r.top, 1));
    Line(kGrey5555, Plus(r.right, -2), Plus(r.top, 1));
}

// Lines are drawn on r.right and r.bottom themselves, which is why the attachment passes a frame
// one pixel smaller. The pen is not reset here; the caller sets it up.
void DrawBevelFrame(const Rect& r, bool cutCorner)
{
    const int depth = DepthUnder(r);
    if (depth < kShallowestShadedDepth) {
        gDrawContext.EraseRect(r);
    } else {
        gDrawContext.SetForeColor(depth >= kFullColourDepth ? kGrey4444 : kPanelKhaki);
        Dot(r.left, r.top);
        Dot(r.left, r.bottom);
        Dot(r.right, r.top);
        Dot(r.right, r.bottom);
        gDrawContext.SetForeColor(kPanelKhaki);
        gDrawContext.PaintRect({Plus(r.top, 1), Plus(r.left, 1), r.bottom, r.right});
        gDrawContext.MoveTo(Plus(r.left, 1), Plus(r.bottom, -1));
        Line(kPanelOlive, Plus(r.left, 1), Plus(r.top, 1));
        Line(kPanelOlive, Plus(r.right, -1), Plus(r.top, 1));
    }
    // The black outline is drawn on shallow screens too, after the erase.
    gDrawContext.SetForeColor(kBlackColour);
    gDrawContext.MoveTo(r.left, Plus(r.bottom, -1));
    gDrawContext.LineTo(r.left, Plus(r.top, 1));
    gDrawContext.Move(1, -1);
    gDrawContext.LineTo(Plus(r.right, -1), r.top);
    if (cutCorner) {
        // Jumping diagonally skips the corner pixel at (right, top); the other branch draws
        // through it.
        gDrawContext.Move(1, 1);
    } else {
        gDrawContext.Line(1, 0);
    }
    gDrawContext.LineTo(r.right, Plus(r.bottom, -1));
    gDrawContext.Move(-1, 1);
    gDrawContext.LineTo(Plus(r.left, 1), r.bottom);
}

void TBevelFrameAttachment::ExecuteSelf(std::int32_t, void* param)
{
    const DrawStateSaver saver;
    gDrawContext.ResetPen();
    DrawBevelFrame(Inner(param), true);
}

void TRaisedFrameAttachment::ExecuteSelf(std::int32_t, void* param)
{
    const DrawStateSaver saver;
    Rect r = Inner(param);
    if (DepthUnder(r) < kShallowestShadedDepth) {
        gDrawContext.EraseRect(r);
        return;
    }
    gDrawContext.SetForeColor(kGreyEEEE);
    gDrawContext.PaintRect(r);
    gDrawContext.MoveTo(r.left, r.bottom);
    Line(kWhiteColour, r.left, r.top);
    Line(kWhiteColour, r.right, r.top);
    if (rightEdge_) {
        gDrawContext.MoveTo(r.right, r.top);
        Line(kBlackColour, r.right, r.bottom);
        // Moves the grey shadow one pixel in, beside the black line rather than over it.
        r.right = Plus(r.right, -1);
    }
    // Starting one row down keeps the white top edge whole.
    gDrawContext.MoveTo(r.right, Plus(r.top, 1));
    Line(kShadowGrey9088, r.right, r.bottom);
    Line(kShadowGrey9088, Plus(r.left, 1), r.bottom);
}

void TLineFrameAttachment::ExecuteSelf(std::int32_t, void* param)
{
    const Rect& frame = *static_cast<const Rect*>(param);
    if (DepthUnder(frame) < kShallowestLineFillDepth) {
        gDrawContext.EraseRect(frame);
        return;
    }
    const DrawStateSaver saver;
    gDrawContext.ResetPen();
    gDrawContext.SetForeColor(kAppearanceGreyC000);
    gDrawContext.PaintRect(frame);
}
