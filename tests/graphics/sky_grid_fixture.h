#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/standard_projection.h"
#include "graphics/sphere_grid.h"
#include "tests/support/sky_fakes.h"

// A standard projection on a fake sky, looking at a J2000.0 direction in a
// chosen orientation with a chosen field, through a fake view.
class SkyGridFixture : public ::testing::Test {
protected:
    static constexpr SkyViewSize kViewSize {600, 800};   // height, width

    SkyGridFixture() { application_.fullSkyZoom = true; }

    // The view's larger side spans about fieldDegrees (at most 200).
    void Look(std::int32_t orientation, double longitude, double latitude, double fieldDegrees,
              SkyViewSize size = kViewSize)
    {
        state_.BroadcastMessage(orientation, nullptr);
        const double halfAngle = fieldDegrees * std::numbers::pi / 360.0;
        const double halfSide = std::max(size.width, size.height) / 2.0;
        const double scale = halfSide / (std::sin(halfAngle) * (1.5 - 0.5 * std::cos(halfAngle)));
        projection_ = std::make_unique<TStandardProjection>(size, 0.0, 0.0, scale, state_.GetReferenceFrames());
        projection_->SetGazeDirection(kFrameEquatorJ2000, {longitude, latitude, 1.0}, false);
        view_ = std::make_unique<FakeSkyView>(&state_, projection_.get());
    }

    LongRect WholeView() const
    {
        const SkyViewSize size = projection_->GetViewSize();
        return {0, 0, size.height, size.width};
    }

    static double Radians(double degrees) { return degrees * kRadiansPerDegree; }

    FakeSkyApplication application_;
    FakeSkyState state_;
    std::unique_ptr<TStandardProjection> projection_;
    std::unique_ptr<FakeSkyView> view_;
};
