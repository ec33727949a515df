#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "app/startup_progress.h"
#include "framework/core/support_routines.h"
#include "framework/windows/window.h"
#include "platform/four_cc.h"
#include "platform/qt/bitmap_qt.h"
#include "platform/screen_metrics.h"
#include "platform/widget_application.h"
#include "platform/window_grab.h"
#include "tests/app/fixture_resources.h"
#include "tests/support/program_resources.h"

namespace {

constexpr std::int16_t kSplashTemplate = 3021;
constexpr std::int16_t kFramelessDefinition = 2;
constexpr std::int16_t kShortTextStep = 1;
constexpr std::int16_t kLongTextStep = 2;

// The progress texts of the test, beside the program's About text traits: a
// short one and one far wider than the box's 130 pixels.
std::string ProgressTexts()
{
    const std::string shortText = "Stars";
    const std::string longText = "Reading every constellation of the whole sky";
    return ResourceBytes()
        .Short(2)
        .Text(std::string(1, static_cast<char>(shortText.size())) + shortText)
        .Text(std::string(1, static_cast<char>(longText.size())) + longText)
        .Bytes();
}

// A frameless 480 x 300 window as the splash is, shown, with the progress
// texts of the test.
class StartupProgressDrawing : public ::testing::Test {
protected:
    StartupProgressDrawing()
    {
        platform::EnsureWidgetApplication();
        SetFeatureFlag(kFeatureColorDrawing, true);
        platform::SetAvailableScreenAreaForTesting(platform::DeviceRect {0, 0, 1024, 768});
        fixture_.Add(platform::MakeFourCC("WINd"), kSplashTemplate,
                     ResourceBytes()
                         .Short(100).Short(100).Short(400).Short(580)
                         .Short(kFramelessDefinition).Short(0).Short(0).Long(0)
                         .Short(0)   // an empty title and its pad byte
                         .Short(0)
                         .Bytes());
        fixture_.Add(platform::MakeFourCC("STR#"), 10041, ProgressTexts());
        SWindowInfo info;
        info.templateID = kSplashTemplate;
        info.attributes = LWindow::kAttrEnabled;
        window_ = std::make_unique<LWindow>(info);
        window_->Show();
    }
    ~StartupProgressDrawing() override
    {
        window_.reset();
        SetFeatureFlag(kFeatureColorDrawing, false);
        platform::SetAvailableScreenAreaForTesting(std::nullopt);
        gStartupProgressObserver = nullptr;
    }

    // The light pixels of the text inside the window's client area.
    struct Ink {
        int left = 10000;
        int right = -1;
        int bottom = -1;
        int insideBoxBelowText = 0;
    };
    Ink FindInk() const
    {
        const QImage image = platform::QtImageOf(platform::GrabWindow(*window_->GetHostWindow(),
                                                                       platform::GrabArea::ClientArea));
        Ink ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                // The light bluish text, on the dark box or the light grey
                // window.
                if (colour.red() > 100 && colour.blue() - colour.red() >= 10) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::max(ink.bottom, y);
                }
            }
        }
        return ink;
    }

    ProgramResources resources_;
    FixtureResourceFile fixture_;
    std::unique_ptr<LWindow> window_;
};

// The text ends 5 pixels inside the box's right edge (its last ink one
// pixel before the pen's end, give or take the glyph's side bearing) and
// stands on a baseline 3 pixels above the box's bottom.
TEST_F(StartupProgressDrawing, AShortTextIsRightAlignedInsideTheBox)
{
    std::vector<std::int16_t> observed;
    gStartupProgressObserver = [&observed](std::int16_t step) { observed.push_back(step); };
    ShowStartupProgress(kShortTextStep, window_.get());
    const Ink ink = FindInk();
    EXPECT_GE(ink.right, kStartupProgressRight - 5 - 3);
    EXPECT_LE(ink.right, kStartupProgressRight - 5 - 1);
    EXPECT_EQ(ink.bottom, kStartupProgressBottom - 3 - 1);
    EXPECT_GT(ink.left, kStartupProgressLeft);
    EXPECT_EQ(observed, (std::vector<std::int16_t> {kShortTextStep}));
}

TEST_F(StartupProgressDrawing, ATextWiderThanTheBoxExtendsToTheLeft)
{
    ShowStartupProgress(kLongTextStep, window_.get());
    const Ink ink = FindInk();
    EXPECT_LT(ink.left, kStartupProgressLeft);
    EXPECT_GE(ink.right, kStartupProgressRight - 5 - 3);
    EXPECT_LE(ink.right, kStartupProgressRight - 5 - 1);

    // The box is erased before the next text; what lay left of it stays.
    ShowStartupProgress(kShortTextStep, window_.get());
    const QImage image = platform::QtImageOf(platform::GrabWindow(*window_->GetHostWindow(),
                                                                   platform::GrabArea::ClientArea));
    EXPECT_EQ(image.pixelColor(kStartupProgressLeft + 2, kStartupProgressBottom - 6), QColor(10, 12, 30));
    EXPECT_NE(image.pixelColor(kStartupProgressLeft - 30, kStartupProgressBottom - 6), QColor(10, 12, 30));
}

TEST(StartupProgress, WithoutASplashNothingIsDrawnButTheObserverHearsTheStep)
{
    std::vector<std::int16_t> observed;
    gStartupProgressObserver = [&observed](std::int16_t step) { observed.push_back(step); };
    ShowStartupProgress(4, nullptr);
    ShowStartupProgress(2, nullptr);
    EXPECT_EQ(observed, (std::vector<std::int16_t> {4, 2}));
    gStartupProgressObserver = nullptr;
}

} // namespace
