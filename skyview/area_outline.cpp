#include "skyview/area_outline.h"

#include <algorithm>
#include <array>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/windows/window.h"
#include "graphics/colour_constants.h"
#include "platform/draw_port.h"
#include "platform/ticks.h"

namespace {

// The outline moves on by one row at most this often.
constexpr std::uint32_t kAnimationTicks = 4;

// The pattern XOR of the port combines as not-xor (the result is the
// complement of pen exclusive-or pixel). Pattern bits of 1 paint the
// complement of the outline colour, which exclusive-ors the outline colour
// into the pixel; bits of 0 paint white, which leaves the pixel as it was.
constexpr TRGBColour kOutlinePenColour {static_cast<std::uint16_t>(0xFFFF - kAreaOutlineColour.red),
                                        static_cast<std::uint16_t>(0xFFFF - kAreaOutlineColour.green),
                                        static_cast<std::uint16_t>(0xFFFF - kAreaOutlineColour.blue)};

// The four one-pixel bands along the rectangle's edges: the top and bottom
// rows, then the left and right columns between them, so that no pixel is
// painted twice (a second exclusive-or would take it off again). Bands that
// would repeat another one, in a rectangle one pixel high or wide, are left
// empty, and an empty rectangle has no bands.
std::array<platform::ToolboxRect, 4> OutlineBands(const platform::ToolboxRect& r)
{
    std::array<platform::ToolboxRect, 4> bands {};
    if (r.left >= r.right || r.top >= r.bottom) {
        return bands;
    }
    const auto innerTop = static_cast<std::int16_t>(r.top + 1);
    const auto lastRow = static_cast<std::int16_t>(r.bottom - 1);
    const auto lastColumn = static_cast<std::int16_t>(r.right - 1);
    bands[0] = {r.top, r.left, innerTop, r.right};
    if (lastRow > r.top) {
        bands[1] = {lastRow, r.left, r.bottom, r.right};
    }
    if (lastRow > innerTop) {
        bands[2] = {innerTop, r.left, lastRow, static_cast<std::int16_t>(r.left + 1)};
        if (lastColumn > r.left) {
            bands[3] = {innerTop, lastColumn, lastRow, r.right};
        }
    }
    return bands;
}

// Rotating a pattern moves its first row to the end.
platform::Pattern Rotated(const platform::Pattern& pattern)
{
    platform::Pattern rotated = pattern;
    std::rotate(rotated.begin(), rotated.begin() + 1, rotated.end());
    return rotated;
}

bool IsEmptyBand(const platform::ToolboxRect& band)
{
    return band.left >= band.right || band.top >= band.bottom;
}

} // namespace

void TAreaOutline::Start(LWindow& window, const platform::ToolboxRect& rect)
{
    nextTick_ = platform::Ticks();
    window_ = &window;
    rect_ = rect;
    Draw();
}

void TAreaOutline::Draw()
{
    DrawWith(patternA_);
}

void TAreaOutline::Animate(bool erase)
{
    // The difference reads a tick due across the counter's wrap as due.
    if (!erase && static_cast<std::int32_t>(platform::Ticks() - nextTick_) < 0) {
        return;
    }
    DrawWith(patternB_);
    patternA_ = Rotated(patternA_);
    patternB_ = Rotated(patternB_);
    if (erase) {
        DrawWith(patternA_);
    }
    nextTick_ = platform::Ticks() + kAnimationTicks;
}

void TAreaOutline::DrawWith(const platform::Pattern& pattern) const
{
    platform::DrawDevice* device = gDrawContext.GetDC();
    if (window_ == nullptr || device == nullptr || device != window_->GetNativeDC()) {
        return;
    }
    const DrawStateSaver savedPenAndColours;
    gDrawContext.SetForeColor(kOutlinePenColour);
    gDrawContext.SetBackColor(kWhiteColour);
    gDrawContext.SetPenMode(platform::kModePatternXor);
    gDrawContext.SetPenPattern(pattern);
    for (const platform::ToolboxRect& band : OutlineBands(rect_)) {
        if (!IsEmptyBand(band)) {
            gDrawContext.PaintRect(band);
        }
    }
}
