/*
 * Draws scenes with enhanced orbits switched on, saves them as PNG files and measures the pixels.
 * The first two tests share one settings object, which places the observer above the Sun and also
 * gives the canvas size. A test draws the whole scene, notes where the planets fell, then redraws
 * the Sun's child orbits alone on black and looks for lit pixels near those places. The marker
 * test compares two such drawings, with and without a mark, and ties the difference to the ring
 * node that carries the mark.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/reference_frames.h"
#include "astro/sky_clock.h"
#include "solarsystem/orbit_markers.h"
#include "solarsystem/orbit_parents.h"
#include "solarsystem/orbit_path.h"
#include "tests/solarsystem/orbit_scene.h"
#include "tests/support/test_output.h"

// Enhanced orbits as a new user meets them, written under
// test-output/solarsystem/ to be looked at.

namespace {

// Mercury's ascending node and perihelion longitudes (J2000 ecliptic).
constexpr double kEnhancedOrbitMercuryNode = 48.34;
constexpr double kEnhancedOrbitMercuryPerihelion = 77.46;
constexpr std::int32_t kEnhancedOrbitMercury = 2;

double EnhancedOrbitAngleDifference(double a, double b)
{
    // The remainder lies between -180 and 180, so angles on either side of the wrap compare
    // correctly: 359 and 1 give 358, then -2, then 2.
    return std::fabs(std::remainder(a - b, 360.0));
}

// The canvas's lit pixels, row by row.
std::vector<bool> EnhancedOrbitLitPixels(image_test::SmallImage& canvas)
{
    const platform::ToolboxRect frame = canvas.image.GetFrame();
    std::vector<bool> lit;
    for (std::int32_t v = frame.top; v < frame.bottom; ++v) {
        for (std::int32_t h = frame.left; h < frame.right; ++h) {
            // The mask drops the top byte, so a black pixel counts as unlit whatever that byte
            // holds.
            lit.push_back((canvas.Pixel(h, v) & 0xFFFFFF) != 0);
        }
    }
    return lit;
}

// The inner planets from 3 au above the Sun along the ecliptic's pole on
// 2024-03-15, gazing at the Sun, with enhanced orbits and their marks.
class EnhancedOrbitRenderTest : public OrbitSceneTest {
protected:
    std::unique_ptr<SceneSkyView> ShowFromAbove(image_test::SmallImage& canvas)
    {
        // At 3 au, Mars's greatest distance of about 1.67 au spans at most some 1.67 / 3 x 850 =
        // 473 pixels, which fits the 500 pixels from the middle to the top or bottom edge.
        settings_.scale = 850.0;
        settings_.enhancedOrbits = true;
        std::unique_ptr<SceneSkyView> view = ShowSpaceScene(settings_);
        ShowOrbits({2, 3, 4, 6});
        LookAtBody(*view, canvas, kSunId);
        return view;
    }

    // The screen point of a frame-5 direction.
    LongPoint ScreenPointOf(SceneSkyView& view, const Vector3& direction)
    {
        Vector3 unit = direction;
        NormalizeVector(unit);
        LongPoint point;
        // A failed projection is recorded but does not stop the test, so the point is returned
        // either way.
        EXPECT_TRUE(view.GetProjection()->SkyToScreenLong(kFrameEquatorOfDate, VectorToFixed(unit), point));
        return point;
    }

    // The screen direction (degrees) from the Sun of a point.
    double ScreenAngleFromSun(SceneSkyView& view, const LongPoint& point)
    {
        // The Sun is the heliocentric origin, so its direction from the observer is the observer's
        // position reversed.
        const LongPoint sun = ScreenPointOf(view, NegateVector(Observer()));
        // Rows grow downward, so these angles run clockwise on the screen. That is harmless as
        // long as both angles being compared come from here.
        return std::atan2(static_cast<double>(point.v - sun.v), static_cast<double>(point.h - sun.h)) / kRadiansPerDegree;
    }

    // The screen direction from the Sun of the ecliptic longitude (degrees),
    // taken at 0.35 au from the Sun.
    double ScreenAngleOfLongitude(SceneSkyView& view, double degrees)
    {
        Vector3 point{0.35 * std::cos(degrees * kRadiansPerDegree), 0.35 * std::sin(degrees * kRadiansPerDegree), 0.0};
        state_.GetReferenceFrames()->EclipticToEquatorial(point);
        return ScreenAngleFromSun(view, ScreenPointOf(view, SubtractVectors(point, Observer())));
    }

    // The observer's heliocentric position, equator of date.
    Vector3 Observer()
    {
        // The conversion matches the scene only while positionInEcliptic keeps its default of
        // true; with an equatorial position it would turn the vector a second time.
        Vector3 observer = settings_.position;
        state_.GetReferenceFrames()->EclipticToEquatorial(observer);
        return observer;
    }

    OrbitSceneSettings settings_;
};

TEST_F(EnhancedOrbitRenderTest, EachInnerPlanetLiesOnItsEnhancedOrbit)
{
    image_test::SmallImage canvas(settings_.width, settings_.height);
    const std::unique_ptr<SceneSkyView> view = ShowFromAbove(canvas);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/orbits-enhanced-inner-planets.png");
    std::vector<TBodyDrawItem> planets;
    for (const std::int32_t id : kInnerPlanetIds) {
        // The items are copied now because the next drawing runs the planets layer's collection
        // again.
        const std::optional<TBodyDrawItem> item = ItemOf(id);
        ASSERT_TRUE(item.has_value()) << id;
        planets.push_back(*item);
    }
    // With the discs gone, a lit pixel can only come from an orbit; otherwise a planet would pass
    // the check by its own light.
    DrawChildOrbitsAlone(*view, canvas, kSunId, {kOrbitsBeyondPass, kOrbitsInFrontPass});
    WriteTestOutputPng(canvas.image, "solarsystem/orbits-enhanced-inner-planets-alone.png");
    for (const TBodyDrawItem& planet : planets) {
        SCOPED_TRACE(planet.body->GetRecord()->GetName());
        // With nothing lit in the square of reach 6 the distance is infinite, which fails the
        // comparison too.
        EXPECT_LE(NearestLitPixel(canvas, planet.screenX, planet.screenY, 6), 2.0);
    }
}

TEST_F(EnhancedOrbitRenderTest, MercurysNodeAndPericentreMarksPointAlongTheirLongitudes)
{
    image_test::SmallImage canvas(settings_.width, settings_.height);
    const std::unique_ptr<SceneSkyView> view = ShowFromAbove(canvas);
    // Hiding the other three leaves Mercury's orbit alone, so its mark is the sole difference
    // between the two drawings.
    ShowOrbits({3, 4, 6}, false);
    TPlanetOptions& options = PlanetOptions();
    const struct {
        double longitude;
        bool ascending;
        const char* file;
    } marks[] = {{kEnhancedOrbitMercuryNode, true, "solarsystem/orbits-enhanced-mercury-node.png"},
                 {kEnhancedOrbitMercuryPerihelion, false, "solarsystem/orbits-enhanced-mercury-pericentre.png"}};
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.file);
        // All three switches are cleared first, so the mark of the previous round cannot leak into
        // the plain drawing.
        options.showAscendingNodes = false;
        options.showDescendingNodes = false;
        options.showPericentre = false;
        DrawChildOrbitsAlone(*view, canvas, kSunId, {kOrbitsBeyondPass, kOrbitsInFrontPass});
        const std::vector<bool> plain = EnhancedOrbitLitPixels(canvas);
        options.showAscendingNodes = mark.ascending;
        options.showPericentre = !mark.ascending;
        DrawChildOrbitsAlone(*view, canvas, kSunId, {kOrbitsBeyondPass, kOrbitsInFrontPass});
        WriteTestOutputPng(canvas.image, mark.file);
        const std::vector<bool> marked = EnhancedOrbitLitPixels(canvas);

        TSolarBody& mercury = *state_.FindBody(kEnhancedOrbitMercury);
        // The drawing released its paths when it finished, so the path is built again for the same
        // view and time to read the mark's node.
        PrepareOrbitPath(mercury, *view, view->GetClock()->GetDynamicalCenturies());
        const TOrbitPath* path = FindOrbitPath(mercury);
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(path->IsLarge());
        const std::int32_t markerSize = path->MarkerSize();
        std::optional<LongPoint> node;
        const TOrbitNode* walk = path->FirstNode();
        // The nodes form a ring with no null at its end; the count is what stops the walk if no
        // marker turns up.
        for (std::int32_t count = path->CountNodes(); count > 0 && !node; --count, walk = walk->next) {
            if (dynamic_cast<const TOrbitMarker*>(walk) != nullptr) {
                node = walk->screenPoint;
            }
        }
        // The screen point has been copied out, so the path can go before the assertion, which
        // would otherwise leave the test without releasing it.
        ReleaseOrbitPath(mercury);
        ASSERT_TRUE(node.has_value());
        // Mercury's perihelion, near 0.31 au, lies some 87 pixels from the Sun, where one pixel of
        // rounding already turns the angle by about 0.65 degrees.
        EXPECT_LE(EnhancedOrbitAngleDifference(ScreenAngleFromSun(*view, *node),
                                               ScreenAngleOfLongitude(*view, mark.longitude)),
                  2.0);

        // The mark's pixels, what the marked orbit adds to the plain one,
        // all lie within its reach of its node.
        std::int32_t added = 0;
        double farthest = 0.0;
        std::size_t index = 0;
        for (std::int32_t v = 0; v < settings_.height; ++v) {
            // The index follows the row-by-row order in which the lit pixels were gathered.
            for (std::int32_t h = 0; h < settings_.width; ++h, ++index) {
                if (marked[index] && !plain[index]) {
                    ++added;
                    farthest = std::max(farthest, std::hypot(h - node->h, v - node->v));
                }
            }
        }
        EXPECT_GE(added, mark.ascending ? 30 : 6);
        // A marker size of 7, for example, allows 2 x 7 + 3 = 17 pixels.
        EXPECT_LE(farthest, 2.0 * markerSize + 3.0);
    }
}

// From Boston at dawn the observer stands inside the orbits: each is a
// loop around the sky, its far side behind the viewer, and still passes
// through its planet.
TEST_F(EnhancedOrbitRenderTest, OrbitsSeenFromInsideStillPassThroughTheirPlanets)
{
    const SkySceneSettings scene = DawnPlanetsScene();
    const std::unique_ptr<SceneSkyView> view = ShowScene(scene);
    PlanetOptions().enhancedOrbits = true;
    const std::int32_t planets[] = {3, 6, 9, 17};
    ShowOrbits({3, 6, 9, 17});
    // ShowSpaceScene, which sets this clip for the other tests, is not used here. The rectangle
    // reads top, left, bottom, right.
    gSkyPen.SetClipRect({0, 0, scene.height, scene.width});
    image_test::SmallImage canvas(scene.width, scene.height);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/orbits-enhanced-dawn.png");
    std::vector<TBodyDrawItem> items;
    for (const std::int32_t id : planets) {
        const std::optional<TBodyDrawItem> item = ItemOf(id);
        ASSERT_TRUE(item.has_value()) << id;
        items.push_back(*item);
    }
    DrawChildOrbitsAlone(*view, canvas, kSunId, {kOrbitsBeyondPass, kOrbitsInFrontPass});
    for (const TBodyDrawItem& planet : items) {
        SCOPED_TRACE(planet.body->GetRecord()->GetName());
        EXPECT_LE(NearestLitPixel(canvas, planet.screenX, planet.screenY, 6), 2.0);
    }
}

} // namespace
