/*
 * Tests the colour control from its stream record to its pixels, with a scripted picker in place
 * of a real dialog. Make builds a control from a hand-written record and attaches the listener; a
 * simulated button click then runs the picker, and the tests compare the stored colour, the
 * refresh count and the messages heard. The installed picker and the screen depth are global
 * state, which TearDown puts back. The last two tests cover the caption's background and the
 * foreground colours chosen by screen depth.
 */
#include <QImage>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/ports/program_values.h"
#include "framework/drawing/draw_context.h"
#include "framework/core/listener.h"
#include "framework/io/memory_stream.h"
#include "framework/controls/native_buttons.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/depth_colours.h"
#include "platform/colour_picker.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::Bytes;
using window_test::Put16;
using window_test::Put32;
using window_test::WindowFixture;

constexpr std::int32_t kControlID = 4242;

// STR# 10012 with items 30 and 31, the others empty.
Bytes WidgetTexts()
{
    // The list is a 16-bit count followed by strings that start with a length byte. An empty item
    // still takes its zero length byte, which keeps "Set Colour" at position 30; the whole list is
    // 2 + 31 + 10 + 13 = 56 bytes.
    Bytes bytes;
    Put16(bytes, 31);
    for (int item = 1; item <= 31; ++item) {
        const std::string text = item == 30 ? "Set Colour" : item == 31 ? "Select Colour" : "";
        bytes.push_back(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
}

// A 'Colo' record: the pane record at (10, 10), 120 x 40, in the default
// superview, then the view record.
Bytes ColourControlRecord(std::int32_t userCon)
{
    // The fields have no tags, so their order and widths must match what the control's stream
    // constructor reads; one field of the wrong size would shift those after it.
    Bytes bytes;
    Put32(bytes, kControlID);
    Put16(bytes, 120);
    Put16(bytes, 40);
    bytes.insert(bytes.end(), {1, 1, 0, 0, 0, 0});
    Put32(bytes, 10);
    Put32(bytes, 10);
    Put32(bytes, userCon);
    Put32(bytes, -1);
    for (const std::int32_t field : {120, 40, 0, 0, 1, 1}) {
        Put32(bytes, field);
    }
    Put16(bytes, 0);
    return bytes;
}

class CountedColourControl : public TColourControl {
public:
    using TColourControl::TColourControl;
    void Refresh() override
    {
        // Counts the call, then lets the real refresh run so that the control behaves as usual.
        ++refreshes;
        TColourControl::Refresh();
    }
    int refreshes = 0;
};

class HeardMessages : public LListener {
public:
    void ListenToMessage(std::int32_t message, void*) override { heard.push_back(message); }
    std::vector<std::int32_t> heard;
};

class ColourControlTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The texts and the picker are in place before Make builds a control, since the button's
        // title and the picker's prompt come from this list.
        AddResource(platform::MakeFourCC("STR#"), TColourControl::kTextsList, WidgetTexts());
        platform::SetColourPicker(&picker_);
        window_ = new LWindow(Info(window_test::kDocument, 2));
    }
    void TearDown() override
    {
        // The picker is a member of the fixture, so the global pointer to it is cleared before the
        // fixture goes.
        platform::SetColourPicker(nullptr);
        // The depth test changes this global; 32 is put back for the tests that follow.
        gScreenDepth = 32;
        WindowFixture::TearDown();
    }

    CountedColourControl* Make(std::int32_t userCon = 0)
    {
        // The record names no window of its own, so the default superview has to be set before the
        // stream is read.
        gDefaultSuperView = window_;
        Bytes record = ColourControlRecord(userCon);
        LMemoryStream stream(record.data(), static_cast<std::int32_t>(record.size()));
        auto* control = new CountedColourControl(stream);
        control->FinishCreate();
        control->AddListener(&listener_);
        return control;
    }

    // The user clicks "Set Colour".
    static void ClickSetColour(TColourControl& control) { control.GetButton()->BroadcastValueMessage(); }

    LWindow* window_ = nullptr;
    platform::ScriptedColourPicker picker_;
    HeardMessages listener_;
};

TEST_F(ColourControlTest, ConfirmingANewColourStoresItAndBroadcastsOnce)
{
    CountedColourControl* control = Make();
    control->SetColour({0x1234, 0x5678, 0x9ABC});
    // Channels are rounded to the nearest high byte: 0x9ABC becomes 0x9B because its low byte is
    // above 0x80, while 0x1234 and 0x5678 go down to 0x12 and 0x56. This answer differs from the
    // offered colour in blue alone, yet red is also stored anew, as 0x1212 instead of 0x1234.
    picker_.AnswerWith({0x12, 0x56, 0x00});
    ClickSetColour(*control);

    ASSERT_EQ(picker_.Requests().size(), 1U);
    EXPECT_EQ(picker_.Requests()[0].prompt, "Select Colour");
    EXPECT_EQ(picker_.Requests()[0].initial, (platform::PickerColour {0x12, 0x56, 0x9B})) << "rounded channels";
    TRGBColour colour;
    control->GetColour(colour);
    EXPECT_EQ(colour, (TRGBColour {0x1212, 0x5656, 0x0000})) << "a changed pick widens every channel";
    EXPECT_EQ(listener_.heard, (std::vector<std::int32_t> {kControlID}));
    // The one refresh comes from the pick; SetColour does not refresh by itself.
    EXPECT_EQ(control->refreshes, 1);
}

TEST_F(ColourControlTest, ConfirmingTheSameColourKeepsItsSixteenBitsAndStillRefreshesAndBroadcasts)
{
    CountedColourControl* control = Make();
    // Going through 8 bits would turn 0x1234 into 0x1212 and 0x0001 into 0, so finding both intact
    // shows that the stored colour was not rewritten.
    control->SetColour({0x1234, 0xFFFF, 0x0001});
    picker_.AnswerUnchanged();
    ClickSetColour(*control);

    TRGBColour colour;
    control->GetColour(colour);
    EXPECT_EQ(colour, (TRGBColour {0x1234, 0xFFFF, 0x0001}));
    EXPECT_EQ(listener_.heard.size(), 1U);
    EXPECT_EQ(control->refreshes, 1);
}

// Answers as the script says and notes whether the window was active while
// the picker ran.
class WatchingPicker : public platform::ScriptedColourPicker {
public:
    bool Pick(const std::string& prompt, const platform::PickerColour& initial, platform::PickerColour& chosen) override
    {
        // Noted before the throw, so the failing round records it too.
        activeDuringPick = window->IsActive();
        if (fail) {
            throw std::runtime_error("picker failed");
        }
        return ScriptedColourPicker::Pick(prompt, initial, chosen);
    }
    LWindow* window = nullptr;
    bool activeDuringPick = true;
    bool fail = false;
};

TEST_F(ColourControlTest, OtherWindowsAreBlockedWhileThePickerRunsAndComeBackHoweverItEnds)
{
    CountedColourControl* control = Make();
    window_->Show();
    ASSERT_TRUE(window_->IsActive());
    WatchingPicker picker;
    picker.window = window_;
    platform::SetColourPicker(&picker);
    for (const bool fail : {false, true}) {
        picker.fail = fail;
        // Set to true each round, so the check for false below passes only if Pick really ran.
        picker.activeDuringPick = true;
        picker.AnswerCancel();
        if (fail) {
            // The exception must travel out through the button's broadcast to the caller, and the
            // window must still be active again afterwards.
            EXPECT_THROW(ClickSetColour(*control), std::runtime_error);
        } else {
            ClickSetColour(*control);
        }
        EXPECT_FALSE(picker.activeDuringPick) << (fail ? "failing" : "cancelled");
        EXPECT_TRUE(window_->IsActive()) << (fail ? "failing" : "cancelled");
    }
}

TEST_F(ColourControlTest, CancellingChangesAndSendsNothing)
{
    CountedColourControl* control = Make();
    control->SetColour({1, 2, 3});
    picker_.AnswerCancel();
    ClickSetColour(*control);
    control->ListenToMessage(kControlID + 1, nullptr);   // not the button's message: no picker

    TRGBColour colour;
    control->GetColour(colour);
    EXPECT_EQ(colour, (TRGBColour {1, 2, 3}));
    EXPECT_TRUE(listener_.heard.empty());
    EXPECT_EQ(control->refreshes, 0);
    // Still one request, the cancelled one, so the stray message opened no picker.
    EXPECT_EQ(picker_.Requests().size(), 1U);
}

TEST_F(ColourControlTest, TheButtonSitsBelowTheSwatchForUserConstantOneElseToItsRight)
{
    // The control stands at (10, 10), so the button lies 20 pixels below its top for user constant
    // 1, and otherwise 50 to the right and 1 down.
    const std::pair<std::int32_t, SPoint32> cases[] = {{1, {10, 30}}, {0, {60, 11}}, {2, {60, 11}}};
    for (const auto& [userCon, place] : cases) {
        TColourControl* control = Make(userCon);
        LPushButton* button = control->GetButton();
        ASSERT_NE(button, nullptr);
        SPoint32 location;
        button->GetFrameLocation(location);
        EXPECT_EQ(location, place) << "user constant " << userCon;
        SDimension16 size;
        button->GetFrameSize(size);
        EXPECT_EQ(size, (SDimension16 {57, 16}));
        LPascalString255 title;
        button->GetDescriptor(title);
        EXPECT_EQ(title.Text(), "Set Colour");
        EXPECT_EQ(button->GetValueMessage(), kControlID);
        // The point is 5 pixels inside the button, for example (15, 35) for user constant 1, so a
        // null result cannot come from missing it.
        EXPECT_EQ(control->FindDeepSubPaneContaining(place.h + 5, place.v + 5), nullptr)
                << "searches stop at the colour control";
        // Removed before the next round adds another control with the same id and place.
        delete control;
    }
}

TEST_F(ColourControlTest, AWhiteSwatchIsOnlyFramedAndAnyOtherColourIsPainted)
{
    TColourControl* white = Make();
    white->SetColour({0xFFFF, 0xFFFF, 0xFFFF});
    window_->Show();
    window_->UpdatePort();
    platform::HostWindow* host = window_->GetHostWindow();
    // The expected background is taken from the host window rather than written as a fixed colour.
    const platform::DeviceColour background = host->BackgroundColour();
    const QRgb backgroundPixel =
            qRgb(platform::RedOf(background), platform::GreenOf(background), platform::BlueOf(background));
    {
        const QImage& image = platform::BackingImageOf(*host);
        EXPECT_EQ(image.pixel(10, 12) & 0xFFFFFF, 0U) << "the frame's corner (swatch at 10..49, 12..25)";
        EXPECT_EQ(image.pixel(30, 18) & 0xFFFFFF, backgroundPixel & 0xFFFFFF) << "white is erased";
    }
    white->SetColour({0, 0, 0});
    // SetColour leaves the old pixels standing, so the refresh is needed for UpdatePort to draw
    // the new colour.
    white->Refresh();
    window_->UpdatePort();
    {
        const QImage& image = platform::BackingImageOf(*host);
        EXPECT_EQ(image.pixel(30, 18) & 0xFFFFFF, 0U) << "black is painted";
        // The swatch ends at row 25, so row 26 is the first that must stay unpainted.
        EXPECT_EQ(image.pixel(30, 26) & 0xFFFFFF, backgroundPixel & 0xFFFFFF) << "below the swatch";
    }
}

TEST_F(ColourControlTest, AColourCaptionSetsItsBackgroundColour)
{
    const TRGBColour pink {0xFFFF, 0xC0C0, 0xCBCB};
    const struct {
        // A null pointer stands for no given colour and must lead to the default grey 0xEEEE.
        const TRGBColour* given;
        TRGBColour background;
    } cases[] = {{nullptr, {0xEEEE, 0xEEEE, 0xEEEE}}, {&pink, pink}};
    for (const auto& c : cases) {
        SPaneInfo info;
        info.width = 80;
        info.height = 16;
        info.superView = window_;
        TColourCaption caption(info, LPascalString255("Sky"), 0, c.given);
        // A colour that neither case expects, so a match below can only come from the caption's
        // call.
        gDrawContext.SetBackColor({1, 2, 3});
        caption.ApplyForeAndBackColors();
        EXPECT_EQ(GetCurrentDrawPort()->backColour, c.background);
    }
}

TEST_F(ColourControlTest, TheDepthColoursAtFourAndEightBits)
{
    const TRGBColour black {0, 0, 0};
    const TRGBColour white {0xFFFF, 0xFFFF, 0xFFFF};
    struct Case {
        std::int16_t depth;
        TRGBColour primary;
        TRGBColour secondary;
    };
    for (const Case& c : {Case {4, black, white}, Case {8, black, black}}) {
        gScreenDepth = c.depth;
        // Neither black nor white, so a call that sets nothing fails. It is set again before the
        // second call, since at depth 8 both calls must give black and the first result would
        // otherwise hide a second call that did nothing.
        gDrawContext.SetForeColor({0x4444, 0x5555, 0x6666});
        SetForeColourByDepth();
        EXPECT_EQ(GetCurrentDrawPort()->foreColour, c.primary) << "depth " << c.depth;
        gDrawContext.SetForeColor({0x4444, 0x5555, 0x6666});
        SetSecondaryForeColourByDepth();
        EXPECT_EQ(GetCurrentDrawPort()->foreColour, c.secondary) << "depth " << c.depth;
    }
}

} // namespace
