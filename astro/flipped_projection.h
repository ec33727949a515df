#pragma once

#include <cstdint>

#include "astro/standard_projection.h"

// The standard projection mirrored about the projection centre: for Flip
// "Horizontal" (4813), "Vertical" (4814) and "Horizontal and Vertical"
// (4815). Forward results are mirrored; screen points given to the field
// test and the inverses are mirrored first.
class TFlippedProjection : public TStandardProjection {
public:
    static constexpr std::int32_t kCommandHorizontal = 4813;
    static constexpr std::int32_t kCommandVertical = 4814;
    static constexpr std::int32_t kCommandBoth = 4815;

    // Places the centre again once the flags are known, so that a
    // vertically flipped view is centred.
    TFlippedProjection(SkyViewSize size, double altitude, double azimuth, double scale, TReferenceFrames* frames,
                       std::int32_t command);

    std::int32_t GetProjectionCommand() const override { return command_; }
    bool IsFlippedHorizontally() const override { return flipHorizontally_; }
    bool IsFlippedVertically() const override { return flipVertically_; }

    bool IsInField(std::int32_t h, std::int32_t v) const override;
    bool SkyToScreenShortRaw(const FixedVector3& camera, Point16& point) const override;
    bool SkyToScreenLongRaw(const FixedVector3& camera, LongPoint& point) const override;
    bool SkyToScreenSubpixelRaw(const FixedVector3& camera, LongPoint& point) const override;
    void SkyToScreenShortRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors, Point16* points,
                             std::uint8_t* inFront) const override;
    void SkyToScreenTestedRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors, LongPoint* points,
                              std::uint8_t* inFront) const override;
    void SkyToScreenLongRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors, LongPoint* points,
                            std::uint8_t* inFront) const override;
    void ScreenToSkyRaw(Point16 point, FixedVector3& camera) const override;
    bool ScreenToSkyTestedRaw(Point16 point, FixedVector3& camera) const override;

private:
    // The point mirrored about the centre, in pixels or in 1/256 pixel.
    LongPoint Mirror(LongPoint point, std::int64_t unit) const;
    Point16 Mirror(Point16 point) const;

    std::int32_t command_;
    bool flipHorizontally_;
    bool flipVertically_;
};
