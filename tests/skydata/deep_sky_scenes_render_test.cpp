#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/space_location.h"
#include "skydata/background/background_options.h"
#include "skydata/guides/guide_options.h"
#include "skydata/guides/guides_layer.h"
#include "skydata/messier/messier_layer_type.h"
#include "skydata/messier/messier_object.h"
#include "skydata/messier/messier_options.h"
#include "skydata/milkyway/milky_way_layer_type.h"
#include "skydata/milkyway/milky_way_options.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"
#include "tests/skydata/built_sky_scene.h"

// The scenes of the built data a new user meets first, each a 1920 x 1080
// PNG under test-output/skydata/ to be looked at, with a few checks that a
// broken scene fails: stars under the photographs, the band and the clouds
// filled, the guides' lines, numbers and markers, labels beside their
// objects.

namespace {

// 2022-06-24 04:00 UT: midnight in Boston.
constexpr double kBostonSceneMidnight = 2459754.5 + 4.0 / 24.0;
// 2026-12-15 22:30 UT: a December night at the home place (0 N 0 E), with
// both Magellanic Clouds and the band through Puppis above the southern
// horizon.
constexpr double kHomeDecemberNight = 2461390.4375;

class DeepSkyScenes : public BuiltSkyScene {
protected:
    // The background and the stars as a new user has them, star sprites
    // drawn smoothly.
    DeepSkyScenes()
    {
        Show<TBackgroundOptions>(kBackgroundLayerId);
        Show<TStarOptions>(kStarLayerId);
        dynamic_cast<TStarLayerType&>(*state_.FindLayerEntry(kStarLayerId)->layerType).antialiased = true;
    }

    TMessierOptions& ShowMessier()
    {
        TMessierOptions& set = Show<TMessierOptions>(kMessierLayerId);
        set.labelsShown = true;
        set.symbols = true;
        return set;
    }

    // Where Messier object n lands in the view.
    LongPoint MessierPoint(std::int32_t number)
    {
        auto& type = dynamic_cast<TMessierLayerType&>(*state_.FindLayerEntry(kMessierLayerId)->layerType);
        LongPoint point {-1, -1};
        EXPECT_TRUE(projection_->SkyToScreenLong(kFrameEquatorJ2000, type.Object(number).centre, point)) << number;
        return point;
    }

    TGuideOptions& ShowGuide(std::int32_t layerId, EGuideSpacing spacing)
    {
        TGuideOptions& set = Show<TGuideOptions>(layerId);
        set.grid = true;
        set.numbers = true;
        set.spacing = spacing;
        return set;
    }
};

TEST_F(DeepSkyScenes, SagittariusAlongTheMilkyWayWithItsMessierObjectsAndTheEquatorialGrid)
{
    const TMilkyWayOptions& band = Show<TMilkyWayOptions>(kMilkyWayLayerId);
    const TMessierOptions& messier = ShowMessier();
    const TGuideOptions& grid = ShowGuide(TEquatorialGuideOptions::kLayerId, kGuideSpacingMedium);
    LookAtSky(18.0, -25.0, 100.0);
    DrawScene("scene-sagittarius");

    const std::uint32_t fill = PixelValue(band.fillColour);
    EXPECT_GT(PixelsNear(PointOf(17.76, -28.94), 10, fill), 100) << "the band at the galactic centre";
    EXPECT_EQ(PixelsNear(PointOf(14.0, 40.0), 10, fill), 0) << "no band far from it";
    for (const std::int32_t labelled : {6, 7, 8, 16, 17, 20, 21, 22, 23, 24, 25}) {
        EXPECT_GT(PixelsNear(MessierPoint(labelled), 30, PixelValue(messier.colour)), 10) << "M" << labelled;
    }
    // The crossing of 18h and -20 degrees with its numbers.
    EXPECT_GT(PixelsNear(PointOf(18.0, -20.0), 20, PixelValue(grid.gridColour)), 60) << "the grid";
}

TEST_F(DeepSkyScenes, TheOrionNebulaPhotographOnItsStarsBesideTheOutlineOfM43)
{
    const TMessierOptions& messier = ShowMessier();
    // 3 degrees high: across the whole width the photograph would be
    // larger than the 3000 pixels up to which photographs are drawn.
    LookAtSky(5.0 + 35.3 / 60.0, -5.4, 3.0 * kSceneWidth / kSceneHeight);
    DrawScene("scene-m42");

    EXPECT_GT(PixelsNear(MessierPoint(42), 60, kAnyColour), 8000) << "the photograph fills M42's middle";
    EXPECT_GT(PixelsNear(MessierPoint(43), 60, PixelValue(messier.outlineColour)), 20) << "M43's outline";
    EXPECT_LT(PixelsNear(MessierPoint(43), 30, PixelValue(messier.fillColour)), 10)
        << "M43's fill leaves the photograph below it whole";
}

// M32 and M110 have no photograph and lie on M31's: their outlines are
// drawn over it, their fills under it.
TEST_F(DeepSkyScenes, TheAndromedaGalaxyPhotographUnderTheOutlinesOfM32AndM110)
{
    const TMessierOptions& messier = ShowMessier();
    LookAtSky(0.0 + 42.0 / 60.0, 41.2, 6.0 * kSceneWidth / kSceneHeight);
    DrawScene("scene-m31");

    EXPECT_GT(PixelsNear(MessierPoint(31), 60, kAnyColour), 8000) << "the photograph fills M31's middle";
    for (const std::int32_t companion : {32, 110}) {
        EXPECT_GT(PixelsNear(MessierPoint(companion), 60, PixelValue(messier.outlineColour)), 20) << "M" << companion;
        EXPECT_LT(PixelsNear(MessierPoint(companion), 10, PixelValue(messier.fillColour)), 10) << "M" << companion;
    }
}

// At 20 degrees the galaxies without a photograph are under 22 pixels
// across and show the generic picture; closer in, Markarian's chain shows
// their outlines.
TEST_F(DeepSkyScenes, TheVirgoClusterWithGalaxyPhotographsAndTheOutlinesOfTheUnphotographed)
{
    const TMessierOptions& messier = ShowMessier();
    LookAtSky(12.0 + 27.0 / 60.0, 12.7, 20.0);
    DrawScene("scene-virgo");
    for (const std::int32_t photographed : {49, 58, 60, 88, 90}) {
        EXPECT_GT(PixelsNear(MessierPoint(photographed), 8, kAnyColour), 40) << "M" << photographed;
    }
    for (const std::int32_t generic : {84, 86, 87}) {
        EXPECT_GT(PixelsNear(MessierPoint(generic), 4, kAnyColour), 20) << "M" << generic;
    }

    LookAtSky(12.0 + 28.0 / 60.0, 12.8, 5.0);
    DrawScene("scene-virgo-markarian");
    for (const std::int32_t outlined : {84, 86, 87}) {
        EXPECT_GT(PixelsNear(MessierPoint(outlined), 40, PixelValue(messier.outlineColour)), 30) << "M" << outlined;
    }
}

// The clouds are painted as the Milky Way's own faint light.
TEST_F(DeepSkyScenes, TheSouthCelestialPoleWithTheMagellanicCloudsAndThePoleMarker)
{
    const TMilkyWayOptions& clouds = Show<TMilkyWayOptions>(kMilkyWayLayerId);
    TGuideOptions& guide = ShowGuide(TEquatorialGuideOptions::kLayerId, kGuideSpacingMedium);
    guide.poles = true;
    // The clouds to the left and right of the pole.
    LookAtSky(9.0, -89.0, 60.0);
    DrawScene("scene-south-pole");

    const std::uint32_t fill = PixelValue(clouds.fillColour);
    EXPECT_GT(PixelsNear(PointOf(5.0 + 23.6 / 60.0, -69.75), 6, fill), 40) << "the Large Magellanic Cloud";
    EXPECT_GT(PixelsNear(PointOf(52.7 / 60.0, -72.83), 3, fill), 10) << "the Small Magellanic Cloud";
    EXPECT_GT(PixelsNear(PointOf(0.0, -90.0), 4, PixelValue(kPoleMarkerColour)), 6) << "the pole's cross";
}

// The first window's sky at the home place, looking south: the clouds are
// painted in the band's own colour, not brighter than it.
TEST_F(DeepSkyScenes, TheHomePlacesSouthernSkyOnADecemberNightWithTheCloudsAsFaintAsTheBand)
{
    const TMilkyWayOptions& band = Show<TMilkyWayOptions>(kMilkyWayLayerId);
    StandOnEarth(0.0, 0.0, kHomeDecemberNight, 25.0, 180.0, 100.0);
    DrawScene("scene-home-south-december");

    const std::uint32_t fill = PixelValue(band.fillColour);
    EXPECT_GT(PixelsNear(PointOf(5.0 + 23.6 / 60.0, -69.75), 6, fill), 40) << "the Large Magellanic Cloud";
    EXPECT_GT(PixelsNear(PointOf(52.7 / 60.0, -72.83), 3, fill), 10) << "the Small Magellanic Cloud";
    EXPECT_GT(PixelsNear(PointOf(7.75, -30.0), 10, fill), 100) << "the band in Puppis";
}

TEST_F(DeepSkyScenes, BostonAtNightUnderTheFineLocalGridWithTheHorizonAndTheZenith)
{
    Show<TMilkyWayOptions>(kMilkyWayLayerId);
    TGuideOptions& guide = ShowGuide(TLocalGuideOptions::kLayerId, kGuideSpacingFine);
    guide.equator = true;
    guide.poles = true;
    StandOnEarth(42.3601, -71.0589, kBostonSceneMidnight, 46.0, 180.0, 195.0);
    DrawScene("guides-local-boston");

    LongPoint zenith;
    ASSERT_TRUE(projection_->SkyToScreenLong(kFrameLocal, FixedVector3 {0, 0, kFract31One}, zenith));
    EXPECT_GT(PixelsNear(zenith, 4, PixelValue(kPoleMarkerColour)), 6) << "the zenith's cross";
    // The horizon in the emphasis colour at the compass point below the
    // middle of the view.
    int horizon = 0;
    for (const FixedVector3& way : {FixedVector3 {kFract31One, 0, 0}, FixedVector3 {kFract31MinusOne, 0, 0},
                                    FixedVector3 {0, kFract31One, 0}, FixedVector3 {0, kFract31MinusOne, 0}}) {
        LongPoint point;
        if (projection_->SkyToScreenLong(kFrameLocal, way, point) && point.v >= 0 && point.v < kSceneHeight &&
            point.h >= 0 && point.h < kSceneWidth) {
            horizon += PixelsNear(point, 6, PixelValue(guide.emphasisColour), 2);
        }
    }
    EXPECT_GT(horizon, 6) << "the horizon";
}

// The observer 2 au above the ecliptic and as far from the Sun, looking at
// a point of the plane a little nearer than the Sun, so that the whole
// plane is in view: its nearer lines are brighter than the farther ones.
TEST_F(DeepSkyScenes, TheEclipticPlaneSeenFromAboveFadesWithDistance)
{
    TGuideOptions& guide = Show<TGuideOptions>(TEclipticGuideOptions::kLayerId);
    guide.grid = false;
    guide.equator = false;
    guide.meridian = false;
    guide.poles = false;
    guide.plane = true;
    static_cast<TSpaceLocation&>(*state_.GetViewingLocation()).SetPositionFromEcliptic({-2.0, 0.0, 2.0});
    LookAtSky(1.759, -45.7, 100.0);
    DrawScene("guides-ecliptic-plane");

    // The plane spans 0.4 of the observer's 0.5 distance, seen along
    // (1, 0, -1).
    const auto planePoint = [this](double x, double y) {
        const double offset = 0.5 * std::numbers::sqrt2 / 2.0;
        Vector3 towards {x + offset, y, -offset};
        SetVectorLength(towards, 1.0);
        LongPoint point;
        EXPECT_TRUE(projection_->SkyToScreenLong(kFrameEclipticOfDate, VectorToFixed(towards), point));
        return point;
    };
    const auto brightest = [this](LongPoint at) {
        std::uint32_t most = 0;
        for (std::int32_t dv = -2; dv <= 2; ++dv) {
            for (std::int32_t dh = -2; dh <= 2; ++dh) {
                const std::uint32_t pixel = canvas_.Pixel(at.h + dh, at.v + dv);
                most = std::max({most, pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF});
            }
        }
        return most;
    };
    const std::uint32_t nearLine = brightest(planePoint(-0.2, 0.1));
    EXPECT_GT(nearLine, 0x40U);
    EXPECT_GT(nearLine, brightest(planePoint(0.2, 0.2 / 7.0 * 5.0))) << "farther lines are darker";
}

} // namespace
