#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/ports/program_values.h"
#include "platform/qt/host_window_qt.h"
#include "tests/palettes/stepper_test_views.h"
#include "tests/support/pixel_colours.h"

namespace {

// (0x6666, 0x3333, 0x3333) in 8 bits.
constexpr QRgb kStepperEditedFill = 0x663333;

using StepperViewPixels = stepper_test::ViewFixture<TBufferedStepperView>;

// STR# 10013 with item 5 "None".
window_test::Bytes StepperNoneTexts()
{
    window_test::Bytes bytes {0, 5, 0, 0, 0, 0};
    const std::string none = "None";
    bytes.push_back(static_cast<std::uint8_t>(none.size()));
    bytes.insert(bytes.end(), none.begin(), none.end());
    return bytes;
}

// Text is smoothed: its darkest pixels come nearest to its colour.
bool StepperIsNearGrey(QRgb pixel, int low, int high)
{
    const int red = qRed(pixel);
    return std::abs(red - qGreen(pixel)) <= 2 && std::abs(red - qBlue(pixel)) <= 8 && red >= low && red <= high;
}

bool StepperIsNearWhite(QRgb pixel)
{
    return qRed(pixel) >= 0xE8 && qGreen(pixel) >= 0xE0 && qBlue(pixel) >= 0xE0;
}

TEST_F(StepperViewPixels, TheEditedFieldIsHighlightedAndAViewWithoutTargetSaysNone)
{
    AddResource(platform::MakeFourCC("STR#"), 10013, StepperNoneTexts());
    auto* empty = new stepper_test::CountingView<TBufferedStepperView>(
            window_test::PaneFrame(*window_, 80, 10, 51, 41), false);
    empty->FinishCreate();
    ClickField(*first);
    window_->UpdatePort();

    const QImage& image = platform::BackingImageOf(*window_->GetHostWindow());
    {
        const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "palettes/stepper-views.png";
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(image.copy(0, 0, 140, 60).save(QString::fromStdString(path.string()), "PNG"));
    }
    // The first field, 29 x 11 at (21, 16) of the view at (10, 10): its
    // corners are filled, its text is white, the second field is not filled.
    EXPECT_EQ(image.pixel(31, 26) & 0xFFFFFF, kStepperEditedFill);
    EXPECT_EQ(image.pixel(59, 36) & 0xFFFFFF, kStepperEditedFill);
    EXPECT_NE(image.pixel(31, 38) & 0xFFFFFF, kStepperEditedFill);
    int whiteText = 0;
    for (int v = 27; v < 36; ++v) {
        for (int h = 32; h < 50; ++h) {
            whiteText += StepperIsNearWhite(image.pixel(h, v)) ? 1 : 0;
        }
    }
    EXPECT_GT(whiteText, 5);
    // Outside the view the window is untouched.
    EXPECT_EQ(image.pixel(9, 9) & 0xFFFFFF, kPixelWhite);
    EXPECT_EQ(image.pixel(62, 52) & 0xFFFFFF, kPixelWhite);

    // "None" in dark grey (20000 of 65535) near (7, 14) of the empty view.
    int greyText = 0;
    for (int v = 14; v < 27; ++v) {
        for (int h = 86; h < 128; ++h) {
            greyText += StepperIsNearGrey(image.pixel(h, v), 0x40, 0x5C) ? 1 : 0;
        }
    }
    EXPECT_GT(greyText, 5);

    // On a screen of 4 bits or fewer the text is black.
    gScreenDepth = 4;
    empty->Draw(nullptr);
    gScreenDepth = 32;
    const QImage& shallow = platform::BackingImageOf(*window_->GetHostWindow());
    int blackText = 0;
    for (int v = 14; v < 27; ++v) {
        for (int h = 86; h < 128; ++h) {
            blackText += StepperIsNearGrey(shallow.pixel(h, v), 0, 0x10) ? 1 : 0;
        }
    }
    EXPECT_GT(blackText, 5);
}

} // namespace
