#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/sky_clock.h"
#include "astro/space_location.h"
#include "solarsystem/body_dispatch.h"
#include "tests/solarsystem/sky_scene.h"
#include "tests/support/test_output.h"

// The sky scenes a new user first meets, written under
// test-output/solarsystem/ to be looked at.

namespace {

struct SceneBody {
    std::int32_t id;
    const char* name;
};

// A pixel brighter than this is drawn on the black sky.
constexpr std::int32_t kDrawnBrightness = 60;

// The dawn line of 2022-06-24 from east-north-east to south, in order of
// azimuth.
constexpr SceneBody kDawnLine[] = {
    {2, "Mercury"}, {3, "Venus"}, {5, "Moon"}, {6, "Mars"}, {9, "Jupiter"}, {17, "Saturn"},
};

TEST_F(SkySceneTest, TheDawnPlanetsLineUpFromMercuryToSaturn)
{
    // Without the ground, so that the Sun below the horizon can be looked at.
    planets_->horizonOptions->shown = false;
    const std::unique_ptr<SceneSkyView> view = ShowScene(DawnPlanetsScene());
    EXPECT_DOUBLE_EQ(view->GetProjection()->GetScale(), 500.0) << "the full-sky zoom allows the scale";
    image_test::SmallImage canvas(1600, 900);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/scene-a-planets.png");

    std::optional<TBodyDrawItem> previous;
    for (const SceneBody& body : kDawnLine) {
        SCOPED_TRACE(body.name);
        const std::optional<TBodyDrawItem> item = ItemOf(body.id);
        ASSERT_TRUE(item.has_value());
        EXPECT_TRUE(item->onScreen);
        EXPECT_GE(item->screenX, 0);
        EXPECT_LT(item->screenX, 1600);
        EXPECT_GE(item->screenY, 0);
        EXPECT_LT(item->screenY, 900);
        if (previous) {
            EXPECT_GT(item->screenX, previous->screenX) << "further south than the body before";
            EXPECT_LT(item->screenY, ItemOf(2)->screenY) << "higher than Mercury";
        }
        previous = item;

        const std::int32_t x = item->screenX;
        const std::int32_t y = item->screenY;
        const std::int32_t right = x + item->body->GetApparentSize(*view->GetProjection()) / 2;
        EXPECT_GT(CountBrightPixels(canvas, LongRect(y - 16, right + 2, y + 6, right + 60), kDrawnBrightness), 10)
            << "the name starts right of the body";
        EXPECT_GT(CountBrightPixels(canvas, LongRect(y - 16, x - 36, y + 16, x - 4), kDrawnBrightness), 10)
            << "the symbol stands left of the body";
    }

    // "In Daylight" gives the Sun below the horizon no halo in the dark sky.
    const std::optional<TBodyDrawItem> sun = ItemOf(kSunId);
    ASSERT_TRUE(sun.has_value());
    for (int step = 0; step < 8; ++step) {
        const double angle = step * std::numbers::pi / 4.0;
        const auto h = static_cast<std::int32_t>(std::lround(sun->screenX + 60.0 * std::cos(angle)));
        const auto v = static_cast<std::int32_t>(std::lround(sun->screenY + 60.0 * std::sin(angle)));
        EXPECT_EQ(PixelBrightness(canvas.Pixel(h, v)), 0) << "no halo at " << h << ", " << v;
    }
}

// The scene without labels, so that each sprite stands alone on black:
// every body of the dawn line is drawn, and every sprite is centred on its
// draw item's point.
TEST_F(SkySceneTest, EachSpriteIsCentredOnItsDrawItemPoint)
{
    constexpr std::int32_t kWindow = 6;
    SkySceneSettings scene = DawnPlanetsScene();
    scene.names = false;
    scene.symbols = false;
    const std::unique_ptr<SceneSkyView> view = ShowScene(scene);
    image_test::SmallImage canvas(scene.width, scene.height);
    DrawScene(*view, canvas);
    for (const TBodyDrawItem& item : drawList_) {
        const std::string name = item.body->GetRecord()->GetName();
        SCOPED_TRACE(name);
        const auto size = static_cast<std::uint32_t>(item.body->GetApparentSize(*view->GetProjection()));
        if (!item.onScreen || size > kLargestStarLikeBody || item.screenX < kWindow ||
            item.screenX >= scene.width - kWindow || item.screenY < kWindow || item.screenY >= scene.height - kWindow) {
            continue;
        }
        const bool inDawnLine = std::any_of(std::begin(kDawnLine), std::end(kDawnLine),
                                            [&item](const SceneBody& body) { return body.id == item.body->GetId(); });
        const auto centroid = BrightnessCentroid(canvas, item.screenX, item.screenY, kWindow);
        EXPECT_TRUE(centroid || !inDawnLine) << "the body is drawn";
        if (centroid) {
            EXPECT_NEAR(centroid->first, item.screenX, 1.0);
            EXPECT_NEAR(centroid->second, item.screenY, 1.0);
        }
    }
}

TEST_F(SkySceneTest, TheAfternoonSunShinesInADaylitSky)
{
    const std::unique_ptr<SceneSkyView> view = ShowScene(DaylightScene());
    image_test::SmallImage canvas(1600, 900);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/scene-c-daylight.png");

    EXPECT_NE(background_->skyColour, (TRGBColour {0, 0, 0})) << "a daylit sky";
    EXPECT_LT(background_->skyLimit, kNoSkyLimit);
    const std::optional<TBodyDrawItem> sun = ItemOf(kSunId);
    const std::optional<TBodyDrawItem> moon = ItemOf(kMoonId);
    ASSERT_TRUE(sun.has_value());
    ASSERT_TRUE(moon.has_value());
    EXPECT_TRUE(sun->onScreen);
    EXPECT_TRUE(moon->onScreen);
    EXPECT_LT(sun->screenX, 800) << "the Sun stands east of the meridian";
    EXPECT_GT(moon->screenX, 1000) << "the Moon stands in the south-west";

    // The sky of each row is one colour: the pixel 300 to the left of the
    // Sun stands for it. A pixel drawn over it is brightened when no channel
    // is below the sky's (the grey of a label's mark is not).
    const auto skyOfRow = [&](std::int32_t v) { return canvas.Pixel(sun->screenX - 300, v) & 0xFFFFFF; };
    const auto brightened = [](std::uint32_t pixel, std::uint32_t sky) {
        for (int shift : {0, 8, 16}) {
            if (((pixel >> shift) & 0xFF) < ((sky >> shift) & 0xFF)) {
                return false;
            }
        }
        return PixelBrightness(pixel) > PixelBrightness(sky);
    };

    // Venus is bright enough for the daylit sky.
    const std::optional<TBodyDrawItem> venus = ItemOf(3);
    ASSERT_TRUE(venus.has_value());
    bool venusShows = false;
    for (std::int32_t v = venus->screenY - 1; v <= venus->screenY + 1; ++v) {
        for (std::int32_t h = venus->screenX - 1; h <= venus->screenX + 1; ++h) {
            venusShows = venusShows || brightened(canvas.Pixel(h, v) & 0xFFFFFF, skyOfRow(v));
        }
    }
    EXPECT_TRUE(venusShows) << "Venus shows in the daylit sky";

    // The halo (of radius 114 at this scale) is added to the sky all round
    // the Sun alike, and leaves the sky beyond it untouched.
    std::int32_t least = 3 * 255;
    std::int32_t most = 0;
    for (int step = 0; step < 8; ++step) {
        const double angle = step * std::numbers::pi / 4.0;
        const auto h = static_cast<std::int32_t>(std::lround(sun->screenX + 60.0 * std::cos(angle)));
        const auto v = static_cast<std::int32_t>(std::lround(sun->screenY + 60.0 * std::sin(angle)));
        const std::uint32_t sky = skyOfRow(v);
        const std::uint32_t lit = canvas.Pixel(h, v) & 0xFFFFFF;
        EXPECT_TRUE(brightened(lit, sky)) << "added at " << h << ", " << v;
        const std::int32_t added = PixelBrightness(lit) - PixelBrightness(sky);
        least = std::min(least, added);
        most = std::max(most, added);
    }
    EXPECT_GT(least, 0) << "the halo brightens the sky about the Sun";
    EXPECT_LE(most - least, 6) << "the halo is round";
    for (const auto& [dh, dv] : {std::pair {-150, 0}, std::pair {0, -150}, std::pair {0, 150}}) {
        const std::int32_t v = sun->screenY + dv;
        EXPECT_EQ(canvas.Pixel(sun->screenX + dh, v) & 0xFFFFFF, skyOfRow(v))
            << "the sky beyond the halo at " << dh << ", " << dv;
    }
}

// Five views of 300 x 300 pixels at the dawn's moment, each centred on a
// body at the scale that makes its disc 200 pixels across, side by side,
// plain and without phases.
TEST_F(SkySceneTest, CloseUpsShowEachBodyAsADiscOfTwoHundredPixels)
{
    constexpr std::int16_t kSide = 300;
    constexpr double kDiscPixels = 200.0;
    constexpr SceneBody kCloseUps[] = {{5, "Moon"}, {3, "Venus"}, {6, "Mars"}, {9, "Jupiter"}, {17, "Saturn"}};
    SkySceneSettings scene = DawnPlanetsScene();
    scene.width = kSide;
    scene.height = kSide;
    {
        const std::unique_ptr<SceneSkyView> dawn = ShowScene(scene);
        image_test::SmallImage positions(kSide, kSide);
        DrawScene(*dawn, positions);
    }
    image_test::SmallImage strip(static_cast<std::int16_t>(std::size(kCloseUps) * kSide), kSide);
    ASSERT_TRUE(strip.ok);
    strip.Begin();
    std::int32_t left = 0;
    for (const SceneBody& closeUp : kCloseUps) {
        SCOPED_TRACE(closeUp.name);
        TSolarBody* body = state_.FindBody(closeUp.id);
        ASSERT_NE(body, nullptr);
        ASSERT_GT(body->GetAngularDiameter(), 0.0);
        scene.scale = kDiscPixels / body->GetAngularDiameter();
        const std::unique_ptr<SceneSkyView> view = ShowScene(scene);
        // Plain and unshaded, so that the whole disc shows the record's
        // colour.
        PlanetOptions().phaseStyle = kPhaseNoneGood;
        PlanetOptions().renderedSurface = false;
        view->LookAt(body->GetDirection());
        EXPECT_DOUBLE_EQ(view->GetProjection()->GetScale(), scene.scale);
        image_test::SmallImage canvas(kSide, kSide);
        DrawScene(*view, canvas);
        const std::optional<TBodyDrawItem> item = ItemOf(closeUp.id);
        ASSERT_TRUE(item.has_value());
        EXPECT_NEAR(item->screenX, kSide / 2, 2);
        EXPECT_NEAR(item->screenY, kSide / 2, 2);
        EXPECT_NEAR(body->GetApparentSize(*view->GetProjection()), kDiscPixels, 2.0);
        constexpr std::int32_t kCentre = kSide / 2;
        const std::uint32_t disc = canvas.image.PixelValueFromRGB(body->GetRecord()->GetBodyColour()) & 0xFFFFFF;
        for (const auto& [dh, dv] : {std::pair {0, 0}, std::pair {-90, 0}, std::pair {0, 90}, std::pair {0, -90}}) {
            EXPECT_LE(ChannelDifference(canvas.Pixel(kCentre + dh, kCentre + dv), disc), 1)
                << "the disc in the record's colour at " << dh << ", " << dv;
        }
        EXPECT_EQ(PixelBrightness(canvas.Pixel(kCentre, kCentre - 115)), 0) << "the sky above the disc";
        const LongRect nameBox(kCentre - 16, kCentre + 101, kCentre + 6, kSide);
        EXPECT_GT(CountBrightPixels(canvas, nameBox, kDrawnBrightness), 10)
            << "the name at the disc's right edge";
        for (std::int32_t v = 0; v < kSide; ++v) {
            for (std::int32_t h = 0; h < kSide; ++h) {
                strip.image.PutPixel(left + h, v, canvas.Pixel(h, v));
            }
        }
        left += kSide;
    }
    WriteTestOutputPng(strip.image, "solarsystem/closeups.png");
}

// Jupiter and its four large moons at dawn, in a field of about half a
// degree: each moon is drawn within its orbit's reach of Jupiter, and the
// four lie along Jupiter's equator as seen from here (the line at right
// angles to Jupiter's pole on the screen), off it by no more than their
// orbits' tilt towards the Earth allows.
TEST_F(SkySceneTest, JupitersLargeMoonsLineUpAlongItsEquator)
{
    constexpr SceneBody kGalileans[] = {{10, "Io"}, {11, "Europa"}, {12, "Ganymede"}, {13, "Callisto"}};
    SkySceneSettings scene = DawnPlanetsScene();
    scene.width = 800;
    scene.height = 300;
    {
        // The wide scene places Jupiter first, so that the close view can
        // be turned onto it.
        const std::unique_ptr<SceneSkyView> dawn = ShowScene(scene);
        image_test::SmallImage positions(scene.width, scene.height);
        DrawScene(*dawn, positions);
    }
    scene.scale = 100000.0;
    const std::unique_ptr<SceneSkyView> view = ShowScene(scene);
    TSolarBody* jupiter = state_.FindBody(9);
    ASSERT_NE(jupiter, nullptr);
    view->LookAt(jupiter->GetDirection());
    image_test::SmallImage canvas(scene.width, scene.height);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/jupiter-moons.png");

    // Jupiter's pole of date, from its record, and where it points on the
    // screen from Jupiter's centre.
    TSkyClock& clock = *view->GetClock();
    const double T = clock.GetDynamicalCenturies();
    const auto& pole = jupiter->GetRecord()->GetPole();
    const double ra = pole[0] + pole[1] * T;
    const double dec = pole[2] + pole[3] * T;
    Matrix3 toDate;
    clock.GetPrecessionMatrix(toDate, false);
    const Vector3 poleOfDate =
        MatrixTimesVector(toDate, Vector3{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)});
    const Vector3 centre = FixedToVector(jupiter->GetDirection());
    LongPoint centrePoint;
    LongPoint polePoint;
    ASSERT_TRUE(view->GetProjection()->SkyToScreenLong(kFrameEquatorOfDate, jupiter->GetDirection(), centrePoint));
    const Vector3 towardsPole{0.001 * poleOfDate.x, 0.001 * poleOfDate.y, 0.001 * poleOfDate.z};
    ASSERT_TRUE(view->GetProjection()->SkyToScreenLong(kFrameEquatorOfDate,
                                                       VectorToFixed(AddVectors(centre, towardsPole)), polePoint));
    const double poleH = polePoint.h - centrePoint.h;
    const double poleV = polePoint.v - centrePoint.v;
    const double poleLength = std::hypot(poleH, poleV);
    ASSERT_GT(poleLength, 10.0);
    const double tilt = std::asin(std::min(1.0, std::fabs(DotProduct(centre, poleOfDate))));
    const double jupiterDistance = jupiter->GetDistance();

    for (const SceneBody& moon : kGalileans) {
        SCOPED_TRACE(moon.name);
        const std::optional<TBodyDrawItem> item = ItemOf(moon.id);
        ASSERT_TRUE(item.has_value());
        EXPECT_TRUE(item->onScreen);
        const double h = item->screenX - centrePoint.h;
        const double v = item->screenY - centrePoint.v;
        const double reach = item->body->GetRecord()->GetElements()->GetAphelionDistance() / jupiterDistance *
                             scene.scale;
        EXPECT_LE(std::hypot(h, v), reach + 2.0);
        const double offLine = std::fabs(h * poleH + v * poleV) / poleLength;
        EXPECT_LE(offLine, reach * std::sin(tilt + 0.5 * kRadiansPerDegree) + 2.0);
        EXPECT_GT(CountBrightPixels(canvas, LongRect(item->screenY - 1, item->screenX - 1, item->screenY + 2,
                                                     item->screenX + 2),
                                    kDrawnBrightness),
                  0)
            << "the moon is drawn at its point";
    }
}

// Saturn and its moons in a field of 2 degrees on 2022-06-30 at 22:30 UT,
// when Titan stands at its greatest western elongation: Titan, Rhea and
// Iapetus are drawn on the side of Saturn where PyEphem puts them (Titan
// 20.4 Saturn radii west, Rhea 5.6 and Iapetus 57.3 east), with their names.
TEST_F(SkySceneTest, SaturnsMoonsStandOnTheirSidesOfSaturn)
{
    constexpr std::int16_t kEquatorOfDateCode = 5;
    constexpr double kHoursAfterTheScene = 158.0;
    const struct {
        SceneBody body;
        double east;   // PyEphem's x: Saturn radii east
    } kMoons[] = {{{23, "Titan"}, -20.43}, {{22, "Rhea"}, 5.64}, {{25, "Iapetus"}, 57.26}};
    SkySceneSettings scene = DawnPlanetsScene();
    planets_->horizonOptions->shown = false;
    scene.hoursUt += kHoursAfterTheScene;
    scene.width = 800;
    scene.height = 400;
    {
        const std::unique_ptr<SceneSkyView> wide = ShowScene(scene);
        image_test::SmallImage positions(scene.width, scene.height);
        DrawScene(*wide, positions);
    }
    scene.scale = scene.width / (2.0 * kRadiansPerDegree);
    const std::unique_ptr<SceneSkyView> view = ShowScene(scene);
    TSolarBody* saturn = state_.FindBody(17);
    ASSERT_NE(saturn, nullptr);
    view->LookAt(saturn->GetDirection());
    image_test::SmallImage canvas(scene.width, scene.height);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/saturn-moons.png");

    // Which way east lies on the screen from Saturn's centre.
    const Vector3 centre = FixedToVector(saturn->GetDirection());
    const Vector3 east{-0.001 * centre.y, 0.001 * centre.x, 0.0};
    LongPoint centrePoint;
    LongPoint eastPoint;
    ASSERT_TRUE(view->GetProjection()->SkyToScreenLong(kEquatorOfDateCode, saturn->GetDirection(), centrePoint));
    ASSERT_TRUE(view->GetProjection()->SkyToScreenLong(kEquatorOfDateCode, VectorToFixed(AddVectors(centre, east)),
                                                       eastPoint));
    const double eastH = eastPoint.h - centrePoint.h;
    ASSERT_GT(std::fabs(eastH), 10.0);
    for (const auto& moon : kMoons) {
        SCOPED_TRACE(moon.body.name);
        const std::optional<TBodyDrawItem> item = ItemOf(moon.body.id);
        ASSERT_TRUE(item.has_value());
        EXPECT_TRUE(item->onScreen);
        EXPECT_GT((item->screenX - centrePoint.h) * eastH * moon.east, 0.0) << "on PyEphem's side of Saturn";
        EXPECT_GT(CountBrightPixels(canvas, LongRect(item->screenY - 1, item->screenX - 1, item->screenY + 2,
                                                     item->screenX + 2),
                                    kDrawnBrightness),
                  0)
            << "the moon is drawn at its point";
    }
}

// An observer 1,000 km below the Earth's surface sees the inside view.
TEST_F(SkySceneTest, InsideTheEarthTheViewIsThePatternAndItsCaption)
{
    constexpr double kKilometresPerAu = 149597870.7;
    constexpr double kDepthFromCentre = 5378.0;   // kilometres
    SkySceneSettings scene = DawnPlanetsScene();
    scene.width = 800;
    scene.height = 450;
    std::unique_ptr<SceneSkyView> view = ShowScene(scene);
    TSolarBody* earth = state_.FindBody(kEarthId);
    ASSERT_NE(earth, nullptr);
    Vector3 centre;
    earth->GetHeliocentricPositionAt(centre, view->GetClock()->GetDynamicalCenturies(), state_.stamp, 1e-9);
    auto inside = std::make_unique<TSpaceLocation>(&state_);
    inside->SetPosition(Vector3 {centre.x + kDepthFromCentre / kKilometresPerAu, centre.y, centre.z});
    state_.SetLocation(std::move(inside));
    ++state_.stamp;
    state_.BroadcastMessage(kMsgLocationChanged, nullptr);
    view = std::make_unique<SceneSkyView>(state_, scene);

    image_test::SmallImage canvas(scene.width, scene.height);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/inside-earth.png");
    EXPECT_NEAR(earth->GetDistance() * kKilometresPerAu, kDepthFromCentre, 10.0)
        << "the light time moves the Earth a little";
    EXPECT_TRUE(ItemOf(kEarthId).has_value());

    // "Inside Earth" in white on the rows above the centre's baseline,
    // about as much of it left as right of the centre, over the hatch.
    constexpr std::uint32_t kCaptionWhite = 0xFFFFFF;
    constexpr std::uint32_t kPatternBrown = 0x402010;
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t hatch = 0;
    for (std::int32_t v = 0; v < scene.height; ++v) {
        for (std::int32_t h = 0; h < scene.width; ++h) {
            const std::uint32_t pixel = canvas.Pixel(h, v) & 0xFFFFFF;
            if (pixel == kCaptionWhite) {
                EXPECT_TRUE(v > scene.height / 2 - 30 && v <= scene.height / 2 + 6)
                    << "white at " << h << ", " << v;
                (h < scene.width / 2 ? left : right) += 1;
            }
            hatch += pixel == kPatternBrown ? 1 : 0;
        }
    }
    EXPECT_GT(left + right, 100);
    EXPECT_NEAR(left, right, (left + right) / 4);
    EXPECT_GT(hatch, scene.width * scene.height / 16) << "the pattern fills the view";
}

} // namespace
