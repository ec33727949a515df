/*
 * Wraps the mappings of the standard projection in a reflection about the projection centre.
 * Sky-to-screen results are reflected after the base class has computed them, and screen points
 * are reflected before the base class tests or inverts them. A reflection undoes itself, so the
 * same Mirror serves both directions. The two flags are worked out once from the command, and the
 * constructor then refreshes the projection with them in place.
 */
#include "astro/flipped_projection.h"

#include <algorithm>
#include <limits>

namespace {

// Reflecting a point far off the screen can pass the 32-bit range; it is pinned at the limit,
// since a wrapped value would land on the opposite side.
std::int32_t Saturate32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The range is symmetric and leaves out -32768. With the centre at 300, a point at -32767 reflects
// to 33367 and is held at 32767.
std::int16_t Saturate16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32767, 32767));
}

} // namespace

TFlippedProjection::TFlippedProjection(SkyViewSize size, double altitude, double azimuth, double scale,
                                       TReferenceFrames* frames, std::int32_t command)
    : TStandardProjection(size, altitude, azimuth, scale, frames),
      command_(command),
      flipHorizontally_(command == kCommandHorizontal || command == kCommandBoth),
      flipVertically_(command == kCommandVertical || command == kCommandBoth)
{
    // The base constructor ran before the flags existed, and virtual calls made there do not reach
    // this class. The refresh and the sizing are therefore done here, after the flags are set.
    localCapable_ = true;
    Refresh();
    SetViewSize(size, altitude);
}

// The centre is in whole pixels and the point in 1/unit pixel, so the centre is scaled first, in
// 64 bits to keep the doubling from overflowing. With the centre at 320 and unit 256, pixel 100
// (25600) becomes 163840 - 25600 = 138240, which is pixel 540.
LongPoint TFlippedProjection::Mirror(LongPoint point, std::int64_t unit) const
{
    const LongPoint centre = GetProjectionCentre();
    if (flipHorizontally_) {
        point.h = Saturate32(2 * static_cast<std::int64_t>(centre.h) * unit - point.h);
    }
    if (flipVertically_) {
        point.v = Saturate32(2 * static_cast<std::int64_t>(centre.v) * unit - point.v);
    }
    return point;
}

Point16 TFlippedProjection::Mirror(Point16 point) const
{
    const LongPoint centre = GetProjectionCentre();
    if (flipHorizontally_) {
        point.h = Saturate16(2 * static_cast<std::int64_t>(centre.h) - point.h);
    }
    if (flipVertically_) {
        point.v = Saturate16(2 * static_cast<std::int64_t>(centre.v) - point.v);
    }
    return point;
}

bool TFlippedProjection::IsInField(std::int32_t h, std::int32_t v) const
{
    // LongPoint takes v before h, the reverse of this method's parameters.
    const LongPoint mirrored = Mirror(LongPoint {v, h}, 1);
    return TStandardProjection::IsInField(mirrored.h, mirrored.v);
}

bool TFlippedProjection::SkyToScreenShortRaw(const FixedVector3& camera, Point16& point) const
{
    const bool visible = TStandardProjection::SkyToScreenShortRaw(camera, point);
    // The point is reflected whatever the base class answered, and its answer is passed on
    // unchanged.
    point = Mirror(point);
    return visible;
}

bool TFlippedProjection::SkyToScreenLongRaw(const FixedVector3& camera, LongPoint& point) const
{
    const bool visible = TStandardProjection::SkyToScreenLongRaw(camera, point);
    point = Mirror(point, 1);
    return visible;
}

bool TFlippedProjection::SkyToScreenSubpixelRaw(const FixedVector3& camera, LongPoint& point) const
{
    const bool visible = TStandardProjection::SkyToScreenSubpixelRaw(camera, point);
    point = Mirror(point, 256);
    return visible;
}

void TFlippedProjection::SkyToScreenShortRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                             Point16* points, std::uint8_t* inFront) const
{
    TStandardProjection::SkyToScreenShortRun(view, vectors, points, inFront);
    // Reflects each point of the run, also those not marked in front; the inFront marks stay as
    // the base class set them.
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        points[i] = Mirror(points[i]);
    }
}

void TFlippedProjection::SkyToScreenTestedRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                              LongPoint* points, std::uint8_t* inFront) const
{
    TStandardProjection::SkyToScreenTestedRun(view, vectors, points, inFront);
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        // This run is in 1/256 pixel like the subpixel call, while the long run below is in whole
        // pixels.
        points[i] = Mirror(points[i], 256);
    }
}

void TFlippedProjection::SkyToScreenLongRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                            LongPoint* points, std::uint8_t* inFront) const
{
    TStandardProjection::SkyToScreenLongRun(view, vectors, points, inFront);
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        points[i] = Mirror(points[i], 1);
    }
}

void TFlippedProjection::ScreenToSkyRaw(Point16 point, FixedVector3& camera) const
{
    TStandardProjection::ScreenToSkyRaw(Mirror(point), camera);
}

bool TFlippedProjection::ScreenToSkyTestedRaw(Point16 point, FixedVector3& camera) const
{
    return TStandardProjection::ScreenToSkyTestedRaw(Mirror(point), camera);
}
