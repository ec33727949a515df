#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "astro/core/vector3.h"
#include "astro/space_location.h"
#include "graphics/clipped_pen.h"
#include "solarsystem/orbit_outline_tables.h"
#include "solarsystem/orbit_parents.h"
#include "tests/solarsystem/sky_scene.h"

// 2024-03-15 0h UT.
inline constexpr double kOrbitSceneJulianDay = 2460384.5;
// Mercury, Venus, the Earth and Mars.
inline constexpr std::int32_t kInnerPlanetIds[] = {2, 3, 4, 6};

// An observer in space at a heliocentric point, a time and a view of the
// orbits.
struct OrbitSceneSettings {
    Vector3 position{0.0, 0.0, 3.0};   // au, equator of date
    bool positionInEcliptic = true;    // the position is in the J2000 ecliptic instead
    double julianDay = kOrbitSceneJulianDay;
    std::int16_t width = 1200;
    std::int16_t height = 1000;
    double scale = 900.0;              // pixels per radian
    bool enhancedOrbits = false;
};

// The sky scene of the shipped bodies seen from a point in space, with the
// orbits of chosen bodies shown and the sky pen clipped to the canvas.
class OrbitSceneTest : public SkySceneTest {
protected:
    OrbitSceneTest() { InitOrbitOutlineTables(); }

    // Puts the observer, the time and the orbit option in place and makes
    // the view (its gaze is set by LookAtBody).
    std::unique_ptr<SceneSkyView> ShowSpaceScene(const OrbitSceneSettings& settings)
    {
        auto location = std::make_unique<TSpaceLocation>(&state_);
        if (settings.positionInEcliptic) {
            location->SetPositionFromEcliptic(settings.position);
        } else {
            location->SetPosition(settings.position);
        }
        state_.SetLocation(std::move(location));
        state_.GetTimeFlow()->SetJulianDay(settings.julianDay, false);
        ++state_.stamp;
        state_.BroadcastMessage(kMsgLocationChanged, nullptr);
        state_.BroadcastMessage(kCmdOrientLocal, nullptr);
        background_->backgroundOptions->ClearDaylight();
        TPlanetOptions& planets = PlanetOptions();
        planets.shown = true;
        planets.enhancedOrbits = settings.enhancedOrbits;
        planets.labelsShown = false;
        gSkyPen.SetClipRect({0, 0, settings.height, settings.width});
        SkySceneSettings scene;
        scene.width = settings.width;
        scene.height = settings.height;
        scene.scale = settings.scale;
        return std::make_unique<SceneSkyView>(state_, scene);
    }

    // The heliocentric position of a body now (au, equator of date).
    Vector3 Heliocentric(std::int32_t id)
    {
        Vector3 position;
        state_.FindBody(id)->GetHeliocentricPositionAt(position, state_.GetTimeFlow()->GetDynamicalCenturies(),
                                                       state_.stamp, 1e-9);
        return position;
    }

    void ShowOrbits(std::initializer_list<std::int32_t> ids, bool shown = true)
    {
        for (const std::int32_t id : ids) {
            state_.FindBody(id)->SetShowOrbit(shown);
        }
    }

    // Turns the gaze onto the body as the observer sees it now (the
    // planets layer places the bodies for the view first).
    void LookAtBody(SceneSkyView& view, image_test::SmallImage& canvas, std::int32_t id)
    {
        PlaceBodies(view, canvas);
        view.LookAt(state_.FindBody(id)->GetDirection());
    }

    // Only the orbits of the parent's children, in the given passes, on a
    // black canvas, the bodies placed for the view first.
    void DrawChildOrbitsAlone(SceneSkyView& view, image_test::SmallImage& canvas, std::int32_t parentId,
                              std::initializer_list<int> passes)
    {
        PlaceBodies(view, canvas);
        ClearCanvas(canvas);
        TSolarBody& parent = *state_.FindBody(parentId);
        const double T = view.GetClock()->GetDynamicalCenturies();
        PrepareChildOrbits(parent, view, T);
        for (const int pass : passes) {
            DrawChildOrbits(parent, view, T, pass);
        }
        ReleaseChildOrbits(parent);
        canvas.image.BeginPixelAccess();
    }

    // The planets layer's collection: every body's direction and distance
    // for the view (the pass it opens closes with the next one).
    void PlaceBodies(SceneSkyView& view, image_test::SmallImage& canvas)
    {
        ASSERT_TRUE(canvas.ok);
        if (!canvas.image.IsDrawing()) {
            canvas.image.BeginDrawing();
        }
        planets_->DrawBodies(view, canvas.image, canvas.image.GetFrame(), false);
    }

    static void ClearCanvas(image_test::SmallImage& canvas)
    {
        gDrawContext.SetForeColor(kBlackColour);
        gDrawContext.PaintRect(canvas.image.GetFrame());
    }

    // The distance from the point to the nearest lit pixel within the
    // reach; infinity when there is none.
    static double NearestLitPixel(image_test::SmallImage& canvas, std::int32_t h, std::int32_t v, std::int32_t reach)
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
};
