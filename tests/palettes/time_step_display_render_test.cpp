#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>

#include "platform/qt/host_window_qt.h"
#include "tests/palettes/time_step_display_fixture.h"

namespace {

// (0x6666, 0x3333, 0x3333) in 8 bits.
constexpr QRgb kStepEditedFill = 0x663333;

// Pixels of the rectangle (window coordinates) that differ from the pixel
// at its top-left corner.
int StepInkPixels(const QImage& image, int left, int top, int right, int bottom)
{
    const QRgb ground = image.pixel(left, top);
    int ink = 0;
    for (int v = top; v < bottom; ++v) {
        for (int h = left; h < right; ++h) {
            ink += image.pixel(h, v) != ground ? 1 : 0;
        }
    }
    return ink;
}

// The display stands at (10, 10) of the window: the count field 21 x 11 at
// (5, 5), the unit field 63 x 11 at (28, 5), the arrows at (width - 12, 1).
TEST_F(StepDisplayFixture, CountAndUnitAsDrawnWithTheEditedFieldHighlighted)
{
    SetFlowStep({7, 6});
    Click(display_->UnitField());
    window_->UpdatePort();
    const QImage& image = platform::BackingImageOf(*window_->GetHostWindow());
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "palettes/time-step.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.copy(0, 0, 130, 40).save(QString::fromStdString(path.string()), "PNG"));

    EXPECT_EQ(image.pixel(40, 16) & 0xFFFFFF, kStepEditedFill) << "the unit field is edited";
    EXPECT_NE(image.pixel(16, 16) & 0xFFFFFF, kStepEditedFill) << "the count field is not";
    EXPECT_GT(StepInkPixels(image, 16, 15, 36, 26), 10) << "the count's digits";
    EXPECT_GT(StepInkPixels(image, 39, 15, 100, 26), 20) << "the unit's name";
    EXPECT_GT(StepInkPixels(image, 10 + kStepDisplayWidth - 12, 11, 10 + kStepDisplayWidth - 1, 30), 20)
        << "the arrows show while a field is edited";

    // A longer name covers more of the field than a short one.
    const int lunarInk = StepInkPixels(image, 39, 15, 100, 26);
    SetFlowStep({7, 1});
    display_->Refresh();
    window_->UpdatePort();
    EXPECT_NE(StepInkPixels(image, 39, 15, 100, 26), lunarInk) << "\"seconds\" is drawn, not \"sidereal m.\"";
    Leave();
}

} // namespace
