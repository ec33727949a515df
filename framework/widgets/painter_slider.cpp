/*
 * Draws the slider's track and thumb for the tracking logic in TSliderControl, which calls
 * DrawTrack and then DrawThumb with the value to show. Both place themselves through
 * ValueToPosition, so the edge between the two greys and the centre of the thumb share one
 * position. The base also uses CalcThumbRect to test presses, so changing that rectangle changes
 * where the thumb can be grabbed.
 */
#include "framework/drawing/draw_context.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/widgets/slider_control.h"
#include "platform/rgb_colour.h"

namespace {

constexpr TRGBColour kDarkGrey {0x7777, 0x7777, 0x7777};
constexpr TRGBColour kLightGrey {0xDDDD, 0xDDDD, 0xDDDD};

std::int16_t Short(std::int32_t value)
{
    // Arithmetic on 16-bit coordinates gives an int, which the braced rectangles below would
    // refuse to narrow implicitly.
    return static_cast<std::int16_t>(value);
}

} // namespace

TPainterSlider::TPainterSlider(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                               std::int32_t minValue, std::int32_t maxValue)
    : TSliderControl(info, valueMessage, value, minValue, maxValue)
{
    // Keeps positions off the band's border: a frame from 0 to 102 gives positions 1 to 101.
    SetInset(1);
}

TPainterSlider::TPainterSlider(LStream& stream) : TSliderControl(stream)
{
    SetInset(1);
}

void TPainterSlider::CalcThumbRect(std::int32_t value, platform::ToolboxRect& rect)
{
    platform::ToolboxRect frame;
    CalcLocalFrameRect(frame);
    const std::int16_t position = ValueToPosition(value);
    rect.left = Short(position - 16);
    rect.right = Short(position + 16);
    rect.top = Short(frame.top - 16);
    rect.bottom = Short(frame.top + 16);
}

void TPainterSlider::DrawThumb(std::int32_t value)
{
    platform::ToolboxRect thumb;
    CalcThumbRect(value, thumb);
    gDrawContext.DrawIcon(kThumbIconID, thumb);
}

void TPainterSlider::DrawTrack(std::int32_t value)
{
    gDrawContext.ResetPen();
    platform::ToolboxRect frame;
    CalcLocalFrameRect(frame);
    platform::ToolboxRect band = frame;
    band.left = Short(frame.left - 1);
    // With the frame's top at 20 the band runs from 25 to 34, and its inside from 26 to 33.
    band.top = Short(frame.top + 5);
    band.bottom = Short(band.top + 9);
    const platform::ToolboxRect inner {Short(band.top + 1), Short(band.left + 1), Short(band.bottom - 1),
                                       Short(band.right - 1)};
    if (IsEnabled()) {
        const std::int16_t position = ValueToPosition(value);
        gDrawContext.SetForeColor(kDarkGrey);
        gDrawContext.PaintRect({inner.top, inner.left, inner.bottom, position});
        gDrawContext.SetForeColor(kLightGrey);
        gDrawContext.PaintRect({inner.top, position, inner.bottom, Short(band.right - 1)});
    } else {
        gDrawContext.FillRectWithPattern(inner, CurrentDrawingGlobals().lightGray);
    }
    // The enabled branch leaves light grey as the fore colour, so the border needs black set
    // again.
    gDrawContext.SetForeColor(kBlackColour);
    gDrawContext.FrameRect(band);
    gDrawContext.EraseRect({band.top, Short(band.left - 2), band.bottom, Short(band.left - 1)});
    gDrawContext.EraseRect({band.top, band.right, band.bottom, Short(band.right + 1)});
}
