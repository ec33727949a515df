/*
 * Draws the local guides in a full scene, with planets loaded from the built data file and an
 * observer in Boston at a fixed time. The fixture goes from database to bodies, location, time and
 * orientation, and then builds the projection and view from that state. The test draws the layer
 * into a black image, projects known local directions to the screen and looks for the expected
 * colours there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/frame_codes.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "framework/io/file_stream.h"
#include "graphics/clipped_pen.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/draw_device.h"
#include "platform/file_spec.h"
#include "skydata/guides/guide_options.h"
#include "skydata/guides/guides_layer.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/program_resources.h"

namespace {

// 2022-06-24 04:00 UT: midnight in Boston.
constexpr double kBostonMidnight = 2459754.5 + 4.0 / 24.0;
constexpr std::int16_t kSceneSide = 800;

// The local guides of an observer in Boston at night, looking south half
// way up the sky in the local orientation, the zenith and the horizon both
// in view.
class LocalGuidesScene : public ::testing::Test {
protected:
    LocalGuidesScene()
    {
        // Failures here use EXPECT, because the ASSERT macros return from the function and cannot
        // be used in a constructor.
        platform::FileSpec spec;
        EXPECT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Planets.ssd", spec),
                  platform::kNoError);
        database_.AddFile(std::make_unique<LFileStream>(spec));
        database_.RebuildRecords();
        platform::Installed<TPlanetDatabase>::Install(&database_);
        state_.SetRootBody(database_.MakeBodies(state_.GetTimeFlow(), &state_).release());
        auto location = std::make_unique<TPlanetSurfaceLocation>(&state_, TPlanetSurfaceLocation::kEarthId);
        location->SetLatitude(42.3601 * kRadiansPerDegree);
        location->SetLongitude(-71.0589 * kRadiansPerDegree, true);
        state_.SetLocation(std::move(location));
        state_.GetTimeFlow()->SetJulianDay(kBostonMidnight, false);
        state_.BroadcastMessage(kCmdOrientLocal, nullptr);

        // A view whose side spans about 110 degrees.
        const double halfAngle = 55.0 * kRadiansPerDegree;
        // Solves for the scale that puts a direction 55 degrees off centre at the image's edge:
        // 400 / (0.819 * 1.213) gives about 402.5.
        const double scale = (kSceneSide / 2.0) / (std::sin(halfAngle) * (1.5 - 0.5 * std::cos(halfAngle)));
        // The centre is 45 degrees up, towards azimuth 180. With 55 degrees to each side the view
        // reaches from about 10 degrees below the horizon to 10 degrees past the zenith.
        projection_ = std::make_unique<TStandardProjection>(SkyViewSize {kSceneSide, kSceneSide}, 45.0 * kRadiansPerDegree,
                                                            180.0 * kRadiansPerDegree, scale, state_.GetReferenceFrames());
        view_ = std::make_unique<FakeSkyView>(&state_, projection_.get());
        view_->frame = LongRect {0, 0, kSceneSide, kSceneSide};
        gSkyPen.SetClipRect({0, 0, kSceneSide, kSceneSide});
    }
    // The installed pointer refers to a member. This body runs before the members are destroyed,
    // so the pointer is gone before the database is.
    ~LocalGuidesScene() override { platform::Installed<TPlanetDatabase>::Install(nullptr); }

    ProgramResources resources_;
    ScopedGraphicsServices graphics_;   // the planet file's textures, as at the program's start
    TPlanetDatabase database_;
    FakeSolarSystemDisplay display_;
    FakeSkyApplication application_;
    BodySkyState state_;
    std::unique_ptr<TStandardProjection> projection_;
    std::unique_ptr<FakeSkyView> view_;
};

TEST_F(LocalGuidesScene, TheFineLocalGridShowsTheHorizonAndTheZenith)
{
    const std::unique_ptr<TSkyLayerType> type = MakeLocalGuidesLayerType();
    const std::unique_ptr<TSkyLayer> made = type->CreateLayer(state_);
    auto& layer = static_cast<TGuidesLayer&>(*made);
    TGuideOptions& set = layer.Guide();
    set.SetDefaults();
    set.Show();
    set.numbers = true;
    set.equator = true;
    set.poles = true;
    set.emphasisColour = {0xFFFF, 0xFFFF, 0};
    set.DeriveChartColours();
    ASSERT_TRUE(layer.IsShown(false));

    image_test::SmallImage canvas(kSceneSide, kSceneSide);
    ASSERT_TRUE(canvas.ok);
    canvas.Begin();
    canvas.image.GetDevice()->FillRectangle({0, 0, kSceneSide, kSceneSide}, platform::DeviceBrush::Solid(0));
    layer.Draw(*view_, canvas.image, {0, 0, kSceneSide, kSceneSide}, false);

    LongPoint zenith;
    ASSERT_TRUE(projection_->SkyToScreenLong(kFrameLocal, FixedVector3 {0, 0, kFract31One}, zenith));
    ASSERT_TRUE(zenith.v > 10 && zenith.v < kSceneSide - 10);
    // The cross is expected in red although the emphasis colour is yellow, so the yellow searched
    // for below cannot come from it.
    EXPECT_EQ(canvas.Pixel(zenith.h - 3, zenith.v) & 0xFFFFFF, 0xFF0000U) << "the zenith's cross";

    // The horizon point below the middle of the view, in the emphasis colour.
    bool yellow = false;
    int inView = 0;
    // The four compass points of the horizon: the positive and negative first and second axes of
    // the local frame, with a height of zero.
    for (const FixedVector3& way : {FixedVector3 {kFract31One, 0, 0}, FixedVector3 {kFract31MinusOne, 0, 0},
                                    FixedVector3 {0, kFract31One, 0}, FixedVector3 {0, kFract31MinusOne, 0}}) {
        LongPoint point;
        // The projection comes first because it fills the point that the other tests read. The
        // margins keep the search inside the image: at the limit of 793 across, 793 + 6 = 799 is
        // the last column.
        if (!projection_->SkyToScreenLong(kFrameLocal, way, point) || point.v < 3 || point.v > kSceneSide - 3 ||
            point.h < 7 || point.h > kSceneSide - 7) {
            continue;
        }
        ++inView;
        for (std::int32_t dv = -2; dv <= 2; ++dv) {
            for (std::int32_t dh = -6; dh <= 6; ++dh) {
                yellow = yellow || (canvas.Pixel(point.h + dh, point.v + dv) & 0xFFFFFF) == 0xFFFF00U;
            }
        }
    }
    // Without this count, a view with no compass point in it would fail only as a missing horizon
    // colour, which would hide the real cause.
    EXPECT_EQ(inView, 1) << "one compass point below the middle";
    EXPECT_TRUE(yellow) << "the horizon";
}

} // namespace
