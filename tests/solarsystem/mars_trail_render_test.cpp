/*
 * Steps the time through Mars's retrograde loop, drawing the bodies at each step so that the trail
 * gathers its samples, and then draws the whole scene once and inspects it. The samples' right
 * ascensions are searched for turning points, which must fall near the stationary days of a
 * reference table. The same samples are then projected to the screen to find their dots and dates
 * in the image. The order matters: the view can be centred on the loop only after all samples are
 * taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "graphics/clipped_pen.h"
#include "solarsystem/body_trail.h"
#include "tests/astro/reference_table.h"
#include "tests/solarsystem/sky_scene.h"
#include "tests/support/test_output.h"

// Mars's celestial trail over its 2025 opposition, seen from Boston in the
// equatorial orientation: the retrograde loop, marked and dated.

namespace {

constexpr std::int32_t kMarsTrailBodyId = 6;
constexpr std::int16_t kMarsTrailWidth = 1280;
constexpr std::int16_t kMarsTrailHeight = 720;
constexpr double kMarsTrailFieldDegrees = 40.0;
// 2024-10-01 and 2025-04-30, 00:00 UT, sampled every five days.
constexpr double kMarsTrailFirstDay = 2460584.5;
// The 211 days hold 42 whole steps, so the loop takes 43 samples and the last falls on 2460794.5,
// a day before this limit.
constexpr double kMarsTrailLastDay = 2460795.5;
constexpr double kMarsTrailStepDays = 5.0;
constexpr std::int16_t kMarsTrailMarkStep = 3;

// Right ascension in radians of a frame-5 direction, unwrapped near pi.
double MarsTrailRightAscension(const FixedVector3& direction)
{
    // The fixed-point scale cancels in atan2, so the raw components will do. Adding a full turn to
    // negative angles moves the jump from pi to 0: -3.0 becomes about 3.28.
    const double ra = std::atan2(static_cast<double>(direction.y), static_cast<double>(direction.x));
    return ra < 0.0 ? ra + 2.0 * std::numbers::pi : ra;
}

class MarsTrailRender : public SkySceneTest {
protected:
    // The Julian days of the reference stationary points, in order.
    static std::vector<double> StationaryDays()
    {
        const ReferenceTable table(ORVANTA_SOLAR_REFERENCE_DIR, "orbits_ref.csv");
        std::vector<double> days;
        // The days keep the order of the table's rows. The test pairs the first with the first
        // turn and the second with the second, so the rows have to be in order of time.
        for (std::size_t row = 0; row < table.RowCount(); ++row) {
            if (table.Text(row, "quantity") == "stationary_ra") {
                days.push_back(table.Number(row, "jd_ut"));
            }
        }
        return days;
    }
};

TEST_F(MarsTrailRender, TheDatedRetrogradeLoopTurnsAtTheStationaryPoints)
{
    SkySceneSettings scene = DawnPlanetsScene();
    scene.width = kMarsTrailWidth;
    scene.height = kMarsTrailHeight;
    // Pixels per radian: 1280 / (40 degrees in radians), about 1833. The height of 720 then covers
    // about 22.5 degrees.
    scene.scale = kMarsTrailWidth / (kMarsTrailFieldDegrees * kRadiansPerDegree);
    scene.hoursUt = (kMarsTrailFirstDay - kSceneMidnightJulianDay) * 24.0;
    scene.symbols = false;
    const std::unique_ptr<SceneSkyView> view = ShowScene(scene);
    state_.BroadcastMessage(kCmdOrientEquatorial, nullptr);
    TPlanetOptions& planets = PlanetOptions();
    planets.pathMarks = true;
    planets.pathDates = true;
    planets.pathMarkStep = kMarsTrailMarkStep;

    TSolarBody* mars = state_.FindBody(kMarsTrailBodyId);
    ASSERT_NE(mars, nullptr);
    mars->ToggleTrailA();
    const auto* trail = dynamic_cast<const TBodyTrail*>(mars->GetTrailA());
    // The cast gives null both when there is no trail and when it is of another type, so this one
    // check covers both.
    ASSERT_NE(trail, nullptr);
    image_test::SmallImage canvas(kMarsTrailWidth, kMarsTrailHeight);
    ASSERT_TRUE(canvas.ok);
    const Rect16 frame = canvas.image.GetFrame();
    std::vector<double> days;
    for (double day = kMarsTrailFirstDay; day <= kMarsTrailLastDay; day += kMarsTrailStepDays) {
        state_.GetTimeFlow()->SetJulianDay(day, false);
        // It is the drawing that records a sample, so each date has to be drawn and not merely
        // set. The count below checks that each draw added exactly one.
        planets_->DrawBodies(*view, canvas.image, frame, false);
        days.push_back(day);
    }
    ASSERT_EQ(trail->Count(), static_cast<std::int32_t>(days.size()));

    // The view looks at the middle of the loop.
    Vector3 middle {0.0, 0.0, 0.0};
    // Adding the directions as vectors and normalizing the sum gives their mean direction without
    // averaging angles, which would go wrong across a wrap.
    for (std::int32_t i = 0; i < trail->Count(); ++i) {
        middle = AddVectors(middle, FixedToVector(trail->Sample(i).direction));
    }
    NormalizeVector(middle);
    view->LookAt(VectorToFixed(middle));
    // The clip is given as top, left, bottom, right, so the height comes before the width.
    gSkyPen.SetClipRect(LongRect(0, 0, kMarsTrailHeight, kMarsTrailWidth));
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/mars-trail-2025.png");
    EXPECT_EQ(trail->Count(), static_cast<std::int32_t>(days.size())) << "the redraw at the last day adds nothing";

    // The samples where the right ascension turns: first a most easterly
    // one, then a most westerly one, each near a reference station.
    std::vector<std::int32_t> turns;
    // The first and last samples lack a neighbour on one side and cannot be judged.
    for (std::int32_t i = 1; i + 1 < trail->Count(); ++i) {
        const double before = MarsTrailRightAscension(trail->Sample(i - 1).direction);
        const double here = MarsTrailRightAscension(trail->Sample(i).direction);
        const double after = MarsTrailRightAscension(trail->Sample(i + 1).direction);
        // The two differences have opposite signs where the motion reverses. A tie makes the
        // product 0 and counts as a turn for both equal samples.
        if ((here - before) * (after - here) <= 0.0) {
            turns.push_back(i);
        }
    }
    const std::vector<double> stations = StationaryDays();
    ASSERT_EQ(stations.size(), 2u);
    ASSERT_EQ(turns.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const double turnDay = trail->Sample(turns[k]).julianDay;
        // The extreme sample lies within one step of the true station, since the right ascension
        // reverses somewhere between its two neighbours.
        EXPECT_LE(std::abs(turnDay - stations[k]), kMarsTrailStepDays) << "turn " << k;
    }
    EXPECT_GT(MarsTrailRightAscension(trail->Sample(turns[0]).direction),
              MarsTrailRightAscension(trail->Sample(turns[1]).direction))
        << "westward between the stations";

    // On the screen the loop is drawn in the path colour, each marked
    // sample has its dot and, left of it, its date (local: Boston's evening
    // of the day before).
    const std::uint32_t pathPixel = canvas.image.PixelValueFromRGB(planets.celestialPathColour) & 0xFFFFFF;
    std::int32_t marked = 0;
    for (std::int32_t i = 0; i < trail->Count(); ++i) {
        LongPoint point;
        ASSERT_TRUE(view->GetProjection()->SkyToScreenLong(kFrameEquatorOfDate, trail->Sample(i).direction, point));
        // The margins keep the pixel windows below inside the canvas: the date's box reaches 60
        // pixels left of the sample and 8 above it.
        ASSERT_TRUE(point.h > 100 && point.h < kMarsTrailWidth - 20 && point.v > 20 && point.v < kMarsTrailHeight - 20)
            << "sample " << i << " within the view";
        if (i % kMarsTrailMarkStep != 0) {
            continue;
        }
        ++marked;
        std::int32_t dot = 0;
        // The window is 3 by 3 pixels, of which at least 7 must have the path colour within 1 per
        // channel.
        for (std::int32_t v = point.v - 1; v <= point.v + 1; ++v) {
            for (std::int32_t h = point.h - 1; h <= point.h + 1; ++h) {
                dot += ChannelDifference(canvas.Pixel(h, v) & 0xFFFFFF, pathPixel) <= 1 ? 1 : 0;
            }
        }
        // Only the dot is excused for the newest sample; its date is still looked for.
        if (i + 1 < trail->Count()) {
            EXPECT_GE(dot, 7) << "the dot of sample " << i << " (Mars itself covers the newest)";
        }
        // The box ends 4 pixels left of the sample, clear of the dot, which is sought no further
        // than 1 pixel out, so the dot cannot pass for the date.
        EXPECT_GT(CountBrightPixels(canvas, LongRect(point.v - 8, point.h - 60, point.v + 3, point.h - 4), 60), 20)
            << "the date of sample " << i;
    }
    // Samples 0, 3, 6 and so on up to 42 are marked: 42 / 3 + 1 = 15.
    EXPECT_EQ(marked, 15);
}

} // namespace
