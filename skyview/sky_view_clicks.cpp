#include "skyview/sky_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro/core/numerics.h"
#include "astro/sky_projection.h"
#include "skydata/constellation_options.h"
#include "skydata/hit_rule.h"
#include "skydata/sky_layer.h"
#include "skydata/sky_object_selection.h"
#include "skyview/sky_state.h"

namespace {

// Candidates farther than this many pixels from the point are never hit.
constexpr std::int64_t kHitLimitPixels = 6;
// The pixel distance HitTest answers when nothing was hit.
constexpr std::int16_t kNoHitPixelDistance = 0x7FFF;

// An angle in 64 bits limited to what a 1.31 distance can hold.
std::int32_t LimitedAngle(std::int64_t angle)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(angle, 0, std::numeric_limits<std::int32_t>::max()));
}

// A selection's magnitude times 100, rounded to a 32-bit integer; an object
// without one keeps its -99999.9, and a value that is not a number counts
// as none.
std::int32_t HitTestMagnitude(double magnitude)
{
    if (std::isnan(magnitude)) {
        magnitude = kNoSelectionValue;
    }
    const double hundredths = std::round(magnitude * 100.0);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(hundredths, lowest, highest));
}

} // namespace

std::unique_ptr<TSkyObjectSelection> TSkyView::HitTest(platform::ToolboxPoint localPoint,
                                                       std::int16_t& pixelDistance)
{
    pixelDistance = kNoHitPixelDistance;
    const Fract31 pixel = projection_->GetFixedRadiansPerPixel();
    const std::int64_t limit = kHitLimitPixels * pixel;
    hitRadius_ = LimitedAngle(HitRadius(*projection_));

    std::unique_ptr<TSkyObjectSelection> best;
    std::int32_t bestDistance = kNoHitDistance;
    std::int32_t bestMagnitude = 0;
    std::int32_t distance = kNoHitDistance;
    for (TSkyLayer* layer : skyState_.GetLayers()) {
        if (layer->id == kConstellationLayerId) {
            continue;
        }
        std::unique_ptr<TSkyObjectSelection> object = layer->FindObjectAt(*this, localPoint, distance);
        if (!object || distance > limit) {
            continue;
        }
        const std::int32_t magnitude = HitTestMagnitude(object->GetMagnitude(skyState_));
        if (best && !WithinHitRadius(bestDistance, bestMagnitude, distance, magnitude)) {
            continue;
        }
        best = std::move(object);
        bestDistance = distance;
        bestMagnitude = magnitude;
    }
    if (best) {
        pixelDistance = static_cast<std::int16_t>(MultiplyFract31(bestDistance, projection_->GetIntegerScale()));
    }
    return best;
}

bool TSkyView::WithinHitRadius(std::int32_t bestDistance, std::int32_t bestMagnitude, std::int32_t newDistance,
                               std::int32_t newMagnitude) const
{
    // The magnitudes compare as 16-bit values, as they always have: an
    // object without a magnitude (-9999990) thus counts as a faint 27018.
    return ::WithinHitRadius(bestDistance, static_cast<std::int16_t>(bestMagnitude), newDistance,
                             static_cast<std::int16_t>(newMagnitude), hitRadius_);
}

void TSkyView::ClickSelf(const MouseDownRecord& record)
{
    LView::ClickSelf(record);
}

void TSkyView::RightClickSelf(const MouseDownRecord& record)
{
    LView::RightClickSelf(record);
}

void TSkyView::AdjustCursorSelf(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event)
{
    LView::AdjustCursorSelf(portPoint, event);
}
