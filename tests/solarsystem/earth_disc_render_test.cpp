#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "astro/core/constants.h"
#include "astro/space_location.h"
#include "tests/solarsystem/disc_map_drawing.h"
#include "tests/solarsystem/sky_scene.h"
#include "tests/support/test_output.h"

// The Earth's full disc seen from space, written under
// test-output/solarsystem/.

namespace {

constexpr std::int16_t kEarthViewSide = 460;
constexpr double kEarthDiscPixels = 400.0;
// The Earth's bare surface map, drawn when its atmosphere is not shown.
constexpr std::int16_t kEarthSurfaceMapId = 15300;
// 2024-03-20 12:00 UT.
constexpr double kEquinoxNoonJulianDay = 2460390.0;
// The observer's distance from the Earth's centre toward the Sun, au.
constexpr double kSunwardDistance = 0.01;

class EarthDiscRenderTest : public SkySceneTest {
protected:
    // The Earth seen from a space location sunward of it at the equinox
    // noon, its disc 400 pixels across in the middle of the view, its
    // atmosphere not shown; answers the Earth's draw item and keeps the view.
    std::optional<TBodyDrawItem> DrawEarthFromSunward(image_test::SmallImage& canvas)
    {
        SkySceneSettings scene;
        scene.width = kEarthViewSide;
        scene.height = kEarthViewSide;
        scene.hoursUt = (kEquinoxNoonJulianDay - kSceneMidnightJulianDay) * 24.0;
        scene.names = false;
        scene.symbols = false;
        view_ = ShowScene(scene);
        TSolarBody* earth = state_.FindBody(kEarthId);
        EXPECT_NE(earth, nullptr);
        if (earth == nullptr) {
            return std::nullopt;
        }
        Vector3 centre;
        earth->GetHeliocentricPositionAt(centre, view_->GetClock()->GetDynamicalCenturies(), state_.stamp, 1e-9);
        const double sunDistance = std::hypot(centre.x, centre.y, centre.z);
        const Vector3 towardSun {-centre.x / sunDistance, -centre.y / sunDistance, -centre.z / sunDistance};
        scene.scale = kEarthDiscPixels / (2.0 * std::asin(earth->GetRecord()->GetRadius() / kSunwardDistance));
        auto location = std::make_unique<TSpaceLocation>(&state_);
        location->SetPosition(Vector3 {centre.x + kSunwardDistance * towardSun.x, centre.y + kSunwardDistance * towardSun.y,
                                       centre.z + kSunwardDistance * towardSun.z});
        state_.SetLocation(std::move(location));
        for (int pass = 0; pass < 2; ++pass) {
            ++state_.stamp;
            state_.BroadcastMessage(kMsgLocationChanged, nullptr);
            view_ = std::make_unique<SceneSkyView>(state_, scene);
            state_.horizonShown = false;
            PlanetOptions().phaseStyle = kPhaseNoneGood;
            PlanetOptions().showAtmosphere = false;
            view_->LookAt(FixedVector3 {static_cast<Fract31>(-towardSun.x * 2147483647.0),
                                        static_cast<Fract31>(-towardSun.y * 2147483647.0),
                                        static_cast<Fract31>(-towardSun.z * 2147483647.0)});
            image_test::SmallImage scratch(kEarthViewSide, kEarthViewSide);
            DrawScene(*view_, pass == 1 ? canvas : scratch);
        }
        return ItemOf(kEarthId);
    }

    std::unique_ptr<SceneSkyView> view_;
};

// The Earth seen from sunward correlates with the test's own orthographic
// drawing of its map about the reference subsolar point, north up along the
// pole of date, and much less with the map mirrored east to west.
TEST_F(EarthDiscRenderTest, TheEarthFromSunwardShowsItsMapTheRightWayRound)
{
    const QImage map = ShippedSurfaceMap(kEarthSurfaceMapId);
    ASSERT_FALSE(map.isNull());
    image_test::SmallImage canvas(kEarthViewSide, kEarthViewSide);
    const std::optional<TBodyDrawItem> item = DrawEarthFromSunward(canvas);
    ASSERT_TRUE(item.has_value());
    ASSERT_TRUE(item->onScreen);
    WriteTestOutputPng(canvas.image, "solarsystem/earth-from-sunward.png");

    DiscOnScreen disc;
    disc.centreX = item->screenX;
    disc.centreY = item->screenY;
    disc.radius = kEarthDiscPixels / 2.0;
    disc.axes = ScreenAxesAt(*view_, item->body->GetDirection(), item->screenX, item->screenY);
    // The pole of date is the pole of the frame the axes are taken in.
    disc.polePositionAngle = 0.0;
    disc.centreLongitude = ReferenceBodyValue("subsolar-2024", "subsolar", "v1") * kRadiansPerDegree;
    disc.centreLatitude = ReferenceBodyValue("subsolar-2024", "subsolar", "v2") * kRadiansPerDegree;
    const auto [straight, flipped] = CorrelateWithOrthographicMap(canvas, map, disc);
    EXPECT_GE(straight, 0.8);
    EXPECT_LT(flipped, straight - 0.3) << "mirrored " << flipped;
    RecordProperty("straight", std::to_string(straight));
    RecordProperty("mirrored", std::to_string(flipped));
}

} // namespace
