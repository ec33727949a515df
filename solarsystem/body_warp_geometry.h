#pragma once

#include "graphics/warp_body.h"

class TSolarBody;

// The body being drawn as the warped-picture engine and the body-surface
// grids see it: the body projection's mappings and the drawing state of the
// body set up last (PrepareBodyDrawing, then the lighting, frames and
// projection set-up). Valid while that body's drawing lasts.
class TBodyWarpGeometry : public TWarpBody {
public:
    explicit TBodyWarpGeometry(TSolarBody& body) : body_(body) {}

    bool ProjectPoint(const FixedVector3& point, LongPoint& screen, Fract31& sunlight) const override;
    bool MapVector(const FixedVector3& point, LongPoint& pixel) const override;
    bool ScreenToBodyPoint(Point16 screen, FixedVector3& point) const override;
    LongPoint ScreenCentre() const override;
    std::uint32_t DiscSize() const override;
    double Radius() const override;
    double Distance() const override;
    FixedVector3 CentreDirection() const override;
    std::int16_t ShadingStyle() const override;
    const TSolarBodyRecord& Record() const override;
    const TSkyViewGraphicsInterface& View() const override;
    bool IsChartView() const override;

private:
    TSolarBody& body_;
};
