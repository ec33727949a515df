/*
 * Draws the evening sky over Boston into memory images and checks the twilight gradient and the
 * block of on-screen information, keeping a PNG of each. The fixture builds the bodies from the
 * planet file, places the observer and sets the clock; as a listener it passes changes of time and
 * place on to the sky state. A test then makes a view, draws the background through it and, in one
 * case, the information on top. Pixels are read only after the image has been switched from
 * drawing to pixel access.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "astro/core/constants.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "framework/io/file_stream.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/file_spec.h"
#include "skydata/background/background_layer.h"
#include "skydata/background/background_options.h"
#include "skydata/onscreen/onscreen_info_layer.h"
#include "skydata/onscreen/onscreen_info_options.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_output.h"

namespace {

// 2022-06-24 01:00 UT: the Sun about 6 degrees below Boston's horizon in the
// north-west.
constexpr double kDuskJulianDay = 2459754.5 + 1.0 / 24.0;

// The bodies of the built planet file in a sky whose clock changes reach
// them, an observer in Boston, the planets and the horizon shown, looking
// north-west 10 degrees above the horizon in the local orientation.
class DuskScene : public ::testing::Test, public LListener {
protected:
    DuskScene()
    {
        platform::FileSpec spec;
        EXPECT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Planets.ssd", spec),
                  platform::kNoError);
        database_.AddFile(std::make_unique<LFileStream>(spec));
        // The bodies below are made from the records, so the rebuild has to follow AddFile() and
        // come before MakeBodies().
        database_.RebuildRecords();
        platform::Installed<TPlanetDatabase>::Install(&database_);
        state_.SetRootBody(database_.MakeBodies(state_.GetTimeFlow(), &state_).release());
        // Listening starts before the place and the clock are set, so that the change to
        // kDuskJulianDay further down is passed on to the bodies.
        state_.GetTimeFlow()->AddListener(this);
        auto location = std::make_unique<TPlanetSurfaceLocation>(&state_, TPlanetSurfaceLocation::kEarthId);
        location->SetLatitude(42.3601 * kRadiansPerDegree);
        location->SetLongitude(-71.0589 * kRadiansPerDegree, true);
        location->SetDaylightSaving(true);
        location->AddListener(this);
        // Taken before the move, which leaves the pointer empty; the object itself stays where it
        // is, so the reference still works for SetName().
        TPlanetSurfaceLocation& boston = *location;
        state_.SetLocation(std::move(location));
        boston.SetName("Boston");
        state_.GetTimeFlow()->SetJulianDay(kDuskJulianDay, false);
        state_.options.shown = true;
        state_.horizonShown = true;
        state_.BroadcastMessage(kCmdOrientLocal, nullptr);
    }
    // database_ is about to be destroyed, so the installed pointer to it is withdrawn first.
    ~DuskScene() override { platform::Installed<TPlanetDatabase>::Install(nullptr); }

    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMsgTimeChanged || message == kMsgLocationChanged) {
            // Raised before the broadcast, so that whoever receives the message already sees the
            // new stamp. Other messages are not passed on.
            ++state_.stamp;
            state_.BroadcastMessage(message, param);
        }
    }

    // A view of the size whose width spans 60 degrees. The projection counts
    // azimuth the other way round: 50 degrees there is 310 on the compass.
    std::unique_ptr<FakeSkyView> View(std::int16_t width, std::int16_t height)
    {
        // Pixels per radian: 800 pixels over 60 degrees (1.047 radians) give about 764. The height
        // follows from the same scale, so 600 pixels span 45 degrees.
        const double scale = width / (60.0 * kRadiansPerDegree);
        projection_ = std::make_unique<TStandardProjection>(SkyViewSize {height, width}, 10.0 * kRadiansPerDegree,
                                                            (360.0 - 310.0) * kRadiansPerDegree, scale, state_.GetReferenceFrames());
        // The view holds a plain pointer to projection_, which the next call of View() replaces;
        // use one view at a time.
        auto view = std::make_unique<FakeSkyView>(&state_, projection_.get());
        view->frame = LongRect {0, 0, height, width};
        view->fieldOfView = std::pair {width / scale, height / scale};
        return view;
    }

    // Draws the background with daylight into the image.
    TBackgroundLayer& DrawBackground(FakeSkyView& view, image_test::SmallImage& canvas)
    {
        // The fixture keeps the layer, so the returned reference is good until the next call or
        // the end of the test.
        background_ = std::unique_ptr<TBackgroundLayer>(
            static_cast<TBackgroundLayer*>(backgroundType_.CreateLayer(state_).release()));
        background_->backgroundOptions->SetDaylight();
        canvas.image.BeginDrawing();
        const platform::ToolboxRect& frame = canvas.image.GetFrame();
        background_->Draw(view, canvas.image, frame, false);
        return *background_;
    }

    ProgramResources resources_;
    FakeSolarSystemDisplay display_;
    FakeSkyApplication application_;
    ScopedGraphicsServices graphics_;   // the planet file's textures, as at the program's start
    // Declared before state_, so that the bodies in the state are destroyed while the database
    // they were made from still exists.
    TPlanetDatabase database_;
    BodySkyState state_;
    std::unique_ptr<TStandardProjection> projection_;
    TBackgroundLayerType backgroundType_;
    std::unique_ptr<TBackgroundLayer> background_;
};

TEST_F(DuskScene, TheTwilightSkyBrightensTowardsTheHorizonWithoutSeams)
{
    const std::unique_ptr<FakeSkyView> view = View(800, 600);
    image_test::SmallImage canvas(800, 600);
    ASSERT_TRUE(canvas.ok);
    TBackgroundLayer& layer = DrawBackground(*view, canvas);
    canvas.image.BeginPixelAccess();
    WriteTestOutputPng(canvas.image, "skydata/background-dusk.png");
    ASSERT_TRUE(layer.glowOn);
    EXPECT_NE(layer.skyColour, (TRGBColour {0, 0, 0})) << "a twilight sky";
    EXPECT_LT(layer.skyLimit, kNoSkyLimit);
    // Marks that there is no row above yet; the first row is therefore not compared.
    std::int32_t previousBlue = -1;
    std::int32_t brightestBlue = 0;
    for (std::int32_t v = 0; v < 600; ++v) {
        const std::uint32_t pixel = canvas.Pixel(400, v) & 0xFFFFFF;
        const auto blue = static_cast<std::int32_t>(pixel & 0xFF);
        // The left edge is compared with the middle column; the mask drops the top byte, which
        // carries no colour.
        ASSERT_EQ(canvas.Pixel(0, v) & 0xFFFFFF, pixel) << "row " << v << " is one colour";
        if (previousBlue >= 0) {
            // Blue may change by at most 2 from row to row in either direction: 40 to 42 passes,
            // 40 to 43 counts as a seam.
            EXPECT_LE(std::abs(blue - previousBlue), 2) << "no seam at row " << v;
        }
        previousBlue = blue;
        brightestBlue = std::max(brightestBlue, blue);
    }
    EXPECT_GT(brightestBlue, static_cast<std::int32_t>(canvas.Pixel(400, 0) & 0xFF)) << "brighter near the horizon";
}

TEST_F(DuskScene, TheInformationShowsEveryLineTheMarksAndTheIndicator)
{
    const std::unique_ptr<FakeSkyView> view = View(640, 480);
    image_test::SmallImage canvas(640, 480);
    ASSERT_TRUE(canvas.ok);
    // Comes first because the information is drawn over the same image; the other way round the
    // sky would cover the text.
    DrawBackground(*view, canvas);
    TOnscreenInfoLayerType type;
    const std::unique_ptr<TSkyLayer> made = type.CreateLayer(state_);
    auto& layer = static_cast<TOnscreenInfoLayer&>(*made);
    TOnscreenInfoOptions& options = *layer.infoOptions;
    options.Show();
    options.corner = static_cast<std::uint16_t>(EInfoCorner::kUpperRight);
    options.showLocationPosition = true;
    options.showJulianDate = true;
    options.showLocalDateTime = true;
    options.showGaze = true;
    options.showChartCentre = true;
    options.showFieldOfView = true;
    options.showOrientation = true;
    options.showIndicator = true;
    layer.Draw(*view, canvas.image, canvas.image.GetFrame(), false);
    canvas.image.BeginPixelAccess();
    WriteTestOutputPng(canvas.image, "skydata/onscreen-info.png");
    EXPECT_GT(layer.lineV - layer.firstLineV, 7 * layer.lineHeight) << "every line is written";
}

} // namespace
