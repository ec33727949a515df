/*
 * Checks how buttons and icon panes look by reading pixels back from a real window. The fixture
 * registers solid-colour pictures as resources, so the colour found at a point tells which graphic
 * was drawn there. A test makes a pane inside the window, finishes its creation, updates the
 * window and then reads its backing image. Presses are imitated by calling the hot spot methods
 * directly, without mouse events or a tracking loop. Where pixels are read after such a call with
 * no update in between, the button itself must have drawn at once.
 */
#include <QImage>

#include <cstdint>
#include <vector>

#include "framework/controls/graphic_button.h"
#include "framework/panes/icon_pane.h"
#include "framework/controls/icon_push_button.h"
#include "framework/core/listener.h"
#include "framework/io/memory_stream.h"
#include "framework/controls/text_button.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/solid_png.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/pixel_colours.h"

namespace {

using window_test::Bytes;
using window_test::Put16;
using window_test::Put32;
using window_test::SolidPng;

constexpr platform::FourCC kColourIcon = platform::MakeFourCC("cicn");
constexpr platform::FourCC kBitmap = platform::MakeFourCC("wBMP");

// Makes a pane record for the given frame. A frame covers left to left + width - 1 and top to top
// + height - 1, so a 20 x 12 frame at (10, 10) ends at column 29 and row 21.
SPaneInfo At(std::int32_t left, std::int32_t top, std::int16_t width, std::int16_t height, LView* superView)
{
    SPaneInfo info;
    info.paneID = 9;
    info.left = left;
    info.top = top;
    info.width = width;
    info.height = height;
    info.superView = superView;
    return info;
}

// A document window (white background) holding the panes a test makes, and
// the resources they draw: colour icons 3000 red, 3001 green, 3002 blue, 40
// green and 41 blue, and a 6 x 4 blue bitmap 50.
class ButtonPixels : public window_test::WindowFixture {
protected:
    // The resources are registered before a test can make a pane, so a graphic can be looked up at
    // any time from creation on.
    void SetUp() override
    {
        WindowFixture::SetUp();
        AddResource(kColourIcon, 3000, SolidPng(8, 8, kPixelRed));
        AddResource(kColourIcon, 3001, SolidPng(8, 8, kPixelGreen));
        AddResource(kColourIcon, 3002, SolidPng(8, 8, kPixelBlue));
        AddResource(kColourIcon, 40, SolidPng(8, 8, kPixelGreen));
        AddResource(kColourIcon, 41, SolidPng(8, 8, kPixelBlue));
        AddResource(kBitmap, 50, SolidPng(6, 4, kPixelBlue));
        window_ = new LWindow(Info(window_test::kDocument, 2));
        window_->Show();
    }

    // Completes the creation of a pane and hands the same pointer back with its concrete type, so
    // that making and finishing fit in one expression. The tests do not delete the pane; they only
    // hand it the window as its superview.
    template <typename T>
    T* Finished(T* pane)
    {
        pane->FinishCreate();
        return pane;
    }

    void Draw() { window_->UpdatePort(); }

    // The mask drops the alpha byte, leaving a plain 0xRRGGBB value to compare with the colour
    // constants. Pane coordinates serve directly as image coordinates.
    QRgb PixelAt(int h, int v) const
    {
        return platform::BackingImageOf(*window_->GetHostWindow()).pixel(h, v) & 0xFFFFFF;
    }

    // Every pixel of the rectangle (right and bottom excluded) has the colour.
    bool AllOf(int left, int top, int right, int bottom, QRgb colour) const
    {
        for (int v = top; v < bottom; ++v) {
            for (int h = left; h < right; ++h) {
                if (PixelAt(h, v) != colour) {
                    return false;
                }
            }
        }
        return true;
    }

    // Counts matching pixels with the same bounds as AllOf, right and bottom excluded. Counting
    // over an area larger than the frame also shows whether anything was drawn outside it.
    int CountOf(int left, int top, int right, int bottom, QRgb colour) const
    {
        int count = 0;
        for (int v = top; v < bottom; ++v) {
            for (int h = left; h < right; ++h) {
                count += PixelAt(h, v) == colour ? 1 : 0;
            }
        }
        return count;
    }

    LWindow* window_ = nullptr;
};

TEST_F(ButtonPixels, AGraphicButtonWithoutAGraphicIsALightGreyFramedBox)
{
    // The normal graphic is the missing one; 40 is the pushed graphic and must not show, since the
    // button is not pressed.
    Finished(new LGraphicButton(At(10, 10, 20, 12, window_), 0, kGraphicTypeIconList, kNoGraphicID, 40));
    Draw();
    for (int h = 10; h < 30; ++h) {
        EXPECT_EQ(PixelAt(h, 10), kPixelBlack) << h;
        EXPECT_EQ(PixelAt(h, 21), kPixelBlack) << h;
    }
    for (int v = 10; v < 22; ++v) {
        EXPECT_EQ(PixelAt(10, v), kPixelBlack) << v;
        EXPECT_EQ(PixelAt(29, v), kPixelBlack) << v;
    }
    // Inside the frame: one pixel in four is black, the rest white. The fill
    // reaches one pixel past the frame on the right and bottom, as every
    // rectangle fill of the drawing layer does.
    const int inside = 18 * 10;
    // The frame takes one pixel on each side, leaving 18 x 10 = 180 pixels. Black and white
    // together must account for them all, so no third colour can slip in.
    const int black = CountOf(11, 11, 29, 21, kPixelBlack);
    EXPECT_EQ(black + CountOf(11, 11, 29, 21, kPixelWhite), inside);
    // A quarter of 180 is 45, and the tolerance accepts 39 to 51, because the share of black
    // depends on how the pattern falls at the edges.
    EXPECT_NEAR(black, inside / 4, 6);
    // These areas start at column 31 and row 23, leaving out column 30 and row 22, which the fill
    // may touch.
    EXPECT_TRUE(AllOf(31, 0, 60, 40, kPixelWhite));
    EXPECT_TRUE(AllOf(0, 23, 60, 40, kPixelWhite));
}

TEST_F(ButtonPixels, APictureTypeGraphicButtonDrawsItsBitmapUnscaledAtTheTopLeft)
{
    // The frame is much larger than the 6 x 4 bitmap, so scaling would give more than 24 blue
    // pixels and centring would move them away from (10, 10).
    Finished(new LGraphicButton(At(10, 10, 20, 20, window_), 0, kGraphicTypePicture, 50, 51));
    Draw();
    EXPECT_TRUE(AllOf(10, 10, 16, 14, kPixelBlue));
    EXPECT_EQ(CountOf(0, 0, 60, 60, kPixelBlue), 6 * 4);
}

TEST_F(ButtonPixels, AGraphicRadioButtonTurnedOnAnnouncesItAndShowsItsPushedGraphic)
{
    class TurnedOn : public LListener {
    public:
        void ListenToMessage(std::int32_t message, void* param) override
        {
            // The parameter is a control only for this message, so the message must be checked
            // before the cast.
            if (message == kMsgRadioTurnedOn) {
                senders.push_back(static_cast<LControl*>(param));
            }
        }
        std::vector<LControl*> senders;
    } listener;
    auto* radio = Finished(new LGraphicRadioButton(At(10, 10, 16, 16, window_), 0, kGraphicTypeIconList, 40, 41));
    radio->AddListener(&listener);
    Draw();
    EXPECT_TRUE(AllOf(10, 10, 26, 26, kPixelGreen));
    // Setting the value must send the message exactly once, with the button itself as the sender,
    // and switch from graphic 40 (green) to 41 (blue).
    radio->SetValue(1);
    Draw();
    EXPECT_EQ(listener.senders, (std::vector<LControl*> {radio}));
    EXPECT_TRUE(AllOf(10, 10, 26, 26, kPixelBlue));
    radio->HotSpotAction(1, true, false);
    EXPECT_TRUE(AllOf(10, 10, 26, 26, kPixelBlue)) << "no pressed look while on";
}

TEST_F(ButtonPixels, AnIconButtonWithLayoutIdOneDrawsTheNoteIconAndItsPushedIconWhilePressed)
{
    // The layout record is written by hand in the order the constructor reads it: pane fields
    // first, then four control fields, then the normal and pushed icon ids. A field of the wrong
    // size or in the wrong place would shift everything after it.
    Bytes bytes;
    Put32(bytes, 9);
    Put16(bytes, 16);
    Put16(bytes, 16);
    bytes.insert(bytes.end(), {1, 1, 0, 0, 0, 0});
    Put32(bytes, 10);
    Put32(bytes, 10);
    Put32(bytes, 0);
    Put32(bytes, static_cast<std::int32_t>(0xFFFFFFFF));   // into the default view
    for (std::int32_t field : {0, 0, 0, 1}) {
        Put32(bytes, field);
    }
    // Ids 1 and 2 stand for icons 3001 and 3002, which the fixture makes green and blue.
    Put16(bytes, 1);
    Put16(bytes, 2);
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // Must be set before the constructor runs, since the record asks for the default view. It is
    // cleared right after, so that no later pane lands in this window by accident.
    gDefaultSuperView = window_;
    auto* button = Finished(new LIconPushButton(stream));
    gDefaultSuperView = nullptr;
    Draw();
    EXPECT_TRUE(AllOf(10, 10, 26, 26, kPixelGreen));
    // There is no update between the press and the check, so the pushed icon has to be drawn by
    // this call.
    button->HotSpotAction(1, true, false);
    EXPECT_TRUE(AllOf(10, 10, 26, 26, kPixelBlue));
    button->HotSpotResult(1);
    EXPECT_TRUE(AllOf(10, 10, 26, 26, kPixelGreen));
}

TEST_F(ButtonPixels, ATextButtonIsInvertedWhilePressed)
{
    auto* button = Finished(new LTextButton(At(10, 10, 60, 20, window_), 0, 0, 0, 1, LPascalString255("Stars"), 0, 1));
    Draw();
    // copy() makes a deep copy, so drawing done later cannot change the picture the test compares
    // with.
    const QImage before = platform::BackingImageOf(*window_->GetHostWindow()).copy();
    // Both white and other pixels must be present before the press; otherwise the button would be
    // blank or solid and the title would not be tested.
    ASSERT_GT(CountOf(10, 10, 70, 30, kPixelWhite), 0);
    ASSERT_LT(CountOf(10, 10, 70, 30, kPixelWhite), 60 * 20) << "the title is drawn";

    button->HotSpotAction(1, true, false);
    for (int v = 0; v < 40; ++v) {
        for (int h = 0; h < 80; ++h) {
            // Inversion covers one pixel past the frame on the right and bottom.
            const bool inside = h >= 10 && h <= 70 && v >= 10 && v <= 30;
            const QRgb was = before.pixel(h, v) & 0xFFFFFF;
            // Inverting flips all 24 colour bits: white 0xFFFFFF becomes 0x000000. Pixels outside
            // must be exactly as they were.
            ASSERT_EQ(PixelAt(h, v), inside ? (~was & 0xFFFFFF) : was) << h << ", " << v;
        }
    }
    // Staying inside must not invert again. If it did, the button would look normal here and the
    // leaving step would turn it dark, which the checks below would catch.
    button->HotSpotAction(1, true, true);
    button->HotSpotAction(1, false, true);
    EXPECT_EQ(PixelAt(10, 10), before.pixel(10, 10) & 0xFFFFFF);
    EXPECT_TRUE(AllOf(10, 10, 70, 11, kPixelWhite)) << "leaving inverts back";
}

TEST_F(ButtonPixels, AClickThatTurnsATextButtonOnLeavesNothingInvertedOutsideItsFrame)
{
    auto* button = Finished(new LTextButton(At(10, 10, 60, 20, window_), 0, 0, 0, 1, LPascalString255("Stars"), 0, 1));
    Draw();
    const QImage before = platform::BackingImageOf(*window_->GetHostWindow()).copy();
    button->HotSpotAction(1, true, false);
    // The press inverts column 70 and row 30 as well, which lie just outside the frame. The result
    // call and the update have to restore them.
    button->HotSpotResult(1);
    Draw();
    EXPECT_EQ(button->GetValue(), 1);
    for (int v = 0; v < 40; ++v) {
        for (int h = 0; h < 80; ++h) {
            // Only pixels outside the frame are compared, because the button is now on and its
            // title may look different. Column 70 and row 30 count as outside here.
            if (h < 10 || h >= 70 || v < 10 || v >= 30) {
                ASSERT_EQ(PixelAt(h, v), before.pixel(h, v) & 0xFFFFFF) << h << ", " << v;
            }
        }
    }
}

TEST_F(ButtonPixels, ATextButtonThatIsOnShowsItsTitleInItsOnStyle)
{
    // Two buttons with the same title and a bold on-style, one of them on.
    Finished(new LTextButton(At(10, 10, 60, 20, window_), 0, 0, 0, 1, LPascalString255("Day"), 0, 1));
    // Differs from the first button only in its place, 30 pixels lower, and in its starting value
    // of 1.
    Finished(new LTextButton(At(10, 40, 60, 20, window_), 0, 1, 0, 1, LPascalString255("Day"), 0, 1));
    Draw();
    // Ink is every pixel of the frame that is not white. The on button needs over a tenth more:
    // with 100 off, it must have at least 111.
    const int offInk = 60 * 20 - CountOf(10, 10, 70, 30, kPixelWhite);
    const int onInk = 60 * 20 - CountOf(10, 40, 70, 60, kPixelWhite);
    ASSERT_GT(offInk, 0);
    EXPECT_GT(onInk, offInk + offInk / 10) << "bold strokes cover more pixels";
}

TEST_F(ButtonPixels, AnIconPaneDrawsItsIconScaledIntoTheFrameAndANewIdAfterARefresh)
{
    // The 8 x 8 icon has to be stretched unevenly to fill 24 x 12, so a drawing that kept its size
    // or proportions would fail.
    auto* pane = Finished(new LIconPane(At(10, 10, 24, 12, window_), 40));
    Draw();
    EXPECT_TRUE(AllOf(10, 10, 34, 22, kPixelGreen));
    EXPECT_EQ(CountOf(0, 0, 60, 40, kPixelGreen), 24 * 12);
    // Changing the id draws nothing by itself; the old green icon stays until the window is
    // updated.
    pane->SetIconID(41);
    EXPECT_TRUE(AllOf(10, 10, 34, 22, kPixelGreen)) << "drawn at the next update";
    Draw();
    EXPECT_TRUE(AllOf(10, 10, 34, 22, kPixelBlue));
}

} // namespace
