#pragma once

#include <cstdint>

#include "astro/sky_projection.h"

// The projection of Flip "None": an azimuthal projection evaluated in 1.31
// integer arithmetic. A direction at angle t from the camera axis lies
// s sin t (1.5 - 0.5 cos t) pixels from the projection centre: close to the
// stereographic projection near the axis, the field circle of radius 1.5 s
// at 90 degrees, and back at the centre at 180 degrees (hence the visible
// flag). Camera x points down the screen, y to the left.
class TStandardProjection : public TSkyProjection {
public:
    static constexpr std::int32_t kCommand = 4802;
    static constexpr double kMinimumScaleFactor = 0.23;

    TStandardProjection(SkyViewSize size, double altitude, double azimuth, double scale, TReferenceFrames* frames);

    std::int32_t GetProjectionCommand() const override { return kCommand; }
    // 1.5 x the scale.
    double GetFieldRadius() const override;

    // Inside or on the circle of radius s + s / 2 around the centre.
    bool IsInField(std::int32_t h, std::int32_t v) const override;
    // The long form with each coordinate limited to [-32767, 32767].
    bool SkyToScreenShortRaw(const FixedVector3& camera, Point16& point) const override;
    bool SkyToScreenLongRaw(const FixedVector3& camera, LongPoint& point) const override;
    // The same arithmetic as the single calls, without a virtual call per
    // vector.
    void SkyToScreenShortRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors, Point16* points,
                             std::uint8_t* inFront) const override;
    void SkyToScreenTestedRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors, LongPoint* points,
                              std::uint8_t* inFront) const override;
    void SkyToScreenLongRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors, LongPoint* points,
                            std::uint8_t* inFront) const override;
    // In 1/256 pixel. Coordinates beyond 32 bits saturate.
    bool SkyToScreenSubpixelRaw(const FixedVector3& camera, LongPoint& point) const override;
    // By iteration from a first guess, at most 20 rounds, stopping within
    // two pixels; the best vector seen.
    void ScreenToSkyRaw(Point16 point, FixedVector3& camera) const override;
    bool ScreenToSkyTestedRaw(Point16 point, FixedVector3& camera) const override;

protected:
    // The camera vector from which the inverse iteration starts.
    FixedVector3 InitialGuess(Point16 point) const;
};
