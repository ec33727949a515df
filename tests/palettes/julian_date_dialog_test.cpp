/*
 * Opens the dialog that sets a sky's clock by Julian day and checks the ways out of it: Return or
 * the Set Time button, Cancel, Escape, and the end of the sky itself. Each test opens the dialog
 * on a known day, fills the field by keys or directly, and then compares the clock, undo history,
 * sounds, beeps, change messages and stored placement. A closed dialog is only hidden and queued
 * for destruction, so the tests look at it first and let ExpectClosed destroy it last.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/palette_placements.h"
#include "astro/core/calendar.h"
#include "astro/planet_surface_location.h"
#include "astro/time_flow.h"
#include "framework/commands/commander.h"
#include "framework/controls/control.h"
#include "framework/core/listener.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/float_field.h"
#include "palettes/julian_date_dialog.h"
#include "platform/beep.h"
#include "platform/deferred_destruction.h"
#include "platform/input_events.h"
#include "platform/outline_overlay.h"
#include "platform/qt/native_child_qt.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "platform/widget_application.h"
#include "skydata/ports/sky_state.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "tests/framework/window_test_support.h"
#include "tests/palettes/julian_date_field_keys.h"
#include "tests/palettes/tools_palette_fixture.h"
#include "tests/skyview/sky_fixture.h"
#include "tests/skyview/undo_item_text.h"

namespace {

// The sky's time when a dialog opens, and the date and time display's frame
// on the screen that the dialog grows out of.
constexpr double kJulianStartDay = 2460000.25;
// Top, left, bottom, right: 32 high and 108 wide, the size the display has in its own tests.
constexpr platform::ToolboxRect kJulianDisplayFrame {600, 40, 632, 148};
// Where the program keeps the dialog's corner.
constexpr std::int16_t kJulianPlacementTop = 70;
constexpr std::int16_t kJulianPlacementLeft = 100;
// The dialog's content size.
constexpr std::int16_t kJulianDialogWidth = 232;
constexpr std::int16_t kJulianDialogHeight = 82;

// A window fixture held as a member, since the dialog's fixture already derives from SkyFixture.
// Open and Close make the protected set-up and tear-down callable, and the empty TestBody makes
// the class concrete.
class JulianDialogWindows : public window_test::WindowFixture {
public:
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    void TestBody() override {}
};

// Counts the sky's change messages.
class SkyChangeCounter : public LListener {
public:
    // Other messages from the sky are ignored, so the count stands for state changes alone.
    void ListenToMessage(std::int32_t message, void* /*param*/) override
    {
        changes += message == kMsgSkyStateChanged ? 1 : 0;
    }
    int changes = 0;
};

// A sky on the Earth's surface one hour east of Greenwich without daylight
// saving, an application object that records its sounds and keeps the
// dialog's placement, and ticks that advance on every read, so that the
// zooming rectangles run through at once.
class JulianDialogFixture : public SkyFixture {
protected:
    // The order matters: the widget application and the hooks exist before the windows, and the
    // windows before the application object. The sky gets its location and day last.
    JulianDialogFixture()
    {
        platform::EnsureWidgetApplication();
        platform::SetTickSourceForTesting([this] { return ++ticks_; });
        platform::SetBeepHookForTesting([this] { ++beeps_; });
        windows_.Open();
        app_ = std::make_unique<ToolsPaletteApplication>();
        // Only the corner is given; bottom and right stay 0, so a full rectangle found here later
        // was written by the dialog.
        Placement() = WindowPlacement {kJulianPlacementTop, kJulianPlacementLeft, 0, 0, 0, 0};
        state_ = MakeState();
        auto surface = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
        surface->SetZoneOffset(3600);
        surface->SetDaylightSaving(false);
        state_->SetViewingLocation(std::move(surface));
        Clock().SetJulianDay(kJulianStartDay, false);
        // Added after the clock is set, so the messages of the set-up are not counted and each
        // test starts at 0.
        state_->AddListener(&changes_);
    }
    // Takes the target away from the dialog, then destroys closed dialogs while the windows and
    // the sky still exist. The sky is reset here because changes_, which listens to it, is
    // declared later and would otherwise be destroyed first.
    ~JulianDialogFixture() override
    {
        LCommander::SwitchTarget(app_.get());
        platform::DestroyDeferredObjects();
        windows_.Close();
        state_.reset();
        app_.reset();
        // Both hooks capture this, so they are removed before the fixture's members go.
        platform::SetBeepHookForTesting({});
        platform::SetTickSourceForTesting({});
    }

    // A reference to the application's stored record: tests write it before opening and read what
    // the dialog left there.
    WindowPlacement& Placement() const { return app_->Placement(kJulianDatePlacementId); }
    TTimeFlow& Clock() const { return *state_->GetTimeFlow(); }

    // The returned reference is good until ExpectClosed destroys the dialog. No outline may be
    // left on the screen once opening has returned.
    TJulianDateDialog& Open()
    {
        TJulianDateDialog* dialog = TJulianDateDialog::Open(*state_, kJulianDisplayFrame);
        EXPECT_EQ(platform::LiveOutlineOverlays(), 0);
        return *dialog;
    }
    static std::string TextOf(const TJulianDateDialog& dialog)
    {
        LPascalString255 text;
        dialog.JulianDayField().GetDescriptor(text);
        return std::string(text.Text());
    }
    // An empty field counts as wholly selected, since both texts are empty; the refusal of ""
    // relies on that.
    static bool IsWholeTextSelected(const TJulianDateDialog& dialog)
    {
        QLineEdit* edit = JulianLineEditOf(dialog);
        return edit->selectedText() == edit->text();
    }
    // What a paste leaves in the field: text the keys could not type.
    static void PutText(TJulianDateDialog& dialog, const char* text)
    {
        dialog.JulianDayField().SetDescriptor(LPascalString255(text));
    }
    // A key typed into the keyboard target.
    static void Press(std::uint8_t character, std::uint8_t keyCode = 0)
    {
        platform::ToolboxEvent event;
        event.kind = platform::kKeyDownEvent;
        event.message = platform::MakeKeyMessage(keyCode, character);
        // Goes to whatever holds the target, as a real key would, so Return and Escape have to
        // find their way from the field to the dialog.
        LCommander::GetTarget()->ProcessKeyPress(event);
    }
    static void Click(TJulianDateDialog& dialog, std::int32_t button)
    {
        auto* control = dynamic_cast<LControl*>(dialog.FindPaneByID(button));
        // Ends only this helper when the button is missing, not the calling test.
        ASSERT_NE(control, nullptr);
        control->SimulateHotSpotClick(1);
    }
    // Still a window of the program, shown.
    static bool IsOpen(TJulianDateDialog& dialog)
    {
        const LArray& windows = LWindow::GetWindowList();
        // The list holds LWindow pointers and is searched by the address of one, so the dialog's
        // pointer is converted first. An index of 0 means not found.
        LWindow* window = &dialog;
        return windows.IndexOf(&window) != 0 && dialog.IsVisible();
    }
    // Closed: out of the window list and hidden, then destroyed.
    static void ExpectClosed(TJulianDateDialog& dialog)
    {
        EXPECT_FALSE(IsOpen(dialog));
        EXPECT_EQ(platform::LiveOutlineOverlays(), 0);
        // The dialog is gone after this line, and the caller's reference must not be used again.
        platform::DestroyDeferredObjects();
    }
    std::string UndoText() const { return UndoHistoryItemText(*state_); }

    // Raised on every read, so it also counts how often the tick source was asked.
    std::uint32_t ticks_ = 7000;
    int beeps_ = 0;
    JulianDialogWindows windows_;
    std::unique_ptr<ToolsPaletteApplication> app_;
    std::unique_ptr<TSkyState> state_;
    SkyChangeCounter changes_;
};

TEST_F(JulianDialogFixture, OpensAtItsCornerWithTheJulianDayWholeSelected)
{
    const std::uint32_t before = ticks_;
    TJulianDateDialog& dialog = Open();
    // At least 12 tick reads while opening show that the zoom really ran, although it took no real
    // time.
    EXPECT_GE(ticks_ - before, 12u) << "the rectangles grew out of the display";
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_TRUE(dialog.IsModal());
    const platform::ToolboxRect content = dialog.GetContentRectOnScreen();
    EXPECT_EQ(content.top, kJulianPlacementTop);
    EXPECT_EQ(content.left, kJulianPlacementLeft);
    EXPECT_EQ(content.right - content.left, kJulianDialogWidth);
    EXPECT_EQ(content.bottom - content.top, kJulianDialogHeight);
    // The day is written with five decimals, whatever its value needs.
    EXPECT_EQ(TextOf(dialog), "2460000.25000");
    EXPECT_EQ(LCommander::GetTarget(), &dialog.JulianDayField());
    EXPECT_TRUE(IsWholeTextSelected(dialog));
    EXPECT_EQ(dialog.GetDefaultButtonID(), TJulianDateDialog::kSetTimeButton);
    EXPECT_EQ(dialog.GetCancelButtonID(), TJulianDateDialog::kCancelButton);
    Click(dialog, TJulianDateDialog::kCancelButton);
    ExpectClosed(dialog);
}

TEST_F(JulianDialogFixture, ReturnSetsTheTypedDayAsOneUndoableChange)
{
    TJulianDateDialog& dialog = Open();
    // Copied now, because the dialog is closed by the time the placement is compared.
    const platform::ToolboxRect content = dialog.GetContentRectOnScreen();
    // Typing replaces the selected text.
    TypeIntoJulianField(dialog, "2451545");
    EXPECT_EQ(TextOf(dialog), "2451545");
    Press(platform::kCharReturn);

    EXPECT_EQ(Clock().GetJulianDay(), 2451545.0);
    EXPECT_FALSE(Clock().IsChangePending()) << "set at once";
    CalendarDate date;
    DateFromJulianDay(Clock().GetJulianDay(), date);
    // Day 2451545 is noon Universal Time; the zone of 3600 seconds makes the local date below
    // 13:00.
    EXPECT_EQ(date, (CalendarDate {2000, 1, 1, 12, 0, 0, 0}));
    state_->GetViewingLocation()->GetLocalDate(date);
    EXPECT_EQ(date, (CalendarDate {2000, 1, 1, 13, 0, 0, 0}));
    ASSERT_EQ(state_->GetUndoHistory().GetCount(), 1);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(UndoText().rfind("Undo Time Change", 0), 0u) << UndoText();
    // One message for the whole change: setting the day and posting the action must not announce
    // it twice.
    EXPECT_EQ(changes_.changes, 1);
    EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {9013});
    EXPECT_EQ(beeps_, 0);
    EXPECT_EQ(Placement(), (WindowPlacement {content.top, content.left, content.bottom, content.right, 0, 0}));
    ExpectClosed(dialog);

    // Undone after the dialog has been destroyed, so the action can't depend on it.
    state_->GetUndoHistory().Undo();
    EXPECT_EQ(Clock().GetJulianDay(), kJulianStartDay);
}

TEST_F(JulianDialogFixture, CancelAndEscapeChangeNothingButKeepThePlace)
{
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Cancel");
        // Written anew for each pass, with a 1 in the fifth value, so the 0 expected after closing
        // shows that the record was rewritten.
        Placement() = WindowPlacement {kJulianPlacementTop, kJulianPlacementLeft, 0, 0, 1, 0};
        TJulianDateDialog& dialog = Open();
        const platform::ToolboxRect content = dialog.GetContentRectOnScreen();
        TypeIntoJulianField(dialog, "2451545");
        if (byEscape) {
            // Escape is sent with its key code as well as its character; the other keys here go
            // without one.
            Press(platform::kCharEscape, platform::kKeyCodeEscape);
        } else {
            Click(dialog, TJulianDateDialog::kCancelButton);
        }
        EXPECT_EQ(Clock().GetJulianDay(), kJulianStartDay);
        EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0);
        EXPECT_TRUE(app_->sounds.empty());
        EXPECT_EQ(changes_.changes, 0);
        EXPECT_EQ(Placement(), (WindowPlacement {content.top, content.left, content.bottom, content.right, 0, 0}));
        ExpectClosed(dialog);
    }
}

TEST_F(JulianDialogFixture, TextThatIsNoDayTheClockHoldsIsRefusedWithABeep)
{
    TJulianDateDialog& dialog = Open();
    const WindowPlacement placement = Placement();
    // Besides plain nonsense, the list holds numbers that are refused: "-5" is below zero,
    // "5373484.6" is 0.1 past the latest day, and "1e6" uses an exponent.
    const char* const refused[] = {"", ".", "-", "-5", "6000000", "5373484.6", "1e6", "abc", "1.2.3", "--1",
                                   "2451545-", "   ", "12 34"};
    int beeps = 0;
    for (const char* text : refused) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        PutText(dialog, text);
        // Clears the selection, so the whole text found selected afterwards is the work of the
        // refusal.
        JulianLineEditOf(dialog)->deselect();
        Press(platform::kCharReturn);
        // Both counts rise by one per text, so a missing or doubled beep fails at the text that
        // caused it.
        EXPECT_EQ(beeps_, ++beeps);
        EXPECT_TRUE(IsOpen(dialog));
        EXPECT_EQ(TextOf(dialog), text) << "left as typed";
        EXPECT_TRUE(IsWholeTextSelected(dialog));
        EXPECT_EQ(LCommander::GetTarget(), &dialog.JulianDayField());
    }
    EXPECT_EQ(Clock().GetJulianDay(), kJulianStartDay);
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0);
    EXPECT_TRUE(app_->sounds.empty());
    EXPECT_EQ(changes_.changes, 0);
    // A refusal doesn't close the dialog, so its placement is not stored yet.
    EXPECT_EQ(Placement(), placement);
    Click(dialog, TJulianDateDialog::kCancelButton);
    ExpectClosed(dialog);
}

// Both ends of the range are included. Spaces around the number are accepted, though "12 34" is
// refused, and "-0" counts as 0 where "-5" does not pass.
TEST_F(JulianDialogFixture, EveryPlainDayFromZeroToTheLatestIsSet)
{
    const struct {
        const char* text;
        double julianDay;
    } rows[] = {
        {"0", 0.0},
        {"  2451545.5 ", 2451545.5},
        {"5373484.5", TSkyClock::kLatestJulianDay},
        {"-0", 0.0},
        {".5", 0.5},
    };
    int posted = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Puts the clock back so that every row is a real change, and one that posts no action
        // itself.
        Clock().SetJulianDay(kJulianStartDay, false);
        TJulianDateDialog& dialog = Open();
        PutText(dialog, row.text);
        Click(dialog, TJulianDateDialog::kSetTimeButton);
        EXPECT_EQ(Clock().GetJulianDay(), row.julianDay);
        // The history is never cleared between rows, so it grows by exactly one action per row.
        EXPECT_EQ(state_->GetUndoHistory().GetCount(), ++posted);
        ExpectClosed(dialog);
    }
    EXPECT_EQ(beeps_, 0);
    CalendarDate date;
    Clock().SetJulianDay(0.0, false);
    DateFromJulianDay(Clock().GetJulianDay(), date);
    // Day 0 is noon on 1 January 4713 BC, written as the signed year -4713.
    EXPECT_EQ(date, (CalendarDate {-4713, 1, 1, 12, 0, 0, 0}));
}

// Ends the sky while a typed day waits in the field. The dialog has to close by itself and drop
// the typed text without a sound; the object stays readable until ExpectClosed destroys it.
TEST_F(JulianDialogFixture, ASkyThatEndsClosesTheDialogWithoutAnAction)
{
    TJulianDateDialog& dialog = Open();
    TypeIntoJulianField(dialog, "2451545");
    state_.reset();
    EXPECT_EQ(dialog.GetSkyState(), nullptr);
    EXPECT_TRUE(app_->sounds.empty());
    EXPECT_NE(LCommander::GetTarget(), &dialog.JulianDayField());
    ExpectClosed(dialog);
}

} // namespace
