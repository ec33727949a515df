#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "astro/core/constants.h"
#include "solarsystem/comet_drawing.h"
#include "solarsystem/comet_options.h"
#include "tests/solarsystem/comet_scene.h"
#include "tests/support/test_output.h"

namespace {

constexpr std::int32_t kHalleyTestId = 1910;
// 1986-03-15 00:00 UT.
constexpr double kHalleyViewJulianDay = 2446504.5;
constexpr std::int16_t kHalleyCanvas = 400;

// The angle (degrees, counter-clockwise from the right on the screen) from
// one screen point to another.
double ScreenAngle(const LongPoint& from, double toV, double toH)
{
    return std::atan2(-(toV - from.v), toH - from.h) * kDegreesPerRadian;
}

double AngleDifference(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

class CometRenderTest : public CometScene {};

// A comet on Halley's 1986 orbit with a 0.2 au tail, seen from the Earth's
// centre on 1986-03-15: along circles about the head, the tail's brightest
// ridge lies within 3 degrees of the projected anti-solar direction.
TEST_F(CometRenderTest, HalleysTailLeavesTheHeadAlongTheAntiSolarDirection)
{
    ASSERT_TRUE(canvas_.ok);
    ASSERT_GT(pictures_, 0);
    canvas_.Begin();
    state_.GetTimeFlow()->SetJulianDay(kHalleyViewJulianDay, false);
    ++state_.stamp;
    TSolarBody& comet = AddBody(MakeTypedRecord(kHalleyTestId, kBodyComet, 1e-8, HalleyElements(), kCometDrawValue));
    CometSkyView view(state_, kHalleyCanvas, 1500.0);
    const Vector3 earth = Heliocentric(*state_.FindBody(kEarthId), view);
    Place(comet, earth, view);
    TSolarBodyRecord& record = *comet.GetRecord();
    record.SetRadius(record.GetRadius() * 0.2 / comet.GetComaExtent());
    ++state_.stamp;
    Place(comet, earth, view);
    ASSERT_NEAR(comet.GetComaExtent(), 0.2, 1e-6);

    // Look at the middle of the tail.
    Vector3 fromSun;
    comet.GetHeliocentricVector(fromSun);
    Vector3 antiSolar = fromSun;
    NormalizeVector(antiSolar);
    const Vector3 head = comet.GetObserverVector();
    Vector3 middle = AddVectors(head, {0.1 * antiSolar.x, 0.1 * antiSolar.y, 0.1 * antiSolar.z});
    NormalizeVector(middle);
    view.LookAt(middle);

    for (std::int32_t v = 0; v < kHalleyCanvas; ++v) {
        for (std::int32_t h = 0; h < kHalleyCanvas; ++h) {
            canvas_.image.PutPixel(h, v, 0);
        }
    }
    display_.magnitude = 400;
    Prepare(comet, view);
    const LongPoint headPoint {gBodyDrawState.centreV, gBodyDrawState.centreH};
    // The projected anti-solar direction: a point a little way from the
    // head along the Sun-to-comet line; the tail's end for its length.
    LongPoint near;
    LongPoint end;
    ASSERT_TRUE(TailCornerToScreen(comet, AddVectors(head, {1e-3 * antiSolar.x, 1e-3 * antiSolar.y, 1e-3 * antiSolar.z}),
                                   near));
    ASSERT_TRUE(TailCornerToScreen(comet, AddVectors(head, {0.2 * antiSolar.x, 0.2 * antiSolar.y, 0.2 * antiSolar.z}),
                                   end));
    EXPECT_FALSE(DrawComet(comet, false));
    comet.EndDrawing();
    canvas_.image.BeginPixelAccess();
    WriteTestOutputPng(canvas_.image, "solarsystem/comet-halley-1986-03-15.png");

    const double expected = ScreenAngle(headPoint, near.v, near.h);
    const double tailPixels = std::hypot(end.v - headPoint.v, end.h - headPoint.h);
    ASSERT_GT(tailPixels, 100.0);
    ASSERT_LT(tailPixels, kHalleyCanvas);

    // On each circle, the brightness-weighted angle of the pixels within
    // 20 degrees of the brightest one.
    std::int32_t circles = 0;
    for (double share = 0.1; share <= 0.41; share += 0.05) {
        const double radius = share * tailPixels;
        double brightest = -1.0;
        double brightestAngle = 0.0;
        for (double angle = -180.0; angle < 180.0; angle += 0.25) {
            const double a = angle * kRadiansPerDegree;
            const auto h = static_cast<std::int32_t>(std::lround(headPoint.h + radius * std::cos(a)));
            const auto v = static_cast<std::int32_t>(std::lround(headPoint.v - radius * std::sin(a)));
            const double brightness = ChannelSum(canvas_.Pixel(h, v));
            if (brightness > brightest) {
                brightest = brightness;
                brightestAngle = angle;
            }
        }
        ASSERT_GT(brightest, 30.0) << "no tail at " << radius << " pixels";
        double weight = 0.0;
        double sum = 0.0;
        for (double offset = -20.0; offset <= 20.0; offset += 0.25) {
            const double a = (brightestAngle + offset) * kRadiansPerDegree;
            const auto h = static_cast<std::int32_t>(std::lround(headPoint.h + radius * std::cos(a)));
            const auto v = static_cast<std::int32_t>(std::lround(headPoint.v - radius * std::sin(a)));
            const double brightness = ChannelSum(canvas_.Pixel(h, v));
            weight += brightness;
            sum += brightness * offset;
        }
        const double ridge = brightestAngle + sum / weight;
        EXPECT_LT(std::abs(AngleDifference(ridge, expected)), 3.0) << "at " << radius << " pixels";
        ++circles;
    }
    EXPECT_EQ(circles, 7);
}

} // namespace
