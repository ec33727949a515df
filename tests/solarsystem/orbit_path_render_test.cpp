#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/reference_frames.h"
#include "astro/sky_clock.h"
#include "astro/sky_messages.h"
#include "astro/space_location.h"
#include "graphics/clipped_pen.h"
#include "solarsystem/orbit_markers.h"
#include "solarsystem/orbit_path.h"
#include "tests/solarsystem/sky_scene.h"
#include "tests/support/test_output.h"

// The inner planets and their enhanced orbits seen from above the Sun,
// written under test-output/solarsystem/ to be looked at.

namespace {

// 2024-03-15 00:00 UT.
constexpr double kEnhancedOrbitJulianDay = 2460384.5;
// The observer stands this far above the Sun along the ecliptic's pole.
constexpr double kEnhancedOrbitObserverHeight = 3.0;
constexpr std::int16_t kEnhancedOrbitViewWidth = 1280;
constexpr std::int16_t kEnhancedOrbitViewHeight = 720;
constexpr double kEnhancedOrbitScale = 600.0;
// Mercury's ascending node and perihelion longitudes (J2000 ecliptic).
constexpr double kEnhancedOrbitMercuryNode = 48.34;
constexpr double kEnhancedOrbitMercuryPerihelion = 77.46;
constexpr std::int32_t kEnhancedOrbitMercury = 2;

struct EnhancedOrbitBody {
    std::int32_t id;
    const char* name;
};

constexpr EnhancedOrbitBody kEnhancedOrbitPlanets[] = {{2, "Mercury"}, {3, "Venus"}, {4, "Earth"}, {6, "Mars"}};

class EnhancedOrbitRenderTest : public SkySceneTest {
protected:
    // The observer above the Sun on the day, gazing at the Sun.
    std::unique_ptr<SceneSkyView> ShowFromAbove()
    {
        scene_.width = kEnhancedOrbitViewWidth;
        scene_.height = kEnhancedOrbitViewHeight;
        scene_.scale = kEnhancedOrbitScale;
        scene_.names = true;
        scene_.symbols = false;
        ShowScene(scene_);
        state_.GetTimeFlow()->SetJulianDay(kEnhancedOrbitJulianDay, false);
        auto location = std::make_unique<TSpaceLocation>(&state_);
        location->SetPositionFromEcliptic(Vector3{0.0, 0.0, kEnhancedOrbitObserverHeight});
        observer_ = Vector3{0.0, 0.0, kEnhancedOrbitObserverHeight};
        state_.GetReferenceFrames()->EclipticToEquatorial(observer_);
        state_.SetLocation(std::move(location));
        ++state_.stamp;
        state_.BroadcastMessage(kMsgLocationChanged, nullptr);
        auto view = std::make_unique<SceneSkyView>(state_, scene_);
        Vector3 sun = NegateVector(observer_);
        NormalizeVector(sun);
        view->LookAt(VectorToFixed(sun));
        return view;
    }

    // Prepares, draws both passes of and releases the path of each body.
    void DrawOrbits(SceneSkyView& view, const std::vector<std::int32_t>& ids)
    {
        gSkyPen.SetClipRect(LongRect(0, 0, scene_.height, scene_.width));
        const double T = view.GetClock()->GetDynamicalCenturies();
        for (std::int32_t id : ids) {
            TSolarBody& body = *state_.FindBody(id);
            PrepareOrbitPath(body, view, T);
            DrawOrbitPass(body, view, T, kOrbitPassBeyond);
            DrawOrbitPass(body, view, T, kOrbitPassInFront);
            ReleaseOrbitPath(body);
        }
    }

    // A black canvas with only the orbits of the bodies on it.
    void DrawOrbitsOnly(SceneSkyView& view, image_test::SmallImage& canvas, const std::vector<std::int32_t>& ids)
    {
        ASSERT_TRUE(canvas.ok);
        canvas.Begin();
        gDrawContext.SetForeColor(kBlackColour);
        gDrawContext.PaintRect({0, 0, scene_.height, scene_.width});
        DrawOrbits(view, ids);
    }

    // The screen point of a frame-5 direction.
    LongPoint ScreenPointOf(SceneSkyView& view, const Vector3& direction)
    {
        Vector3 unit = direction;
        NormalizeVector(unit);
        LongPoint point;
        EXPECT_TRUE(view.GetProjection()->SkyToScreenLong(kFrameEquatorOfDate, VectorToFixed(unit), point));
        return point;
    }

    // The screen direction (degrees) from the Sun of the ecliptic longitude,
    // taken at 0.35 au from the Sun.
    double ScreenAngleOfLongitude(SceneSkyView& view, double degrees)
    {
        Vector3 point{0.35 * std::cos(degrees * kSceneDegree), 0.35 * std::sin(degrees * kSceneDegree), 0.0};
        state_.GetReferenceFrames()->EclipticToEquatorial(point);
        return ScreenAngleFromSun(view, ScreenPointOf(view, SubtractVectors(point, observer_)));
    }

    double ScreenAngleFromSun(SceneSkyView& view, const LongPoint& point)
    {
        const LongPoint sun = ScreenPointOf(view, NegateVector(observer_));
        return std::atan2(static_cast<double>(point.v - sun.v), static_cast<double>(point.h - sun.h)) / kSceneDegree;
    }

    SkySceneSettings scene_;
    Vector3 observer_;
};

// The distance from the point to the nearest lit pixel within the reach.
double EnhancedOrbitNearestLitPixel(image_test::SmallImage& canvas, std::int32_t h, std::int32_t v, std::int32_t reach)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (std::int32_t y = v - reach; y <= v + reach; ++y) {
        for (std::int32_t x = h - reach; x <= h + reach; ++x) {
            if ((canvas.Pixel(x, y) & 0xFFFFFF) != 0) {
                nearest = std::min(nearest, std::hypot(x - h, y - v));
            }
        }
    }
    return nearest;
}

double EnhancedOrbitAngleDifference(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0));
}

TEST_F(EnhancedOrbitRenderTest, EachInnerPlanetLiesOnItsEnhancedOrbit)
{
    const std::unique_ptr<SceneSkyView> view = ShowFromAbove();
    std::vector<std::int32_t> ids;
    for (const EnhancedOrbitBody& planet : kEnhancedOrbitPlanets) {
        ids.push_back(planet.id);
    }
    std::vector<TBodyDrawItem> items;
    {
        image_test::SmallImage scene(scene_.width, scene_.height);
        DrawScene(*view, scene);
        scene.image.EndPixelAccess();
        DrawOrbits(*view, ids);
        scene.image.BeginPixelAccess();
        WriteTestOutputPng(scene.image, "solarsystem/orbits-enhanced.png");
        for (const EnhancedOrbitBody& planet : kEnhancedOrbitPlanets) {
            const std::optional<TBodyDrawItem> item = ItemOf(planet.id);
            ASSERT_TRUE(item.has_value()) << planet.name;
            items.push_back(*item);
        }
    }
    image_test::SmallImage orbits(scene_.width, scene_.height);
    DrawOrbitsOnly(*view, orbits, ids);
    WriteTestOutputPng(orbits.image, "solarsystem/orbits-enhanced-paths.png");
    for (std::size_t index = 0; index < items.size(); ++index) {
        EXPECT_LE(EnhancedOrbitNearestLitPixel(orbits, items[index].screenX, items[index].screenY, 4), 2.0)
            << kEnhancedOrbitPlanets[index].name;
    }
}

TEST_F(EnhancedOrbitRenderTest, MercurysNodeAndPericentreMarksPointAlongTheirLongitudes)
{
    const std::unique_ptr<SceneSkyView> view = ShowFromAbove();
    {
        image_test::SmallImage scene(scene_.width, scene_.height);
        DrawScene(*view, scene);
    }
    TPlanetOptions& options = PlanetOptions();
    const struct {
        double longitude;
        bool ascending;
        const char* file;
    } marks[] = {{kEnhancedOrbitMercuryNode, true, "solarsystem/orbit-mercury-node.png"},
                 {kEnhancedOrbitMercuryPerihelion, false, "solarsystem/orbit-mercury-pericentre.png"}};
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.file);
        options.showAscendingNodes = false;
        options.showDescendingNodes = false;
        options.showPericentre = false;
        image_test::SmallImage plain(scene_.width, scene_.height);
        DrawOrbitsOnly(*view, plain, {kEnhancedOrbitMercury});

        options.showAscendingNodes = mark.ascending;
        options.showPericentre = !mark.ascending;
        image_test::SmallImage marked(scene_.width, scene_.height);
        DrawOrbitsOnly(*view, marked, {kEnhancedOrbitMercury});
        WriteTestOutputPng(marked.image, mark.file);

        TSolarBody& mercury = *state_.FindBody(kEnhancedOrbitMercury);
        PrepareOrbitPath(mercury, *view, view->GetClock()->GetDynamicalCenturies());
        const TOrbitPath* path = FindOrbitPath(mercury);
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(path->IsLarge());
        const std::int32_t markerSize = path->MarkerSize();
        std::optional<LongPoint> node;
        for (const TOrbitNode* n = path->FirstNode(); n != nullptr && !node; n = n->next) {
            if (dynamic_cast<const TOrbitMarker*>(n) != nullptr) {
                node = n->screenPoint;
            }
            if (n->next == path->FirstNode()) {
                break;
            }
        }
        ReleaseOrbitPath(mercury);
        ASSERT_TRUE(node.has_value());
        EXPECT_LE(EnhancedOrbitAngleDifference(ScreenAngleFromSun(*view, *node), ScreenAngleOfLongitude(*view, mark.longitude)),
                  2.0);

        // The mark's pixels: what the marked orbit adds to the plain one,
        // all within the mark's reach of its node.
        std::int32_t added = 0;
        double farthest = 0.0;
        for (std::int32_t v = 0; v < scene_.height; ++v) {
            for (std::int32_t h = 0; h < scene_.width; ++h) {
                if ((marked.Pixel(h, v) & 0xFFFFFF) != 0 && (plain.Pixel(h, v) & 0xFFFFFF) == 0) {
                    ++added;
                    farthest = std::max(farthest, std::hypot(h - node->h, v - node->v));
                }
            }
        }
        EXPECT_GE(added, mark.ascending ? 30 : 6);
        EXPECT_LE(farthest, 2.0 * markerSize + 3.0);
    }
}

// From Boston at dawn the observer stands inside the orbits: each is a
// loop around the sky, its far side behind the viewer, and still passes
// through its planet.
TEST_F(EnhancedOrbitRenderTest, OrbitsSeenFromInsideStillPassThroughTheirPlanets)
{
    scene_ = DawnPlanetsScene();
    const std::unique_ptr<SceneSkyView> view = ShowScene(scene_);
    const EnhancedOrbitBody planets[] = {{3, "Venus"}, {6, "Mars"}, {9, "Jupiter"}, {17, "Saturn"}};
    std::vector<std::int32_t> ids;
    for (const EnhancedOrbitBody& planet : planets) {
        ids.push_back(planet.id);
    }
    std::vector<TBodyDrawItem> items;
    {
        image_test::SmallImage scene(scene_.width, scene_.height);
        DrawScene(*view, scene);
        scene.image.EndPixelAccess();
        DrawOrbits(*view, ids);
        scene.image.BeginPixelAccess();
        WriteTestOutputPng(scene.image, "solarsystem/orbits-enhanced-dawn.png");
        for (const EnhancedOrbitBody& planet : planets) {
            const std::optional<TBodyDrawItem> item = ItemOf(planet.id);
            ASSERT_TRUE(item.has_value()) << planet.name;
            items.push_back(*item);
        }
    }
    image_test::SmallImage orbits(scene_.width, scene_.height);
    DrawOrbitsOnly(*view, orbits, ids);
    for (std::size_t index = 0; index < items.size(); ++index) {
        EXPECT_LE(EnhancedOrbitNearestLitPixel(orbits, items[index].screenX, items[index].screenY, 4), 2.0)
            << planets[index].name;
    }
}

} // namespace
