#include "graphics/zoom_rects.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "astro/core/fixed_scalar.h"
#include "graphics/drawing_utilities.h"
#include "platform/outline_overlay.h"
#include "platform/ticks.h"

namespace {

constexpr int kZoomSteps = 12;
constexpr std::size_t kShownRects = 3;
constexpr Fixed16 kWholeStep = 0x10000;
constexpr std::chrono::milliseconds kTickPoll {1};

using Rect = platform::ToolboxRect;

std::int16_t Along(std::int16_t from, Fixed16 delta, Fixed16 t)
{
    return static_cast<std::int16_t>(from + RoundFixedToInt(FixedMultiply16(delta, t)));
}

Rect Union(const Rect& a, const Rect& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

} // namespace

void ZoomRects(const Rect& fromRect, const Rect& toRect, std::int16_t style)
{
    Rect from = fromRect;
    Rect to = toRect;
    Fixed16 t = FixedRatio(578, 32767);
    Fixed16 factor = FixedRatio(7, 5);
    Fixed16 increment = 0;
    if (style == kZoomShrinking) {
        std::swap(from, to);
        t = kWholeStep;
        factor = FixedRatio(5, 7);
    } else if (style == kZoomLinear) {
        t = FixedRatio(1, 12);
        increment = FixedRatio(1, 12);
        factor = kWholeStep;
    }
    const Fixed16 deltas[4] = {static_cast<Fixed16>(to.top - from.top) << 16, static_cast<Fixed16>(to.left - from.left) << 16,
                               static_cast<Fixed16>(to.bottom - from.bottom) << 16,
                               static_cast<Fixed16>(to.right - from.right) << 16};
    platform::OutlineOverlay overlay;
    const Rect area = Union(from, to);
    std::vector<Rect> shown;
    std::uint32_t lastTick = platform::Ticks();
    for (int step = 0; step < kZoomSteps; ++step) {
        const Rect rect {Along(from.top, deltas[0], t), Along(from.left, deltas[1], t), Along(from.bottom, deltas[2], t),
                         Along(from.right, deltas[3], t)};
        shown.push_back(rect);
        if (shown.size() > kShownRects) {
            shown.erase(shown.begin());
        }
        overlay.Show(area, shown);
        std::uint32_t now = 0;
        while ((now = platform::Ticks()) == lastTick) {
            std::this_thread::sleep_for(kTickPoll);
        }
        lastTick = now;
        t = increment != 0 ? t + increment : FixedMultiply16(t, factor);
    }
    overlay.Show(area, {});
}
