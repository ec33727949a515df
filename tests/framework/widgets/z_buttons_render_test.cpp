/*
 * Draws boxed buttons in a real window and compares single pixels of the window's backing image
 * with expected colours. The fixture supplies a red icon resource and an open window, and a test
 * sets the global screen depth, if it wants another than the default, before it builds its button.
 * A look reaches the image in one of two ways: through Draw(), which runs the window's update, or
 * straight from HotSpotAction, which paints as the pointer enters or leaves. The depth outlives a
 * test, so TearDown puts it back.
 */
#include <algorithm>
#include <cstdint>

#include "framework/ports/program_values.h"
#include "framework/widgets/z_buttons.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/solid_png.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/pixel_colours.h"

namespace {

// 0xAAAA and 0x7777 rounded to 8 bits.
constexpr QRgb kBoxGrey = 0xABABAB;
// Rounding adds 0x80 before the low byte goes: 0xAAAA + 0x80 = 0xAB2A gives 0xAB, while 0x7777 +
// 0x80 = 0x77F7 stays at 0x77.
constexpr QRgb kPressedGrey = 0x777777;

constexpr std::int16_t kRedIcon = 7700;

// A 48 x 40 button at (10, 10) in a white document window, drawn at a
// chosen screen depth.
class ZButtonPixels : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        AddResource(platform::MakeFourCC("cicn"), kRedIcon, window_test::SolidPng(8, 8, kPixelRed));
        window_ = new LWindow(Info(window_test::kDocument, 2));
        window_->Show();
    }
    void TearDown() override
    {
        // The low-depth tests leave 2 behind in this global, which would change the looks drawn by
        // the test that runs next.
        gScreenDepth = 32;
        WindowFixture::TearDown();
    }

    // The far edges are exclusive: 10 + 48 = 58 and 10 + 40 = 50, so the frame's last column is 57
    // and its last row 49, the pixels probed below.
    static SPaneInfo Frame(LView* superView)
    {
        SPaneInfo info;
        info.left = 10;
        info.top = 10;
        info.width = 48;
        info.height = 40;
        info.superView = superView;
        return info;
    }

    template <typename T>
    T* Finished(T* pane)
    {
        pane->FinishCreate();
        return pane;
    }

    void Draw() { window_->UpdatePort(); }

    QRgb PixelAt(int h, int v) const
    {
        // The mask drops the alpha byte of the QRgb, because the grey constants are written
        // without one.
        return platform::BackingImageOf(*window_->GetHostWindow()).pixel(h, v) & 0xFFFFFF;
    }

    // The darkest grey level (the smallest channel) inside a rectangle.
    int DarkestIn(int left, int top, int right, int bottom) const
    {
        // Starts at the brightest value, so an empty rectangle gives 255. The right and bottom
        // bounds are excluded.
        int darkest = 255;
        for (int v = top; v < bottom; ++v) {
            for (int h = left; h < right; ++h) {
                const QRgb pixel = PixelAt(h, v);
                darkest = std::min({darkest, qRed(pixel), qGreen(pixel), qBlue(pixel)});
            }
        }
        return darkest;
    }

    LWindow* window_ = nullptr;
};

TEST_F(ZButtonPixels, TheBoxOfEachLookAtHighAndLowDepth)
{
    enum class Look { kNormal, kPressed, kDisabledWhileOn };
    struct Case {
        std::int16_t depth;
        Look look;
        QRgb fill;         // inside, right of the icon
        QRgb highlight;    // the left and top inner edges
        QRgb frame;        // the left edge
    };
    const Case cases[] = {
        {32, Look::kNormal, kBoxGrey, kPixelWhite, kPixelBlack},
        {32, Look::kPressed, kPressedGrey, kPressedGrey, kPixelBlack},
        {32, Look::kDisabledWhileOn, kBoxGrey, kPixelWhite, kPixelBlack},
        {8, Look::kPressed, kPressedGrey, kPressedGrey, kPixelBlack},
        {2, Look::kNormal, kPixelWhite, kPixelWhite, kPixelBlack},
        {2, Look::kPressed, kPixelBlack, kPixelBlack, kPixelBlack},
    };
    for (const Case& c : cases) {
        // Set before the button is built and drawn, so that both happen at the row's depth.
        gScreenDepth = c.depth;
        auto* button = Finished(new ZIconButton(Frame(window_), 0, 0, ZBaseButton::kCheckBox, kRedIcon));
        button->Refresh();
        if (c.look == Look::kPressed) {
            // Now inside, formerly outside: this paints the pressed look at once, so no Draw()
            // follows in this branch.
            button->HotSpotAction(1, true, false);
        } else {
            if (c.look == Look::kDisabledWhileOn) {
                button->SetValue(1);
                button->Disable();
            }
            Draw();
        }
        // c is a reference into the array, so the pointer difference is the row's index; it names
        // the failing row in the output.
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(PixelAt(50, 30), c.fill) << line;
        EXPECT_EQ(PixelAt(11, 45), c.highlight) << line;
        EXPECT_EQ(PixelAt(50, 11), c.depth < 4 ? c.highlight : (c.look == Look::kPressed ? kPressedGrey : kPixelWhite))
                << line;
        EXPECT_EQ(PixelAt(10, 45), c.frame) << line;
        EXPECT_EQ(PixelAt(57, 30), c.frame) << line;
        EXPECT_EQ(PixelAt(30, 49), c.frame) << line;
        // An 8 x 8 icon left unscaled at the corner would end before 18, so red at (26, 26) shows
        // that it was enlarged.
        EXPECT_EQ(PixelAt(26, 26), kPixelRed) << line << ": the icon fills the 32 x 32 square at the top left";
        EXPECT_EQ(PixelAt(60, 30), kPixelWhite) << line << ": nothing outside the frame";
        // The next row's button takes the same place, so this one has to go first.
        delete button;
    }
}

TEST_F(ZButtonPixels, PressingAndLeavingTogglesTheLookOfAPushButton)
{
    auto* button = Finished(new ZIconButton(Frame(window_), 0, 0, ZBaseButton::kPushButton, kRedIcon));
    Draw();
    EXPECT_EQ(PixelAt(50, 30), kBoxGrey);
    button->HotSpotAction(1, true, false);
    EXPECT_EQ(PixelAt(50, 30), kPressedGrey);
    button->HotSpotAction(1, false, true);
    EXPECT_EQ(PixelAt(50, 30), kBoxGrey);
}

TEST_F(ZButtonPixels, AtLowDepthADisabledButtonIsFramedInTheGreyPattern)
{
    gScreenDepth = 2;
    auto* button = Finished(new ZIconButton(Frame(window_), 0, 0, ZBaseButton::kPushButton, 0));
    button->Disable();
    Draw();
    int black = 0;
    int white = 0;
    // The left edge covers rows 10 to 49, 40 pixels in all. A total of 40 rules out any third
    // colour, and an alternating pattern makes about half of them black.
    for (int v = 10; v < 50; ++v) {
        black += PixelAt(10, v) == kPixelBlack ? 1 : 0;
        white += PixelAt(10, v) == kPixelWhite ? 1 : 0;
    }
    EXPECT_EQ(black + white, 40);
    EXPECT_NEAR(black, 20, 2) << "every other pixel of the left edge";
}

TEST_F(ZButtonPixels, ATextButtonsLabelIsBlackWhenEnabledAndGreyWhenDisabled)
{
    auto* button = Finished(new ZBasicTextButton(Frame(window_), 0, 1, ZBaseButton::kCheckBox,
                                                 LPascalString255("Delete"), 0));
    Draw();
    // The rectangle starts and ends inside the black frame, which would otherwise give 0. The
    // pressed box itself is 0x77, so a value below 0x30 must come from the label.
    EXPECT_LT(DarkestIn(12, 12, 56, 48), 0x30) << "black label on the pressed box";
    button->Disable();
    Draw();
    const int darkest = DarkestIn(12, 12, 56, 48);
    EXPECT_GE(darkest, 0x50) << "grey label";
    EXPECT_LE(darkest, 0x5A);
    EXPECT_EQ(PixelAt(50, 14), kBoxGrey) << "the disabled box, although the button is on";
}

} // namespace
