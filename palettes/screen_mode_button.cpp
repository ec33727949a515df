#include "palettes/screen_mode_button.h"

#include "framework/drawing/draw_context.h"
#include "framework/widgets/depth_colours.h"

namespace {

// The underline of the button that is on: two strokes this long, this far
// right of the frame's left edge, on the rows this far above the bottom.
constexpr std::int16_t kUnderlineLength = 8;
constexpr std::int16_t kUnderlineIndent = 2;
constexpr std::int16_t kUpperUnderlineRise = 3;
constexpr std::int16_t kLowerUnderlineRise = 2;

void DrawUnderlineStroke(const platform::ToolboxRect& frame, std::int16_t rise)
{
    const auto left = static_cast<std::int16_t>(frame.left + kUnderlineIndent);
    const auto row = static_cast<std::int16_t>(frame.bottom - rise);
    gDrawContext.MoveTo(left, row);
    gDrawContext.LineTo(static_cast<std::int16_t>(left + kUnderlineLength - 1), row);
}

} // namespace

TScreenModeButton::TScreenModeButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                                     platform::FourCC buttonType, std::int16_t iconID)
    : ZIconButton(info, valueMessage, value, buttonType, iconID)
{
}

TScreenModeButton::TScreenModeButton(LStream& stream) : ZIconButton(stream) {}

void TScreenModeButton::DrawFrameNormal(const platform::ToolboxRect& frame)
{
    // The window's own background is the palette's.
    gDrawContext.EraseRect(frame);
}

void TScreenModeButton::DrawFramePressed(const platform::ToolboxRect& /*frame*/) {}

void TScreenModeButton::DrawContentPressed(const platform::ToolboxRect& frame)
{
    SetSecondaryForeColourByDepth();
    DrawIcon({frame.top, frame.left});
    gDrawContext.ResetPen();
    SetSecondaryForeColourByDepth();
    DrawUnderlineStroke(frame, kUpperUnderlineRise);
    DrawUnderlineStroke(frame, kLowerUnderlineRise);
}
