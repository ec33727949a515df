#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/magnitude_dialog.h"
#include "app/program/program_registrar.h"
#include "bench/sky_view_scene.h"
#include "bench/sky_view_window.h"
#include "framework/commands/commander.h"
#include "framework/controls/control.h"
#include "platform/deferred_destruction.h"
#include "platform/qt/host_window_qt.h"
#include "platform/screen_metrics.h"
#include "platform/widget_application.h"
#include "platform/window_grab.h"
#include "skydata/options/option_set.h"
#include "skydata/stars/star_options.h"
#include "tests/palettes/palette_pixels.h"
#include "tests/skyview/sky_fixture.h"

namespace {

constexpr std::int16_t kMagnitudeSkyWidth = 640;
constexpr std::int16_t kMagnitudeSkyHeight = 480;
// The horizontal field of view, in degrees.
constexpr double kMagnitudeSkyField = 60.0;
// A pixel whose three channels add up to more than this is lit.
constexpr int kMagnitudeLitSum = 150;

int MagnitudeLitPixels(const QImage& image)
{
    int lit = 0;
    for (int v = 0; v < image.height(); ++v) {
        for (int h = 0; h < image.width(); ++h) {
            const QRgb pixel = image.pixel(h, v);
            lit += qRed(pixel) + qGreen(pixel) + qBlue(pixel) > kMagnitudeLitSum ? 1 : 0;
        }
    }
    return lit;
}

std::filesystem::path MagnitudeOutputPath(const char* name)
{
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "app" / name;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

// The night scene of the sky views in a window of its own, whose limits
// the Magnitude dialog changes through Apply; pictures go under
// test-output/app/.
class MagnitudeDialogRender : public SkyFixture {
protected:
    MagnitudeDialogRender()
    {
        platform::EnsureWidgetApplication();
        RegisterProgramClasses();
        application_.fullSkyZoom = true;
        platform::SetAvailableScreenAreaForTesting(kSceneScreenArea);
    }
    ~MagnitudeDialogRender() override
    {
        while (TMagnitudeDialog* dialog = TMagnitudeDialog::FindFor(state_.get())) {
            delete dialog;
        }
        platform::DestroyDeferredObjects();
        platform::SetAvailableScreenAreaForTesting(std::nullopt);
    }

    static void SetUpTestSuite()
    {
        SkyFixture::SetUpTestSuite();
        // The sets take their names from the program's texts as they are
        // made; the types stay for the later suites of the program.
        const ProgramResources resources;
        AddViewLayerTypes(BuiltSkyData::Get().Types());
    }

    // The stars without labels on the night sky: every other layer hidden.
    void ShowOnlyTheStars()
    {
        manager_->CaptureFromSkyState(*state_);
        for (TOptionSet* set : manager_->GetCurrentSets()) {
            if (set->id == kStarLayerId) {
                set->labelsShown = false;
            } else if (set->group != kSkyWideOptionGroup) {
                set->shown = false;
            }
        }
        manager_->ApplyToSkyState(*state_, true);
    }

    static LPane& Control(TMagnitudeDialog& dialog, std::int32_t paneId) { return *dialog.FindPaneByID(paneId); }

    // Expert mode with the star offset and cut-off (none without one),
    // applied to the sky; the sky redrawn and its lit pixels counted.
    int DrawWith(SkyViewSceneWindow& window, TMagnitudeDialog& dialog, std::int32_t offset,
                 std::optional<std::int32_t> cutOff, const char* picture = nullptr)
    {
        Control(dialog, TMagnitudeDialog::kExpertRadio).SetValue(1);
        Control(dialog, TMagnitudeDialog::kStarSlider).SetValue(offset);
        Control(dialog, TMagnitudeDialog::kCutOffCluster).SetValue(cutOff.has_value() ? 1 : 0);
        if (cutOff.has_value()) {
            Control(dialog, TMagnitudeDialog::kStarCutOffSlider).SetValue(*cutOff);
        }
        dynamic_cast<LControl&>(Control(dialog, TMagnitudeDialog::kApplyButton)).SimulateHotSpotClick(1);
        EXPECT_EQ(state_->GetSkyOptions().magnitudeLimits.starOffset, offset);
        window.Redraw();
        QImage image = platform::BackingImageOf(*window.Window().GetHostWindow()).copy();
        image.reinterpretAsFormat(QImage::Format_RGB32);
        if (picture != nullptr) {
            const std::filesystem::path path = MagnitudeOutputPath(picture);
            EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;
        }
        return MagnitudeLitPixels(image);
    }

    SkyViewSceneServices services_;
    std::unique_ptr<TSkyState> state_ = MakeState();
};

TEST_F(MagnitudeDialogRender, StarOffsetAndCutOffChangeHowManyStarsAreDrawn)
{
    SkyViewScene scene = WinterSouthScene();
    scene.horizontalField = kMagnitudeSkyField;
    PutSceneIntoSky(*state_, scene);
    ShowOnlyTheStars();
    SkyViewSceneWindow window(*state_, scene, kMagnitudeSkyWidth, kMagnitudeSkyHeight, "Sky");
    ASSERT_TRUE(window.IsOpen());
    window.Window().Show();
    manager_->CaptureFromSkyState(*state_);
    TMagnitudeDialog& dialog = *TMagnitudeDialog::Open(state_.get());

    const int plain = DrawWith(window, dialog, 0, std::nullopt, "sky-offset-0.png");
    const int fainter = DrawWith(window, dialog, 200, std::nullopt, "sky-offset-200.png");
    const int brighter = DrawWith(window, dialog, -200, std::nullopt);
    const int cut = DrawWith(window, dialog, 0, 300);
    EXPECT_GT(plain, 500) << "a starry sky";
    EXPECT_GT(fainter, plain + plain / 5) << "+200 draws fainter stars";
    EXPECT_LT(brighter, plain - plain / 5) << "-200 draws fewer";
    EXPECT_LT(cut, plain - plain / 5) << "a cut-off at magnitude 3 draws fewer";
}

// The dialog in expert mode with the cut-off on, grabbed with its native
// buttons.
TEST_F(MagnitudeDialogRender, TheDialogInExpertModeWithTheCutOff)
{
    manager_->CaptureFromSkyState(*state_);
    TMagnitudeDialog& dialog = *TMagnitudeDialog::Open(state_.get());
    Control(dialog, TMagnitudeDialog::kExpertRadio).SetValue(1);
    Control(dialog, TMagnitudeDialog::kStarSlider).SetValue(150);
    Control(dialog, TMagnitudeDialog::kCutOffCluster).SetValue(1);
    dialog.UpdatePort();

    const std::filesystem::path path = MagnitudeOutputPath("magnitudes.png");
    ASSERT_TRUE(platform::GrabWindowToPng(*dialog.GetHostWindow(), path.string(), platform::GrabArea::ClientArea))
        << path;
    const QImage grab = QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grab.size(), QSize(470, 286));
    // Ink in the radio buttons' titles, the captions of each slider row,
    // the cut-off's title and the four buttons.
    for (const QRect& place : {QRect(34, 12, 80, 18), QRect(34, 32, 80, 18), QRect(14, 64, 60, 18),
                               QRect(14, 92, 100, 18), QRect(136, 126, 78, 18), QRect(372, 126, 84, 18),
                               QRect(30, 158, 120, 16), QRect(14, 186, 100, 18), QRect(340, 14, 112, 16),
                               QRect(220, 256, 66, 16), QRect(302, 256, 66, 16), QRect(386, 256, 66, 16)}) {
        EXPECT_GE(PaletteInkPixels(grab, place), 10) << place.x() << ", " << place.y();
    }
}

} // namespace
