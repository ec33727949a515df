/*
 * Draws a screen-mode button into a white window and reads single pixels back from the window's
 * backing image. The fixture registers a red 8 x 8 icon before a button is made with it. The test
 * paints, samples, turns the same button off and paints again, so that one button shows both
 * states.
 */
#include <cstdint>

#include "palettes/screen_mode_button.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/solid_png.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/pixel_colours.h"

namespace {

constexpr std::int16_t kScreenModeTestIcon = 7790;

// A 40 x 40 screen-mode button at (10, 10) of a white window: its bottom
// edge is row 50.
class ScreenModeButtonPixels : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        AddResource(platform::MakeFourCC("cicn"), kScreenModeTestIcon, window_test::SolidPng(8, 8, kPixelRed));
        window_ = new LWindow(Info(window_test::kDocument, 2));
        window_->Show();
    }

    TScreenModeButton& MakeButton(std::int32_t value)
    {
        SPaneInfo info;
        info.left = 10;
        info.top = 10;
        info.width = 40;
        info.height = 40;
        info.superView = window_;
        auto* button = new TScreenModeButton(info, 0, value, ZBaseButton::kRadioButton, kScreenModeTestIcon);
        button->FinishCreate();
        return *button;
    }

    QRgb PixelAt(int h, int v) const
    {
        // QRgb keeps alpha in its top byte; the mask drops it, so that a pixel compares with a
        // plain RGB colour.
        return platform::BackingImageOf(*window_->GetHostWindow()).pixel(h, v) & 0xFFFFFF;
    }

    LWindow* window_ = nullptr;
};

TEST_F(ScreenModeButtonPixels, TheButtonThatIsOnIsUnderlinedByTwoShortStrokes)
{
    TScreenModeButton& button = MakeButton(1);
    window_->UpdatePort();
    for (int h = 12; h < 20; ++h) {
        EXPECT_EQ(PixelAt(h, 47), kPixelBlack) << "3 pixels above the bottom, column " << h;
        EXPECT_EQ(PixelAt(h, 48), kPixelBlack) << "2 pixels above the bottom, column " << h;
    }
    // These four points touch the strokes on each side, which fixes them at columns 12 to 19 and
    // rows 47 and 48.
    for (const auto& [h, v] : {std::pair {11, 47}, {20, 47}, {15, 46}, {15, 49}}) {
        EXPECT_EQ(PixelAt(h, v), kPixelWhite) << h << ", " << v << ": outside the strokes";
    }
    // A centred 8-pixel icon starts at 10 + (40 - 8) / 2 = 26.
    EXPECT_EQ(PixelAt(26, 26), kPixelRed) << "the icon";
    EXPECT_EQ(PixelAt(45, 30), kPixelWhite) << "no box";

    button.SetValue(0);
    window_->UpdatePort();
    EXPECT_EQ(PixelAt(15, 47), kPixelWhite) << "off: the palette's background, no strokes";
    EXPECT_EQ(PixelAt(45, 30), kPixelWhite);
    EXPECT_EQ(PixelAt(26, 26), kPixelRed) << "the icon over it";
}

} // namespace
