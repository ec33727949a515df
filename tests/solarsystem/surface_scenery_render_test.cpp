#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/reference_frames.h"
#include "astro/sky_clock.h"
#include "astro/sky_messages.h"
#include "skydata/horizon/scenery_library.h"
#include "tests/solarsystem/scenery_scene.h"
#include "tests/support/test_output.h"

// The scenery sets the program ships, on the grounds a new user visits,
// written under test-output/solarsystem/ to be looked at.

namespace {

// The drawing layer and the image may round a 16-bit colour one apart.
constexpr std::int32_t kGroundTolerance = 1;
// Ids of the shipped sets.
constexpr std::int32_t kCountrysideId = 1;
constexpr std::int32_t kSnowyRidgeId = 2;
constexpr std::int32_t kLunarHighlandsId = 3;
constexpr std::int32_t kGusevCraterId = 4;
constexpr std::int32_t kOceanId = 5;
constexpr std::int32_t kMarsId = 6;
// 2024-03-10 00:00 UT in hours after the sky scenes' midnight.
constexpr double kMarch10Hours = (2460379.5 - kSceneMidnightJulianDay) * 24.0;

std::uint32_t GroundPixelOf(const TRGBColour& colour)
{
    return (static_cast<std::uint32_t>(colour.red >> 8) << 16) |
           (static_cast<std::uint32_t>(colour.green >> 8) << 8) | static_cast<std::uint32_t>(colour.blue >> 8);
}

bool IsGround(std::uint32_t pixel, const TRGBColour& colour)
{
    return ChannelDifference(pixel & 0xFFFFFF, GroundPixelOf(colour)) <= kGroundTolerance;
}

// Where a surface observer stands and looks.
struct GroundVisit {
    std::int32_t bodyId = kEarthId;
    double latitude = 42.3601;
    double longitude = -71.0589;
    std::int32_t sceneryId = kCountrysideId;
    SkySceneSettings view;
};

// What the ground of a drawing shows below the horizon: the pixels of the
// ground colour, of the shadow colour and of everything else (the
// objects), and how far right of its object each shadow lies on average.
struct GroundCensus {
    std::int32_t ground = 0;
    std::int32_t shadows = 0;
    std::int32_t objects = 0;
    double shadowOffset = 0.0;
};

// The mean column of each shadow's pixels less the column where it meets
// its object (its top row, at the object's base), weighted by its pixels.
double MeanShadowOffset(image_test::SmallImage& canvas, std::uint32_t shadowPixel, std::int32_t width,
                        std::int32_t height)
{
    std::vector<bool> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
    const auto at = [width](std::int32_t h, std::int32_t v) {
        return static_cast<std::size_t>(v) * static_cast<std::size_t>(width) + static_cast<std::size_t>(h);
    };
    const auto isShadow = [&](std::int32_t h, std::int32_t v) {
        return h >= 0 && v >= 0 && h < width && v < height && !seen[at(h, v)] &&
               (canvas.Pixel(h, v) & 0xFFFFFF) == shadowPixel;
    };
    double sum = 0.0;
    std::int32_t total = 0;
    for (std::int32_t v = 0; v < height; ++v) {
        for (std::int32_t h = 0; h < width; ++h) {
            if (!isShadow(h, v)) {
                continue;
            }
            std::vector<LongPoint> pending {{v, h}};
            seen[at(h, v)] = true;
            std::vector<LongPoint> blob;
            while (!pending.empty()) {
                const LongPoint point = pending.back();
                pending.pop_back();
                blob.push_back(point);
                for (const LongPoint step : {LongPoint {1, 0}, LongPoint {-1, 0}, LongPoint {0, 1}, LongPoint {0, -1}}) {
                    if (isShadow(point.h + step.h, point.v + step.v)) {
                        seen[at(point.h + step.h, point.v + step.v)] = true;
                        pending.push_back({point.v + step.v, point.h + step.h});
                    }
                }
            }
            double columns = 0.0;
            double topColumns = 0.0;
            std::int32_t topCount = 0;
            for (const LongPoint& point : blob) {
                columns += point.h;
                if (point.v == v) {
                    topColumns += point.h;
                    ++topCount;
                }
            }
            sum += columns - topColumns / topCount * static_cast<double>(blob.size());
            total += static_cast<std::int32_t>(blob.size());
        }
    }
    return total > 0 ? sum / total : 0.0;
}

class SurfaceSceneryScene : public SkySceneTest {
protected:
    // Shows the view from the visit's place with its scenery set, the
    // horizon filled, its scenery and shadows on, the compass points off.
    std::unique_ptr<SceneSkyView> Visit(const GroundVisit& visit)
    {
        ShowScene(visit.view);
        if (visit.bodyId != kEarthId) {
            auto location = std::make_unique<TPlanetSurfaceLocation>(&state_, visit.bodyId);
            location->SetLatitude(visit.latitude * kRadiansPerDegree);
            location->SetLongitude(visit.longitude * kRadiansPerDegree, false);
            location->AddListener(this);
            state_.SetLocation(std::move(location));
            ++state_.stamp;
            state_.BroadcastMessage(kMsgLocationChanged, nullptr);
            state_.BroadcastMessage(kCmdOrientLocal, nullptr);
        }
        static_cast<TPlanetSurfaceLocation*>(state_.GetViewingLocation())->SetSceneryId(visit.sceneryId);
        THorizonOptions& horizon = *planets_->horizonOptions;
        horizon.shown = true;
        horizon.horizonStyle = kHorizonFilled;
        horizon.showCompass = false;
        horizon.showScenery = true;
        horizon.sceneryShadows = true;
        return std::make_unique<SceneSkyView>(state_, visit.view);
    }

    // The compass azimuth (degrees) of a body seen from the observer.
    double CompassAzimuthOf(std::int32_t bodyId)
    {
        const std::unique_ptr<SceneSkyView> view = std::make_unique<SceneSkyView>(state_, SkySceneSettings {});
        image_test::SmallImage canvas(64, 64);
        DrawScene(*view, canvas);
        const FixedVector3 local = LocalDirectionOf(bodyId);
        const double azimuth = std::atan2(static_cast<double>(local.y), static_cast<double>(local.x)) / kRadiansPerDegree;
        return std::fmod(720.0 - azimuth, 360.0);
    }

    // The direction of the body from the observer in the local frame, from
    // the positions of the last drawing.
    FixedVector3 LocalDirectionOf(std::int32_t bodyId)
    {
        const double T = state_.GetTimeFlow()->GetDynamicalCenturies();
        Vector3 observer;
        state_.GetViewingLocation()->GetPosition(observer, 1e-6);
        Vector3 body;
        state_.FindBody(bodyId)->GetHeliocentricPositionAt(body, T, state_.stamp, 1e-6);
        Vector3 towards = SubtractVectors(body, observer);
        NormalizeVector(towards);
        FixedVector3 local;
        state_.GetReferenceFrames()->ConvertBetweenFrames(kFrameEquatorOfDate, kFrameLocal, VectorToFixed(towards),
                                                          local);
        return local;
    }

    // Draws the visit, writes it and counts its ground from the top row
    // down.
    GroundCensus DrawGround(const GroundVisit& visit, const std::string& name, const TRGBColour& ground,
                            std::int32_t top)
    {
        const std::unique_ptr<SceneSkyView> view = Visit(visit);
        image_test::SmallImage canvas(visit.view.width, visit.view.height);
        DrawScene(*view, canvas);
        WriteTestOutputPng(canvas.image, "solarsystem/scenery-" + name + ".png");
        const std::uint32_t shadowPixel = canvas.image.PixelValueFromRGB(ShadowColour(visit.sceneryId)) & 0xFFFFFF;
        GroundCensus census;
        for (std::int32_t v = top; v < visit.view.height; ++v) {
            for (std::int32_t h = 0; h < visit.view.width; ++h) {
                const std::uint32_t pixel = canvas.Pixel(h, v) & 0xFFFFFF;
                if (IsGround(pixel, ground)) {
                    ++census.ground;
                } else if (pixel == shadowPixel) {
                    ++census.shadows;
                } else {
                    ++census.objects;
                }
            }
        }
        census.shadowOffset = MeanShadowOffset(canvas, shadowPixel, visit.view.width, visit.view.height);
        return census;
    }

    TRGBColour ShadowColour(std::int32_t sceneryId)
    {
        if (sceneryId == kCountrysideId) {
            return {0, 0x3333, 0};
        }
        const TRGBColour day = Set(sceneryId).daylightGroundColour;
        return {static_cast<std::uint16_t>(day.red / 2), static_cast<std::uint16_t>(day.green / 2),
                static_cast<std::uint16_t>(day.blue / 2)};
    }

    const TScenerySet& Set(std::int32_t sceneryId)
    {
        const TScenerySet* set = library_.FindSet(sceneryId);
        if (set == nullptr) {
            ADD_FAILURE() << "no shipped scenery set " << sceneryId;
            return *library_.FindSet(kCountrysideId);
        }
        return *set;
    }

    TSceneryLibrary library_ {std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Scenery Sets"};
    platform::ScopedInstall<TSceneryLibraryInterface> libraryInstalled_ {&library_};
};

// Boston looking south: the horizon lies at most at row 514; the ground
// below it.
constexpr std::int32_t kBostonGroundTop = 516;

TEST_F(SurfaceSceneryScene, BostonShadowsFallAwayFromTheMorningAndTheAfternoonSun)
{
    const TRGBColour day = Set(kCountrysideId).daylightGroundColour;
    GroundVisit visit;
    visit.view = BostonScenerySettings(15.0);
    const GroundCensus morning = DrawGround(visit, "boston-morning", day, kBostonGroundTop);
    visit.view = BostonScenerySettings(19.0);
    const GroundCensus afternoon = DrawGround(visit, "boston-afternoon", day, kBostonGroundTop);
    for (const GroundCensus& census : {morning, afternoon}) {
        EXPECT_GT(census.ground, census.objects) << "the ground away from the objects is daylight";
        EXPECT_GT(census.objects, 3000);
        EXPECT_GT(census.shadows, 300);
    }
    // The Sun stands south-east in the morning and south-west in the
    // afternoon of the view looking south.
    EXPECT_GT(morning.shadowOffset, 2.0) << "right of the objects in the morning";
    EXPECT_LT(afternoon.shadowOffset, -2.0) << "left of them in the afternoon";

    visit.view = BostonScenerySettings(3.0);
    const GroundCensus night = DrawGround(visit, "boston-night", Set(kCountrysideId).sunDownGroundColour,
                                          kBostonGroundTop);
    EXPECT_EQ(night.shadows, 0) << "no shadows with the Sun down";
    EXPECT_GT(night.ground, night.objects);
    EXPECT_GT(night.objects, 3000) << "the objects stay";
}

TEST_F(SurfaceSceneryScene, EachGroundTakesItsSetsColourWithItsOwnObjects)
{
    struct OtherGround {
        const char* name;
        std::int32_t sceneryId;
        double hourUt;
        bool sunDown;
        bool objects;
    };
    const OtherGround grounds[] = {
        {"ocean-day", kOceanId, 15.0, false, false},
        {"snowy-ridge-day", kSnowyRidgeId, 15.0, false, true},
        {"snowy-ridge-night", kSnowyRidgeId, 3.0, true, true},
    };
    for (const OtherGround& other : grounds) {
        SCOPED_TRACE(other.name);
        GroundVisit visit;
        visit.sceneryId = other.sceneryId;
        visit.view = BostonScenerySettings(other.hourUt);
        const TScenerySet& set = Set(other.sceneryId);
        const TRGBColour ground = other.sunDown ? set.sunDownGroundColour : set.daylightGroundColour;
        const GroundCensus census = DrawGround(visit, other.name, ground, kBostonGroundTop);
        EXPECT_GT(census.ground, census.objects + census.shadows);
        if (other.objects) {
            EXPECT_GT(census.objects, 3000);
        } else {
            EXPECT_EQ(census.objects + census.shadows, 0) << "the sea is bare";
        }
    }
}

TEST_F(SurfaceSceneryScene, TheLunarHighlandsLieUnderTheFullEarth)
{
    // Apollo 17's valley at the new Moon: the Earth stands full in the
    // night sky.
    GroundVisit visit;
    visit.bodyId = kMoonId;
    visit.latitude = 20.19;
    visit.longitude = 30.77;
    visit.sceneryId = kLunarHighlandsId;
    visit.view = BostonScenerySettings(0.0);
    visit.view.hoursUt = kMarch10Hours + 9.0;
    Visit(visit);
    visit.view.gazeAzimuth = CompassAzimuthOf(kEarthId);
    visit.view.gazeAltitude = 25.0;
    visit.view.scale = visit.view.width / (2.0 * std::numbers::pi / 3.0);
    const TScenerySet& set = Set(kLunarHighlandsId);
    const GroundCensus census = DrawGround(visit, "moon-apollo17", set.sunDownGroundColour, 630);
    EXPECT_GT(census.ground, census.objects);
    EXPECT_GT(census.objects, 1500) << "boulders";
    EXPECT_EQ(census.shadows, 0) << "the Sun is down";
    const std::optional<TBodyDrawItem> earth = ItemOf(kEarthId);
    ASSERT_TRUE(earth.has_value());
    EXPECT_LT(earth->screenY, visit.view.height / 4) << "the Earth near the top";
    EXPECT_NEAR(earth->screenX, visit.view.width / 2, 4);
}

TEST_F(SurfaceSceneryScene, GusevCraterByDay)
{
    // The hour of 2024-03-15 when the Sun stands highest over Gusev.
    GroundVisit visit;
    visit.bodyId = kMarsId;
    visit.latitude = -14.57;
    visit.longitude = 175.47;
    visit.sceneryId = kGusevCraterId;
    double bestHour = 0.0;
    double bestHeight = -2.0;
    for (double hour = 0.0; hour < 25.0; hour += 1.0) {
        visit.view = BostonScenerySettings(hour);
        Visit(visit);
        CompassAzimuthOf(kSunId);
        const double height = LocalDirectionOf(kSunId).z / 2147483647.0;
        if (height > bestHeight) {
            bestHeight = height;
            bestHour = hour;
        }
    }
    ASSERT_GT(bestHeight, 0.5) << "the Sun stands high at " << bestHour;
    visit.view = BostonScenerySettings(bestHour);
    Visit(visit);
    // Looking across the Sun's path, so that the shadows fall sideways.
    visit.view.gazeAzimuth = std::fmod(CompassAzimuthOf(kSunId) + 90.0, 360.0);
    const TScenerySet& set = Set(kGusevCraterId);
    const GroundCensus census = DrawGround(visit, "mars-gusev", set.daylightGroundColour, kBostonGroundTop);
    EXPECT_GT(census.ground, census.objects);
    EXPECT_GT(census.objects, 1500) << "rocks";
    EXPECT_GT(census.shadows, 100);
}

} // namespace
