/*
 * Copies a body's current state into the fixed-width record that plug-ins read. The direction is
 * turned from the equator of date to J2000 where the sky state has reference frames, and distance
 * and screen point are squeezed into integers that saturate instead of wrapping.
 */
#include "solarsystem/body_drawn_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro/frame_codes.h"
#include "astro/ports/sky_state.h"
#include "astro/reference_frames.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "platform/four_cc.h"

namespace {

constexpr double kDistanceUnitsPerAu = 10000.0;

std::int16_t Clamp16(std::int32_t value)
{
    // A point far off the screen stays at the edge of the 16-bit range: 40000 becomes 32767, where
    // a plain cast would give -25536.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

std::int32_t DistanceUnits(double distance)
{
    const double units = distance * kDistanceUnitsPerAu;
    // Tested before the clamp, which lets a NaN through to a cast whose result is undefined.
    if (std::isnan(units)) {
        return 0;
    }
    // Truncated, not rounded: 1.52366 au is 15236 units. The range ends near 214748 au, and
    // greater distances read as that limit.
    return static_cast<std::int32_t>(std::trunc(std::clamp(units, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                           static_cast<double>(std::numeric_limits<std::int32_t>::max()))));
}

} // namespace

void FillDrawnObjectRecord(TSolarBody& body, PlugInObjectRecord& record)
{
    // This value stands when there is no sky state or it has no frames; the direction is then
    // still in the body's own frame of date.
    FixedVector3 direction = body.GetDirection();
    if (TSkyStateInterface* state = body.GetSkyState(); state != nullptr && state->GetReferenceFrames() != nullptr) {
        state->GetReferenceFrames()->ConvertBetweenFrames(kFrameEquatorOfDate, kFrameEquatorJ2000, body.GetDirection(),
                                                          direction);
    }
    record.direction[0] = direction.x;
    record.direction[1] = direction.y;
    record.direction[2] = direction.z;
    record.identityCode = static_cast<std::uint32_t>(body.GetId());
    record.layerId = kPlanetsLayerTypeId;
    record.catalogueNumber = body.GetId();
    record.typeCode = platform::MakeFourCC("PlId");
    record.kind = body.GetRecord()->GetBodyType();
    record.magnitude = body.GetApparentMagnitudeCached();
    record.distance = DistanceUnits(body.GetDistance());
    record.screenV = Clamp16(body.GetScreenPoint().v);
    record.screenH = Clamp16(body.GetScreenPoint().h);
}
