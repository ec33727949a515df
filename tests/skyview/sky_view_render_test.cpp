#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "astro/core/fixed_vector.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "bench/sky_view_scene.h"
#include "bench/sky_view_window.h"
#include "platform/host_window.h"
#include "platform/pictures.h"
#include "platform/qt/host_window_qt.h"
#include "platform/regions.h"
#include "platform/screen_metrics.h"
#include "platform/worker_pool.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/skyview/sky_fixture.h"

namespace {

constexpr std::int16_t kRenderSouthWidth = 1920;
constexpr std::int16_t kRenderSouthHeight = 1080;
// The close-ups' windows: half the size, enough for a disc and its moons.
constexpr std::int16_t kRenderCloseUpWidth = 960;
constexpr std::int16_t kRenderCloseUpHeight = 540;
// The fast drawing with the marker and the feet.
constexpr std::int16_t kRenderMarksWidth = 1200;
constexpr std::int16_t kRenderMarksHeight = 720;
// Picture 3000: boots on the ground.
constexpr std::int16_t kRenderGroundPicture = 3000;
// A pixel whose three channels add up to more than this is bright.
constexpr int kRenderBrightSum = 450;
// Pixels of a dark night sky add up to at most this on average.
constexpr int kRenderDarkAverage = 60;

int RenderChannelSum(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

struct RenderFigures {
    double averageSum = 0.0;
    double averageRed = 0.0;
    double averageGreen = 0.0;
    double averageBlue = 0.0;
    int bright = 0;
    int pixels = 0;
};

// The averages and the bright pixels of a rectangle of the image, clipped
// to it.
RenderFigures RenderFiguresOf(const QImage& image, int left, int top, int right, int bottom)
{
    RenderFigures figures;
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    for (int v = std::max(top, 0); v < std::min(bottom, image.height()); ++v) {
        for (int h = std::max(left, 0); h < std::min(right, image.width()); ++h) {
            const QRgb pixel = image.pixel(h, v);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            figures.bright += RenderChannelSum(pixel) > kRenderBrightSum ? 1 : 0;
            ++figures.pixels;
        }
    }
    if (figures.pixels > 0) {
        figures.averageRed = red / figures.pixels;
        figures.averageGreen = green / figures.pixels;
        figures.averageBlue = blue / figures.pixels;
        figures.averageSum = figures.averageRed + figures.averageGreen + figures.averageBlue;
    }
    return figures;
}

RenderFigures RenderFiguresAround(const QImage& image, Point16 point, int radius)
{
    return RenderFiguresOf(image, point.h - radius, point.v - radius, point.h + radius + 1, point.v + radius + 1);
}

// Whether the window's paint cycle left anything to draw again.
bool RenderWindowLeftInvalid(const SkyViewSceneWindow& window)
{
    const platform::RegionOwner invalid(platform::NewRegion());
    window.Window().GetHostWindow()->CopyInvalidRegion(invalid.Get());
    return !platform::IsRegionEmpty(invalid.Get());
}

// A real sky state of the built data folder with the application's
// drawing services, shown in a window through a real sky view; each test
// draws its scenes once and writes what the window shows under
// test-output/skyview/.
class SkyViewRender : public SkyFixture {
protected:
    // The offscreen display's screen is smaller than the windows drawn
    // here, which would be cut to it.
    SkyViewRender()
    {
        application_.fullSkyZoom = true;
        platform::SetAvailableScreenAreaForTesting(kSceneScreenArea);
    }
    ~SkyViewRender() override { platform::SetAvailableScreenAreaForTesting(std::nullopt); }

    static void SetUpTestSuite()
    {
        SkyFixture::SetUpTestSuite();
        AddViewLayerTypes(BuiltSkyData::Get().Types());
    }

    // The state with the scene put into it, in a shown window of that size
    // that has not drawn yet: each scene is drawn once.
    std::unique_ptr<SkyViewSceneWindow> ShowScene(const SkyViewScene& scene, std::int16_t width, std::int16_t height)
    {
        PutSceneIntoSky(*state_, scene);
        auto window = std::make_unique<SkyViewSceneWindow>(*state_, scene, width, height, "Sky");
        EXPECT_TRUE(window->IsOpen());
        window->Window().Show();
        return window;
    }

    // What the window shows, written as a PNG.
    static QImage Capture(const SkyViewSceneWindow& window, const std::string& name)
    {
        QImage image = platform::BackingImageOf(*window.Window().GetHostWindow()).copy();
        image.reinterpretAsFormat(QImage::Format_RGB32);
        const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skyview" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;
        return image;
    }

    // Where the named body stands in the view; fails the test when it is
    // not in the frame.
    Point16 BodyPoint(SkyViewSceneWindow& window, const char* name)
    {
        TSolarBodySelection body(*state_->FindBodyByName(name));
        Point16 point {};
        EXPECT_TRUE(body.ProjectToView(window.SkyView(), point)) << name;
        SDimension16 size {};
        window.SkyView().GetFrameSize(size);
        EXPECT_TRUE(point.h >= 0 && point.h < size.width && point.v >= 0 && point.v < size.height) << name;
        return point;
    }

    // Centres the named body at once at the field of view (degrees).
    void CentreBody(SkyViewSceneWindow& window, const char* name, double fieldDegrees)
    {
        window.SkyView().SetFieldOfView(fieldDegrees * kRadiansPerDegree);
        TSolarBodySelection body(*state_->FindBodyByName(name));
        window.SkyView().BringObjectIntoView(body, true, false, false);
    }

    SkyViewSceneServices services_;
    std::unique_ptr<TSkyState> state_ = MakeState();
};

TEST_F(SkyViewRender, TheSouthernWinterSkyShowsOrionTaurusAndJupiterFlippedAndAsAChart)
{
    const std::unique_ptr<SkyViewSceneWindow> window =
        ShowScene(WinterSouthScene(), kRenderSouthWidth, kRenderSouthHeight);
    window->Redraw();
    const QImage south = Capture(*window, "south.png");
    ASSERT_EQ(south.width(), kRenderSouthWidth);
    ASSERT_EQ(south.height(), kRenderSouthHeight);
    EXPECT_LT(RenderFiguresOf(south, 0, 0, kRenderSouthWidth, 8).averageSum, kRenderDarkAverage)
        << "a dark sky at the top";
    EXPECT_GT(RenderFiguresOf(south, 0, 0, kRenderSouthWidth, kRenderSouthHeight).bright, 1000)
        << "many bright star pixels";
    const Point16 jupiter = BodyPoint(*window, "Jupiter");
    EXPECT_GT(RenderFiguresAround(south, jupiter, 2).bright, 4)
        << "Jupiter shines at " << jupiter.h << ", " << jupiter.v;

    window->SkyView().SetFlipMode(kCmdFlipBoth);
    window->Redraw();
    const QImage flipped = Capture(*window, "flipped.png");
    const Point16 flippedJupiter = BodyPoint(*window, "Jupiter");
    EXPECT_NEAR(flippedJupiter.h, kRenderSouthWidth - 1 - jupiter.h, 3) << "turned left for right";
    // The projection's centre row is not the middle: only near the bottom.
    EXPECT_GT(flippedJupiter.v, kRenderSouthHeight - 1 - 2 * jupiter.v - 20) << "and upside down";
    EXPECT_GT(RenderFiguresAround(flipped, flippedJupiter, 2).bright, 4);
    EXPECT_LT(RenderFiguresOf(flipped, 0, kRenderSouthHeight - 8, kRenderSouthWidth, kRenderSouthHeight).averageSum,
              kRenderDarkAverage)
        << "the dark zenith side at the bottom";

    window->SkyView().SetFlipMode(kCmdFlipNone);
    state_->GetSkyOptions().chartView = true;
    window->Redraw();
    const QImage chart = Capture(*window, "chart.png");
    const RenderFigures whole = RenderFiguresOf(chart, 0, 0, kRenderSouthWidth, kRenderSouthHeight);
    EXPECT_GT(whole.averageSum, 3 * 200) << "white ground";
    EXPECT_LT(RenderChannelSum(chart.pixel(jupiter.h, jupiter.v)), 3 * 128) << "a dark Jupiter";
}

TEST_F(SkyViewRender, JupiterAtAFifthOfADegreeShowsItsDiscAndMoons)
{
    const std::unique_ptr<SkyViewSceneWindow> window =
        ShowScene(WinterSouthScene(), kRenderCloseUpWidth, kRenderCloseUpHeight);
    CentreBody(*window, "Jupiter", 0.2);
    window->Redraw();
    const QImage image = Capture(*window, "jupiter.png");
    const Point16 centre {kRenderCloseUpHeight / 2, kRenderCloseUpWidth / 2};
    // Jupiter is about 45 arc seconds across: some 60 pixels here.
    const RenderFigures disc = RenderFiguresAround(image, centre, 20);
    EXPECT_GT(disc.averageSum, 3 * 80) << "a lit disc at the centre";
    EXPECT_LT(RenderFiguresOf(image, 0, 0, kRenderCloseUpWidth, 10).averageSum, kRenderDarkAverage)
        << "black sky around it";
    const RenderFigures outside = RenderFiguresOf(image, 0, centre.v - 15, centre.h - 60, centre.v + 15);
    const RenderFigures otherSide =
        RenderFiguresOf(image, centre.h + 60, centre.v - 15, kRenderCloseUpWidth, centre.v + 15);
    EXPECT_GT(outside.bright + otherSide.bright, 0) << "a moon beside the disc";
}

TEST_F(SkyViewRender, TheMoonAtOneDegreeShowsItsPhase)
{
    const std::unique_ptr<SkyViewSceneWindow> window =
        ShowScene(WinterSouthScene(), kRenderCloseUpWidth, kRenderCloseUpHeight);
    CentreBody(*window, "Moon", 1.0);
    window->Redraw();
    const QImage image = Capture(*window, "moon.png");
    // Two days after full: the disc (about 500 pixels across) nearly all
    // lit, its edge on one side in shadow.
    const Point16 centre {kRenderCloseUpHeight / 2, kRenderCloseUpWidth / 2};
    EXPECT_GT(RenderFiguresAround(image, centre, 40).averageSum, 3 * 90) << "lit at the centre";
    const RenderFigures left = RenderFiguresOf(image, centre.h - 245, centre.v - 20, centre.h - 225, centre.v + 20);
    const RenderFigures right = RenderFiguresOf(image, centre.h + 225, centre.v - 20, centre.h + 245, centre.v + 20);
    EXPECT_GT(std::abs(left.averageSum - right.averageSum), 3 * 20) << "one limb darker than the other";
}

TEST_F(SkyViewRender, TheDaylitSkyIsBlueAboveTheSun)
{
    const SkyViewScene scene = WinterDaylightScene();
    const std::unique_ptr<SkyViewSceneWindow> window = ShowScene(scene, kRenderCloseUpWidth, kRenderCloseUpHeight);
    window->Redraw();
    const QImage image = Capture(*window, "daylight.png");
    const RenderFigures top = RenderFiguresOf(image, 0, 0, kRenderCloseUpWidth, 20);
    EXPECT_GT(top.averageBlue, top.averageRed + 30) << "blue above";
    EXPECT_GT(top.averageBlue, 100);
    const Point16 sun = BodyPoint(*window, "Sun");
    EXPECT_GT(RenderFiguresAround(image, sun, 3).averageSum, 3 * 230) << "the Sun at " << sun.h << ", " << sun.v;
}

// A view locked on a body turns to it before each drawing. A drawing that
// leaves the gaze where it was asks for no other (a locked view would
// otherwise draw itself over and over); when its stopped clock is set to
// another time, as a dropped time sets it, the paint draws the body at the
// centre and asks for one more drawing of the whole view, which settles.
TEST_F(SkyViewRender, AViewLockedOnABodyFollowsItsTimeAndSettles)
{
    const SkyViewScene scene = WinterSouthScene();
    const std::unique_ptr<SkyViewSceneWindow> window = ShowScene(scene, kRenderCloseUpWidth, kRenderCloseUpHeight);
    TSkyView& view = window->SkyView();
    view.SetFieldOfView(0.2 * kRadiansPerDegree);
    view.SetSelection(std::make_unique<TSolarBodySelection>(*state_->FindBodyByName("Jupiter")), false, false);
    const Point16 centre {kRenderCloseUpHeight / 2, kRenderCloseUpWidth / 2};
    window->Redraw();
    EXPECT_FALSE(RenderWindowLeftInvalid(*window)) << "a locked view asked to be drawn again";
    EXPECT_GT(RenderFiguresAround(Capture(*window, "locked.png"), centre, 20).averageSum, 3 * 80)
        << "Jupiter's disc at the centre";

    // Two hours on: the sky turns some thirty degrees past the old gaze.
    state_->GetTimeFlow()->SetJulianDay(scene.julianDay + 1.0 / 12.0, false);
    window->Window().UpdatePort();
    EXPECT_GT(RenderFiguresAround(Capture(*window, "locked-time-changed.png"), centre, 20).averageSum, 3 * 80)
        << "Jupiter's disc at the centre at the new time";
    EXPECT_TRUE(RenderWindowLeftInvalid(*window)) << "the moved gaze asks for the whole view again";
    window->Window().UpdatePort();
    EXPECT_FALSE(RenderWindowLeftInvalid(*window)) << "the drawing at the new gaze settles";
    EXPECT_GT(RenderFiguresAround(Capture(*window, "locked-settled.png"), centre, 20).averageSum, 3 * 80);
}

// The stars read the daylit sky's limit as their drawing starts on the
// drawing threads, before the background is drawn: the first drawing of a
// daylit sky with four threads shows what it shows with one.
TEST_F(SkyViewRender, TheDaylitSkysFirstDrawingIsTheSameWithOneThreadAndWithFour)
{
    const SkyViewScene scene = WinterDaylightScene();
    QImage images[2];
    for (const int threads : {1, 4}) {
        platform::SetDrawingThreads(threads);
        state_ = MakeState();
        const std::unique_ptr<SkyViewSceneWindow> window = ShowScene(scene, kRenderCloseUpWidth, kRenderCloseUpHeight);
        window->Redraw();
        images[threads == 1 ? 0 : 1] = Capture(*window, "daylight-" + std::to_string(threads) + "-threads.png");
    }
    platform::SetDrawingThreads(platform::DefaultDrawingThreads());
    EXPECT_TRUE(images[0] == images[1]);
}

// The feet are drawn only while the nadir is in the frame, which in this
// projection keeps the zenith (more than 90 degrees from the gaze then)
// out of it: looking straight down the fast drawing shows the nadir marker
// with the boots below it.
TEST_F(SkyViewRender, AFastDrawingLookingDownShowsTheNadirMarkerAndTheFeet)
{
    const platform::PictureOwner boots(platform::LoadPicture(kRenderGroundPicture));
    const platform::ToolboxRect bootsFrame = platform::PictureFrame(boots.Get());
    ASSERT_GT(bootsFrame.bottom - bootsFrame.top, 0) << "the ground picture is in the program's resources";
    application_.groundPictureHeight = static_cast<std::int16_t>(bootsFrame.bottom - bootsFrame.top);
    SkyViewScene scene = WinterSouthScene();
    scene.gazeAltitude = -90.0;
    scene.horizontalField = 120.0;
    const std::unique_ptr<SkyViewSceneWindow> window = ShowScene(scene, kRenderMarksWidth, kRenderMarksHeight);
    TSkyView& view = window->SkyView();
    window->DrawFast();
    const QImage image = Capture(*window, "fast-marks.png");

    LongPoint zenith;
    EXPECT_FALSE(view.GetProjection()->OrientationVectorToScreen(kGazeStraightUp, zenith)) << "the zenith behind";
    LongPoint nadir;
    ASSERT_TRUE(view.GetProjection()->OrientationVectorToScreen(kGazeStraightDown, nadir));
    EXPECT_NEAR(nadir.h, kRenderMarksWidth / 2, 2);
    EXPECT_NEAR(nadir.v, kRenderMarksHeight / 2, 2);
    const RenderFigures ground = RenderFiguresOf(image, 0, 0, kRenderMarksWidth, 40);
    const RenderFigures marker = RenderFiguresOf(image, nadir.h - 32, nadir.v - 32, nadir.h, nadir.v);
    EXPECT_GT(marker.averageSum, ground.averageSum + 30) << "the nadir marker at " << nadir.h << ", " << nadir.v;

    const int width = bootsFrame.right - bootsFrame.left;
    const int top = nadir.v + kRenderMarksHeight / 2 - application_.groundPictureHeight;
    const RenderFigures feet =
        RenderFiguresOf(image, nadir.h - width / 4, top + 10, nadir.h + width / 4, kRenderMarksHeight);
    EXPECT_GT(std::abs(feet.averageSum - ground.averageSum), 40) << "the boots at the bottom";
}

} // namespace
