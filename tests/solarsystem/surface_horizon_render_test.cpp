/*
 * Renders the ground and horizon seen from Boston and compares the pixels with the place where the
 * projection puts the horizon and with the scenery set's ground colours. A test describes a scene,
 * lets ShowBoston create the view and then set the elevation, scenery and horizon options, and
 * draws into an offscreen canvas. The view and those settings share the fixture's state, so the
 * ground must be set up before drawing and before horizon points or dips are computed. Several
 * tests narrow the scene by leaving out the compass or the objects, so that the measured pixels
 * belong to the ground alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "astro/core/constants.h"
#include "astro/flipped_projection.h"
#include "astro/frame_codes.h"
#include "astro/sky_messages.h"
#include "skydata/horizon/scenery_library.h"
#include "solarsystem/body_limb.h"
#include "solarsystem/compass_points.h"
#include "solarsystem/ground_colour.h"
#include "tests/solarsystem/sky_scene.h"
#include "tests/support/test_output.h"

// The ground seen from Boston, written under test-output/solarsystem/ to be
// looked at.

namespace {

constexpr std::int16_t kHorizonWidth = 1280;
constexpr std::int16_t kHorizonHeight = 720;
// Looking south, the south point falls in this column, 640.
constexpr std::int32_t kCentreColumn = kHorizonWidth / 2;
// 2024-03-15 00:00 UT in hours after the scene's midnight.
constexpr double kMarchFifteenth = (2460384.5 - kSceneMidnightJulianDay) * 24.0;
// Refraction lifts the horizon by 34 arcminutes; pi radians are 10800 arcminutes, giving -0.00989.
// At 814.87 pixels a radian this is about 8 rows below the level.
constexpr double kRefractionDip = -34.0 * std::numbers::pi / 10800.0;
// The drawing layer and the image may round a 16-bit colour one apart.
constexpr std::int32_t kColourTolerance = 1;
constexpr std::uint32_t kCompassPixel = 0xDDAA00;
constexpr std::int32_t kCompassTolerance = 24;

// Keeps the high byte of each 16-bit channel, so a red of 0x1234 becomes 0x12, and packs them as
// 0xRRGGBB like the canvas pixels.
std::uint32_t PixelOf(const TRGBColour& colour)
{
    return (static_cast<std::uint32_t>(colour.red >> 8) << 16) | (static_cast<std::uint32_t>(colour.green >> 8) << 8) |
           static_cast<std::uint32_t>(colour.blue >> 8);
}

bool IsColour(std::uint32_t pixel, const TRGBColour& colour)
{
    // The mask drops the top byte, which holds no colour and would otherwise disturb the
    // comparison.
    return ChannelDifference(pixel & 0xFFFFFF, PixelOf(colour)) <= kColourTolerance;
}

// Boston's horizon looking south 10 degrees up over a 90-degree field.
SkySceneSettings BostonHorizonScene(double hoursUt)
{
    SkySceneSettings scene;
    scene.hoursUt = kMarchFifteenth + hoursUt;
    scene.width = kHorizonWidth;
    scene.height = kHorizonHeight;
    scene.gazeAzimuth = 180.0;
    scene.gazeAltitude = 10.0;
    // Pixels per radian: 1280 over a quarter turn is about 814.87. A test that shrinks the width
    // without resetting the scale narrows the field instead.
    scene.scale = kHorizonWidth / (std::numbers::pi / 2.0);
    scene.daylight = true;
    // Names and symbols are off so that they do not cover pixels the tests measure.
    scene.names = false;
    scene.symbols = false;
    return scene;
}

// The same view mirrored left to right.
class FlippedHorizonView : public SceneSkyView {
public:
    // The projection takes the size as height, width and counts azimuth against the compass, hence
    // 360 minus the azimuth, as in Place.
    FlippedHorizonView(TSkyStateLayersInterface& state, const SkySceneSettings& scene)
        : SceneSkyView(state, scene),
          flipped_({scene.height, scene.width}, scene.gazeAltitude * kRadiansPerDegree,
                   (360.0 - scene.gazeAzimuth) * kRadiansPerDegree, scene.scale, state.GetReferenceFrames(),
                   TFlippedProjection::kCommandHorizontal)
    {
    }

    // Drawing that asks the view for its projection gets the mirrored one; scene and state stay
    // the same.
    TSkyProjection* GetProjection() const override { return &flipped_; }

private:
    // Mutable because the const GetProjection hands out a pointer through which the projection may
    // be changed.
    mutable TFlippedProjection flipped_;
};

class SurfaceHorizonScene : public SkySceneTest {
protected:
    // Boston at the elevation, scenery 1, with the horizon style, the
    // compass points and the scenery objects or without them.
    std::unique_ptr<SceneSkyView> ShowBoston(const SkySceneSettings& scene, double metres = 3.0,
                                             std::uint8_t style = kHorizonFilled, bool compass = true,
                                             bool objects = true)
    {
        // ShowScene has to come first: SetUpGround changes the location and the planets layer's
        // options that the scene uses.
        std::unique_ptr<SceneSkyView> view = ShowScene(scene);
        SetUpGround(metres, style, compass, objects);
        return view;
    }

    // Kept apart from ShowBoston because ASSERT_NE needs a function that returns void.
    void SetUpGround(double metres, std::uint8_t style, bool compass, bool objects)
    {
        auto* location = dynamic_cast<TPlanetSurfaceLocation*>(state_.GetViewingLocation());
        ASSERT_NE(location, nullptr);
        location->SetElevation(metres);
        location->SetSceneryId(1);
        // The new stamp makes values worked out for the old place out of date, and the message
        // tells listeners that the location changed; both follow the new elevation and scenery.
        ++state_.stamp;
        state_.BroadcastMessage(kMsgLocationChanged, nullptr);
        THorizonOptions& horizon = *planets_->horizonOptions;
        horizon.shown = true;
        horizon.horizonStyle = style;
        horizon.showCompass = compass;
        horizon.showScenery = objects;
    }

    // The screen point where the projection places the local direction of
    // the azimuth (compass degrees) and the altitude (radians).
    static LongPoint Place(SceneSkyView& view, double azimuth, double altitude)
    {
        // Compass azimuths run clockwise and the local frame the other way: east, 90, becomes 270,
        // while south stays 180.
        const double internal = (360.0 - azimuth) * kRadiansPerDegree;
        const FixedVector3 direction = VectorToFixed(SphericalToCartesian({internal, altitude, 1.0}));
        LongPoint point;
        EXPECT_TRUE(view.GetProjection()->SkyToScreenLong(kFrameLocal, direction, point));
        return point;
    }

    // The first row of the column, from the top, painted in the colour.
    static std::optional<std::int32_t> FirstRowOf(image_test::SmallImage& canvas, std::int32_t column,
                                                  const TRGBColour& colour)
    {
        // Scans downwards and stops at the first match, so the answer is the upper edge of the
        // colour. An empty result means the column has none of it, which callers check before use.
        for (std::int32_t row = 0; row < kHorizonHeight; ++row) {
            if (IsColour(canvas.Pixel(column, row), colour)) {
                return row;
            }
        }
        return std::nullopt;
    }

    // The colours of the Countryside set, scenery 1.
    TRGBColour Ground(bool sunDown)
    {
        // Number 1 must match the scenery id set in SetUpGround, or the expected colours would
        // come from another set.
        const TScenerySet* set = library_.FindSet(1);
        EXPECT_NE(set, nullptr);
        // EXPECT_NE does not stop the function, so a missing set is caught here before it is
        // dereferenced.
        if (set == nullptr) {
            return {};
        }
        return sunDown ? set->sunDownGroundColour : set->daylightGroundColour;
    }

    // Most pixels of the rows from the top row to the bottom are ground,
    // whatever stands on it.
    void ExpectMostlyGround(image_test::SmallImage& canvas, std::int32_t top, const TRGBColour& ground)
    {
        std::int32_t count = 0;
        std::int32_t total = 0;
        // Samples one pixel in sixteen, every fourth row and column, which is enough for a
        // proportion.
        for (std::int32_t v = top; v < kHorizonHeight; v += 4) {
            for (std::int32_t h = 0; h < kHorizonWidth; h += 4) {
                count += IsColour(canvas.Pixel(h, v), ground) ? 1 : 0;
                ++total;
            }
        }
        // More than three fifths must match: of 1000 samples, 601 pass and 600 do not. The rest is
        // left for objects standing on the ground.
        EXPECT_GT(count, total * 3 / 5) << count << " of " << total;
    }

    // Declared before the installer that holds its address, so it is also destroyed after it.
    TSceneryLibrary library_ {std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Scenery Sets"};
    platform::ScopedInstall<TSceneryLibraryInterface> libraryInstalled_ {&library_};
};

TEST_F(SurfaceHorizonScene, ByDayTheGroundAwayFromTheObjectsTakesTheDaylightColour)
{
    for (const auto& [hours, name] : {std::pair {15.0, "morning"}, std::pair {19.0, "afternoon"}}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<SceneSkyView> view = ShowBoston(BostonHorizonScene(hours));
        image_test::SmallImage canvas(kHorizonWidth, kHorizonHeight);
        DrawScene(*view, canvas);
        WriteTestOutputPng(canvas.image, std::string("solarsystem/horizon-boston-") + name + ".png");
        const TRGBColour ground = Ground(false);
        // Starting 40 rows below the horizon clears the compass icons, which hang within 32 pixels
        // of it.
        ExpectMostlyGround(canvas, Place(*view, 180.0, kRefractionDip).v + 40, ground);
        // Ten degrees are about 142 rows, which with the dip puts the horizon near row 510; row 40
        // is far up in the sky.
        EXPECT_FALSE(IsColour(canvas.Pixel(kCentreColumn, 40), ground)) << "sky above";
    }
}

// The objects are left out, so the first ground pixel in a column is the horizon itself and not
// something standing in front of it.
TEST_F(SurfaceHorizonScene, TheGroundStartsAtTheRefractedHorizonWithTheSouthIconUnderItsPoint)
{
    const std::unique_ptr<SceneSkyView> view =
        ShowBoston(BostonHorizonScene(15.0), 3.0, kHorizonFilled, true, false);
    image_test::SmallImage canvas(kHorizonWidth, kHorizonHeight);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/horizon-boston-line.png");
    const TRGBColour ground = Ground(false);
    const LongPoint south = Place(*view, 180.0, kRefractionDip);
    EXPECT_NEAR(south.h, kCentreColumn, 1);
    const std::optional<std::int32_t> line = FirstRowOf(canvas, kCentreColumn, ground);
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR(*line, south.v, 1) << "the ground starts at the horizon";

    // The "S" hangs centred under the south point, within its 32 pixels.
    double sum = 0.0;
    std::int32_t count = 0;
    std::int32_t highest = kHorizonHeight;
    // The search is held to 80 by 80 pixels around the south point, which keeps compass icons
    // further along the horizon out of the average.
    for (std::int32_t v = south.v - 40; v < south.v + 40; ++v) {
        for (std::int32_t h = south.h - 40; h < south.h + 40; ++h) {
            if (ChannelDifference(canvas.Pixel(h, v) & 0xFFFFFF, kCompassPixel) <= kCompassTolerance) {
                sum += h;
                ++count;
                highest = std::min(highest, v);
            }
        }
    }
    // Besides proving the icon is there, this guards the division by count below.
    ASSERT_GT(count, 20) << "the S icon is drawn";
    EXPECT_NEAR(sum / count, south.h, 1.5);
    // The letter's top row must lie below the gap yet still within the icon's height under the
    // horizon.
    EXPECT_GE(highest, south.v + kCompassIconGap);
    EXPECT_LT(highest, south.v + kCompassIconSide);
}

TEST_F(SurfaceHorizonScene, AtNightTheGroundTakesTheSunDownColour)
{
    // 3:00 UT is late evening in Boston.
    SkySceneSettings scene = BostonHorizonScene(3.0);
    scene.daylight = false;
    const std::unique_ptr<SceneSkyView> view = ShowBoston(scene);
    image_test::SmallImage canvas(kHorizonWidth, kHorizonHeight);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/horizon-boston-night.png");
    ExpectMostlyGround(canvas, Place(*view, 180.0, kRefractionDip).v + 40, Ground(true));
}

TEST_F(SurfaceHorizonScene, TheOutlineIsAThreePixelLineOverTheSky)
{
    SkySceneSettings scene = BostonHorizonScene(3.0);
    scene.daylight = false;
    // Without compass and objects, line and sky are what remains, so the sky can be compared on
    // both sides of the line.
    const std::unique_ptr<SceneSkyView> view = ShowBoston(scene, 3.0, kHorizonOutline, false, false);
    image_test::SmallImage canvas(kHorizonWidth, kHorizonHeight);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/horizon-boston-outline.png");
    const TRGBColour line = Ground(true);
    for (const std::int32_t h : {200, kCentreColumn, kHorizonWidth - 200}) {
        SCOPED_TRACE(h);
        const std::optional<std::int32_t> top = FirstRowOf(canvas, h, line);
        ASSERT_TRUE(top.has_value());
        std::int32_t rows = 0;
        // Counts matching rows downwards from the first one, which gives the line's thickness in
        // this column.
        while (IsColour(canvas.Pixel(h, *top + rows), line)) {
            ++rows;
        }
        EXPECT_GE(rows, 3);
        EXPECT_LE(rows, 4);
        const std::uint32_t sky = canvas.Pixel(h, *top - 20) & 0xFFFFFF;
        // Two rows under the line, 40 further down, and 10 above the bottom edge: the last offset
        // always lands on row 710.
        for (const std::int32_t below : {rows + 2, rows + 40, kHorizonHeight - *top - 10}) {
            EXPECT_EQ(canvas.Pixel(h, *top + below) & 0xFFFFFF, sky) << below;
        }
    }
}

TEST_F(SurfaceHorizonScene, TheFlippedViewIsTheMirrorImage)
{
    // Without objects the mirror image is exact but for 1-pixel shifts; the
    // objects' pictures are resampled another way when mirrored.
    struct Case {
        bool objects;
        // Of 921600 pixels, the bare view may miss fewer than 460 and the one with objects fewer
        // than 9216.
        std::int32_t mostMismatched;
        const char* file;
    };
    const Case cases[] = {
        {false, kHorizonWidth * kHorizonHeight / 2000, "solarsystem/horizon-boston-flipped-bare.png"},
        {true, kHorizonWidth * kHorizonHeight / 100, "solarsystem/horizon-boston-flipped.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const SkySceneSettings scene = BostonHorizonScene(15.0);
        const std::unique_ptr<SceneSkyView> view = ShowBoston(scene, 3.0, kHorizonFilled, false, c.objects);
        image_test::SmallImage plain(kHorizonWidth, kHorizonHeight);
        DrawScene(*view, plain);
        // Built on the state ShowBoston has just prepared, so both images show the same ground and
        // differ in the projection.
        FlippedHorizonView flippedView(state_, scene);
        image_test::SmallImage flipped(kHorizonWidth, kHorizonHeight);
        DrawScene(flippedView, flipped);
        WriteTestOutputPng(flipped.image, c.file);

        // Each pixel of the flipped image is found within a pixel of its
        // mirror place in the plain one.
        std::int32_t mismatched = 0;
        // The outermost pixels are skipped so that the neighbour search stays inside: h = 1 with
        // dh = 1 reads column 1279, and h = 1278 with dh = -1 reads column 0.
        for (std::int32_t v = 1; v < kHorizonHeight - 1; ++v) {
            for (std::int32_t h = 1; h < kHorizonWidth - 1; ++h) {
                const std::uint32_t pixel = flipped.Pixel(h, v) & 0xFFFFFF;
                bool found = false;
                for (std::int32_t dv = -1; dv <= 1 && !found; ++dv) {
                    for (std::int32_t dh = -1; dh <= 1 && !found; ++dh) {
                        // Column 100 is looked up around column 1179. The loops end at the first
                        // neighbour that matches within 2.
                        found = ChannelDifference(pixel, plain.Pixel(kHorizonWidth - 1 - h + dh, v + dv) & 0xFFFFFF) <= 2;
                    }
                }
                mismatched += found ? 0 : 1;
            }
        }
        EXPECT_LT(mismatched, c.mostMismatched);
    }
}

TEST_F(SurfaceHorizonScene, TenKilometresUpTheHorizonSinksToTheGeometricDip)
{
    const std::unique_ptr<SceneSkyView> view = ShowBoston(BostonHorizonScene(15.0), 10000.0);
    image_test::SmallImage canvas(kHorizonWidth, kHorizonHeight);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/horizon-boston-10km.png");
    TSolarBody* earth = state_.FindBody(kEarthId);
    ASSERT_NE(earth, nullptr);
    // HorizonDip gives the sine as a 32-bit fraction; dividing and taking the arcsine yields
    // radians, negative below the level. It depends on the 10 km elevation set by ShowBoston.
    const double dip = std::asin(HorizonDip(*earth) / 2147483647.0);
    EXPECT_NEAR(dip * kDegreesPerRadian, -3.21, 0.005);
    const LongPoint south = Place(*view, 180.0, dip);
    const std::optional<std::int32_t> line = FirstRowOf(canvas, kCentreColumn, Ground(false));
    ASSERT_TRUE(line.has_value());
    // At this scale the dip is about 46 rows, against 8 for refraction, so a horizon left at the
    // low-level dip would fail clearly.
    EXPECT_NEAR(*line, south.v, 1);
}

TEST_F(SurfaceHorizonScene, LookingDownTheWholeFrameIsGround)
{
    SkySceneSettings scene = BostonHorizonScene(15.0);
    // The scale stays at 814.87, so 180 rows span under 13 degrees and the top edge is still more
    // than 50 degrees below the horizon.
    scene.gazeAltitude = -60.0;
    scene.width = 320;
    scene.height = 180;
    const std::unique_ptr<SceneSkyView> view = ShowBoston(scene, 3.0, kHorizonFilled, false);
    image_test::SmallImage canvas(scene.width, scene.height);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/horizon-boston-ground-only.png");
    std::int32_t other = 0;
    for (std::int32_t v = 0; v < scene.height; ++v) {
        for (std::int32_t h = 0; h < scene.width; ++h) {
            other += IsColour(canvas.Pixel(h, v), Ground(false)) ? 0 : 1;
        }
    }
    EXPECT_EQ(other, 0);
}

// The real display, but the scenery only records what it was asked for.
class HorizonScenerySpy : public TSolarSystemDisplay {
public:
    // Notes the two flags and paints nothing, so the test sees the request itself and not its
    // effect on pixels.
    void DrawScenery(TSolarBody&, const FixedVector3&, const FixedVector3&, bool sunDown, bool shadows,
                     const TRGBColour&) override
    {
        calls.push_back({sunDown, shadows});
    }

    std::vector<std::pair<bool, bool>> calls;
};

TEST_F(SurfaceHorizonScene, SceneryIsAskedForShadowsOnlyByDayOverAFilledGround)
{
    struct Case {
        double hours;
        std::uint8_t style;
        bool sunDown;
        bool shadows;
    };
    const Case cases[] = {
        {15.0, kHorizonFilled, false, true},
        {15.0, kHorizonSeeThrough, false, true},
        {15.0, kHorizonOutline, false, false},
        {3.0, kHorizonFilled, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        // A new spy per case starts with an empty list, so the count below covers this drawing
        // alone.
        HorizonScenerySpy spy;
        const platform::ScopedInstall<TSolarSystemDisplayInterface> installed(&spy);
        SkySceneSettings scene = BostonHorizonScene(c.hours);
        scene.width = 320;
        scene.height = 180;
        // Recomputed for the smaller width, about 203.7 pixels a radian, to keep the 90-degree
        // field.
        scene.scale = scene.width / (std::numbers::pi / 2.0);
        const std::unique_ptr<SceneSkyView> view = ShowBoston(scene, 3.0, c.style);
        image_test::SmallImage canvas(scene.width, scene.height);
        DrawScene(*view, canvas);
        // One drawing asks for scenery exactly once, in the outline style too; stopping here also
        // protects the access to calls[0].
        ASSERT_EQ(spy.calls.size(), 1U);
        EXPECT_EQ(spy.calls[0].first, c.sunDown);
        EXPECT_EQ(spy.calls[0].second, c.shadows);
        platform::Installed<TSolarSystemDisplayInterface>::Install(&display_->Get());
    }
}

TEST_F(SurfaceHorizonScene, LookingHighAboveTheHorizonNoGroundIsDrawn)
{
    SkySceneSettings scene = BostonHorizonScene(15.0);
    // Half the height is about 25 degrees at this scale, so the bottom edge still looks some 45
    // degrees above the horizon.
    scene.gazeAltitude = 70.0;
    scene.width = 320;
    scene.height = 180;
    scene.scale = scene.width / (std::numbers::pi / 2.0);
    const std::unique_ptr<SceneSkyView> view = ShowBoston(scene);
    image_test::SmallImage canvas(scene.width, scene.height);
    DrawScene(*view, canvas);
    std::int32_t ground = 0;
    for (std::int32_t v = 0; v < scene.height; ++v) {
        for (std::int32_t h = 0; h < scene.width; ++h) {
            ground += IsColour(canvas.Pixel(h, v), Ground(false)) ? 1 : 0;
        }
    }
    EXPECT_EQ(ground, 0);
}

} // namespace
