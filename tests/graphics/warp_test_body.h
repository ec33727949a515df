#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "astro/core/truncation.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/solar_body_record.h"
#include "astro/standard_projection.h"
#include "graphics/warp_body.h"
#include "graphics/warp_tables.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/sky_fakes.h"

// A sphere seen from afar, drawn orthographically: the body's frame turned
// so that `toward` faces the viewer, `right` points right on the screen and
// `down` down. By default the viewer looks at longitude 0 with north up, so
// east lies to the right. Lit from the Sun direction of the body's frame.
class TestSphereBody : public TWarpBody {
public:
    TestSphereBody(LongPoint centre, double radiusPixels) : centre_(centre), radiusPixels_(radiusPixels)
    {
        projection_ = std::make_unique<TStandardProjection>(SkyViewSize {600, 800}, 0.0, 0.0, 1000.0,
                                                            state_.GetReferenceFrames());
        view_ = std::make_unique<FakeSkyView>(&state_, projection_.get());
        projection_->GetGazeVector(kFrameEquatorOfDate, centreDirection);
        record.SetPictureId(400);
    }

    bool ProjectPoint(const FixedVector3& point, LongPoint& screen, Fract31& sunlight) const override
    {
        const Vector3 u = Unit(point);
        screen = {TruncateToInt32(std::round((centre_.v + radiusPixels_ * DotProduct(u, down)) * 256.0)),
                  TruncateToInt32(std::round((centre_.h + radiusPixels_ * DotProduct(u, right)) * 256.0))};
        sunlight = TruncateToInt32(std::clamp(DotProduct(u, sun), -1.0, 1.0) * 2147483647.0);
        return DotProduct(u, toward) > 0.0;
    }
    bool MapVector(const FixedVector3& point, LongPoint& pixel) const override
    {
        const Vector3 u = Unit(point);
        pixel = {TruncateToInt32(std::round(centre_.v + radiusPixels_ * DotProduct(u, down))),
                 TruncateToInt32(std::round(centre_.h + radiusPixels_ * DotProduct(u, right)))};
        return DotProduct(u, toward) < 0.0;
    }
    bool ScreenToBodyPoint(Point16 screen, FixedVector3& point) const override
    {
        const double across = (screen.h - centre_.h) / radiusPixels_;
        const double below = (screen.v - centre_.v) / radiusPixels_;
        const double outSquared = across * across + below * below;
        if (outSquared > 1.0) {
            return false;
        }
        const double depth = std::sqrt(1.0 - outSquared);
        const Vector3 u {across * right.x + below * down.x + depth * toward.x,
                         across * right.y + below * down.y + depth * toward.y,
                         across * right.z + below * down.z + depth * toward.z};
        point = VectorToFixed({u.x * 0.1, u.y * 0.1, u.z * 0.1});
        return true;
    }
    LongPoint ScreenCentre() const override { return centre_; }
    std::uint32_t DiscSize() const override { return discSize != 0 ? discSize : static_cast<std::uint32_t>(2 * radiusPixels_); }
    double Radius() const override { return radius; }
    double Distance() const override { return distance; }
    FixedVector3 CentreDirection() const override { return centreDirection; }
    std::int16_t ShadingStyle() const override { return style; }
    const TSolarBodyRecord& Record() const override { return record; }
    const TSkyViewGraphicsInterface& View() const override { return *view_; }
    bool IsChartView() const override { return view_->chartView; }

    FakeSkyView& GetView() { return *view_; }

    Vector3 right {0.0, 1.0, 0.0};
    Vector3 down {0.0, 0.0, -1.0};
    Vector3 toward {1.0, 0.0, 0.0};
    Vector3 sun {1.0, 0.0, 0.0};
    double radius = 1.0;
    double distance = 1000.0;
    // 0: twice the radius in pixels.
    std::uint32_t discSize = 0;
    std::int16_t style = 1;
    FixedVector3 centreDirection;
    TSolarBodyRecord record {2000, 1};

private:
    // The body point as a vector of the body's frame with the surface at 1.
    static Vector3 Unit(const FixedVector3& point)
    {
        const Vector3 v = FixedToVector(point);
        return {v.x * 10.0, v.y * 10.0, v.z * 10.0};
    }

    LongPoint centre_;
    double radiusPixels_;
    FakeSkyState state_;
    std::unique_ptr<TStandardProjection> projection_;
    std::unique_ptr<FakeSkyView> view_;
};

// The sphere of the warp tests: radius 100 pixels in the middle of a
// 260-pixel image.
inline constexpr std::int16_t kWarpImageSide = 260;
inline constexpr std::int32_t kWarpSphereCentre = kWarpImageSide / 2;
inline constexpr double kWarpSphereRadius = 100.0;

// The graphics test pictures open, the warp tables filled, and the sphere.
class WarpSphereTest : public ::testing::Test {
protected:
    // 240 x 120: the western half red over blue, the eastern green over
    // yellow.
    static constexpr std::int16_t kQuadrantMap = 5400;

    void SetUp() override
    {
        InitWarpTables();
        platform::FileSpec spec;
        spec.path = ORVANTA_GRAPHICS_PICTURES_FILE;
        pictures_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(pictures_, 0);
        ASSERT_TRUE(image_.ok);
        body_.record.SetResourceFile(pictures_);
    }
    void TearDown() override { platform::CloseResourceFile(pictures_); }

    FakeSkyApplication application_;
    platform::FileRef pictures_ = 0;
    image_test::SmallImage image_ {kWarpImageSide, kWarpImageSide};
    TestSphereBody body_ {{kWarpSphereCentre, kWarpSphereCentre}, kWarpSphereRadius};
};
