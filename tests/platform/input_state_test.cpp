/*
 * Sends key, mouse, focus and application-state events through Qt and checks the input state that
 * the platform functions then report. That state is shared by the whole process: presses set it,
 * releases clear it, and a deactivation clears all of it. Activation takes effect at once, but a
 * deactivation waits until the posted events are processed and can be withdrawn before that, so
 * the place of each sendPostedEvents call matters. Records handed to the input dispatcher are
 * collected in dispatched_, and changes of the application's state reach a listener that notes
 * them in order.
 */
#include <QAbstractEventDispatcher>
#include <QApplicationStateChangeEvent>

#include <xcb/xcb.h>

#include "tests/platform/input_test_support.h"

#include "platform/application_state.h"
#include "platform/key_map.h"

namespace {

using input_test::InputFixture;
using platform::KeyName;

// Adds nothing to InputFixture but a suite name. Send, Key, Mouse, dispatched_ and windowToken_
// are inherited from it.
class HeldInput : public InputFixture {};

// Records the changes of the application's state while it exists.
class RecordedStateChanges final : public platform::ApplicationStateListener {
public:
    void ApplicationStateChanged(bool active) override { changes.push_back(active); }

    // One entry per notification, oldest first, so a repeated or missing report shows as well as a
    // wrong value.
    std::vector<bool> changes;

private:
    // Declared after changes, so the vector is already constructed when the listener is installed
    // and still exists when installed_ is destroyed.
    platform::ScopedInstall<platform::ApplicationStateListener> installed_{this};
};

// Holds eight keys at once and looks at them in two ways: by KeyName, and by the numeric code that
// is the key's bit in the map.
TEST_F(HeldInput, HeldKeysSetTheirKeyMapBitsUntilReleased)
{
    struct Held {
        int qtKey;
        const char* text;
        KeyName key;
        std::uint8_t code;
    };
    const Held keys[] = {
        {Qt::Key_A, "a", KeyName::kA, 0},
        {Qt::Key_Z, "z", KeyName::kZ, 6},
        {Qt::Key_Left, "", KeyName::kLeft, 123},
        {Qt::Key_Right, "", KeyName::kRight, 124},
        {Qt::Key_Down, "", KeyName::kDown, 125},
        {Qt::Key_Up, "", KeyName::kUp, 126},
        {Qt::Key_Comma, ",", KeyName::kComma, 43},
        {Qt::Key_Period, ".", KeyName::kPeriod, 47},
    };
    for (const Held& held : keys) {
        Send(Key(QEvent::KeyPress, held.qtKey, held.text));
    }
    platform::KeyMap expected;
    for (const Held& held : keys) {
        EXPECT_TRUE(platform::IsKeyDown(held.key)) << held.text;
        expected.SetDown(held.code, true);
    }
    // Comparing whole maps also catches a bit set for a key that was not pressed.
    EXPECT_EQ(platform::GetKeyMap(), expected);

    Send(Key(QEvent::KeyRelease, Qt::Key_Z, "z"));
    expected.SetDown(6, false);
    EXPECT_FALSE(platform::IsKeyDown(KeyName::kZ));
    EXPECT_EQ(platform::GetKeyMap(), expected);
    EXPECT_TRUE(platform::IsKeyDown(KeyName::kA));
}

// Modifier keys pressed alone still reach the dispatcher, but as kModifierKey records with a null
// event, since MakeKeyRecord gives nothing for them.
TEST_F(HeldInput, ModifierKeysAreHeldAndGiveNoKeyRecord)
{
    Send(Key(QEvent::KeyPress, Qt::Key_Shift, "", Qt::ShiftModifier));
    Send(Key(QEvent::KeyPress, Qt::Key_Control, "", Qt::ShiftModifier | Qt::ControlModifier));
    Send(Key(QEvent::KeyPress, Qt::Key_Alt, "", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // Qt's modifier flags have none for Caps Lock, so its bit can't be read from an event's
    // modifiers as Shift's can.
    Send(Key(QEvent::KeyPress, Qt::Key_CapsLock));
    EXPECT_TRUE(platform::IsShiftKeyDown());
    EXPECT_TRUE(platform::IsControlKeyDown());
    EXPECT_TRUE(platform::IsAltKeyDown());
    // No menu key was sent as such, so one of the four keys pressed above has to answer for it.
    EXPECT_TRUE(platform::IsMenuKeyDown());
    EXPECT_TRUE(platform::IsCapsLockKeyDown());
    EXPECT_EQ(platform::HeldModifiers(), platform::kModifierShift | platform::kModifierControl | platform::kModifierAlt
                                             | platform::kModifierCapsLock);
    for (const platform::InputRecord& record : dispatched_) {
        EXPECT_EQ(record.action, platform::InputAction::kModifierKey);
        EXPECT_EQ(record.event.kind, platform::kNullEvent);
    }
    // Needed beside the loop, which would pass without checking anything if no record had arrived.
    EXPECT_EQ(dispatched_.size(), 4u);

    Send(Key(QEvent::KeyRelease, Qt::Key_Shift));
    EXPECT_FALSE(platform::IsShiftKeyDown());
    EXPECT_TRUE(platform::IsControlKeyDown());
}

TEST_F(HeldInput, AReleaseNamesTheKeyItsPressNamed)
{
    // The same physical key types another symbol once Shift is down.
    Send(Key(QEvent::KeyPress, Qt::Key_Eacute, "\xe9", Qt::NoModifier, 19));
    // The last argument, 11, is what this press and the release below have in common; Qt's key
    // differs, Key_2 against Key_At. Going by Qt's key alone, the release would miss and digit 2
    // would stay down for good.
    Send(Key(QEvent::KeyPress, Qt::Key_2, "2", Qt::NoModifier, 11));
    Send(Key(QEvent::KeyRelease, Qt::Key_At, "@", Qt::ShiftModifier, 11));
    EXPECT_FALSE(platform::IsKeyDown(KeyName::kDigit2));
    // The first press passed 19 and was not released, yet bit 19 must be clear: that number is not
    // an index into the key map.
    EXPECT_FALSE(platform::GetKeyMap().IsDown(19));
}

// A press is remembered until a query reads it, so a tap that begins and ends between two queries
// is not lost.
TEST_F(HeldInput, WasKeyPressedAnswersHeldOrPressedSinceTheLastQuery)
{
    // Pressed and released since the last query: once.
    Send(Key(QEvent::KeyPress, Qt::Key_Space, " "));
    Send(Key(QEvent::KeyRelease, Qt::Key_Space, " "));
    EXPECT_FALSE(platform::IsKeyDown(KeyName::kSpace));
    EXPECT_TRUE(platform::WasKeyPressed(KeyName::kSpace));
    EXPECT_FALSE(platform::WasKeyPressed(KeyName::kSpace));
    // Held: every time, until it is released.
    Send(Key(QEvent::KeyPress, Qt::Key_Space, " "));
    EXPECT_TRUE(platform::WasKeyPressed(KeyName::kSpace));
    EXPECT_TRUE(platform::WasKeyPressed(KeyName::kSpace));
    Send(Key(QEvent::KeyRelease, Qt::Key_Space, " "));
    // The queries made while the key was held have used up its press, so nothing is left to report
    // after the release.
    EXPECT_FALSE(platform::WasKeyPressed(KeyName::kSpace));
    // Neither.
    EXPECT_FALSE(platform::WasKeyPressed(KeyName::kA));
}

TEST_F(HeldInput, ButtonsAndPositionFollowMouseEvents)
{
    Send(Mouse(QEvent::MouseButtonPress, 5, 6, Qt::LeftButton, Qt::LeftButton));
    Send(Mouse(QEvent::MouseButtonPress, 5, 6, Qt::RightButton, Qt::LeftButton | Qt::RightButton));
    Send(Mouse(QEvent::MouseMove, 7, 9, Qt::NoButton, Qt::LeftButton | Qt::RightButton));
    EXPECT_TRUE(platform::IsPrimaryButtonDown());
    EXPECT_TRUE(platform::IsMouseButtonDown(platform::MouseButton::kRight));
    EXPECT_FALSE(platform::IsMouseButtonDown(platform::MouseButton::kMiddle));
    // The move was to x 7, y 9 in the window. The helper's global point lies 100 further right and
    // 200 further down, which gives v 209 and h 107.
    EXPECT_EQ(platform::GlobalMousePosition(), (platform::ToolboxPoint {209, 107}));
    // The right button is down too but has no modifier bit.
    EXPECT_EQ(platform::HeldModifiers(), platform::kModifierPrimaryButton);

    Send(Mouse(QEvent::MouseButtonRelease, 7, 9, Qt::LeftButton, Qt::RightButton));
    EXPECT_FALSE(platform::IsPrimaryButtonDown());
    EXPECT_TRUE(platform::IsMouseButtonDown(platform::MouseButton::kRight));
}

TEST_F(HeldInput, EverythingIsReleasedOnDeactivation)
{
    // Start inactive, whatever an earlier test left, so that both changes show.
    QApplicationStateChangeEvent start(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &start);
    QCoreApplication::sendPostedEvents();
    // Created after the events above are processed, so the change to inactive made as preparation
    // is not recorded.
    RecordedStateChanges recorded;
    const std::vector<bool>& changes = recorded.changes;
    QApplicationStateChangeEvent activate(Qt::ApplicationActive);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &activate);
    // Checked without processing posted events first: an activation doesn't wait.
    EXPECT_TRUE(platform::IsApplicationActive());

    Send(Key(QEvent::KeyPress, Qt::Key_A, "a"));
    Send(Key(QEvent::KeyPress, Qt::Key_Up));
    Send(Key(QEvent::KeyPress, Qt::Key_Shift, "", Qt::ShiftModifier));
    Send(Mouse(QEvent::MouseButtonPress, 1, 1, Qt::LeftButton, Qt::LeftButton));
    QApplicationStateChangeEvent deactivate(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivate);
    QCoreApplication::sendPostedEvents();

    EXPECT_FALSE(platform::IsApplicationActive());
    EXPECT_FALSE(platform::IsKeyDown(KeyName::kA));
    EXPECT_FALSE(platform::IsShiftKeyDown());
    EXPECT_FALSE(platform::IsPrimaryButtonDown());
    // Compared with an empty map, so a key left down that is not named above would show too.
    EXPECT_EQ(platform::GetKeyMap(), platform::KeyMap {});
    EXPECT_EQ(platform::HeldModifiers(), 0);
    EXPECT_EQ(changes, (std::vector<bool> {true, false}));
}

// Delivers the event at once but leaves posted events alone, so after Qt::ApplicationInactive the
// caller still sees the program active until it calls sendPostedEvents.
void SendApplicationState(Qt::ApplicationState applicationState)
{
    QApplicationStateChangeEvent event(applicationState);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

// Focus moving between two of the program's own windows: inactive, then
// active again within one event pass.
TEST_F(HeldInput, AnActivationWithinTheEventPassWithdrawsTheDeactivation)
{
    SendApplicationState(Qt::ApplicationActive);
    QCoreApplication::sendPostedEvents();
    RecordedStateChanges recorded;
    const std::vector<bool>& changes = recorded.changes;
    Send(Key(QEvent::KeyPress, Qt::Key_A, "a"));
    Send(Mouse(QEvent::MouseButtonPress, 1, 1, Qt::LeftButton, Qt::LeftButton));

    SendApplicationState(Qt::ApplicationInactive);
    // The deactivation is pending here, and neither the active flag nor the held keys may change
    // yet.
    EXPECT_TRUE(platform::IsApplicationActive());
    EXPECT_TRUE(platform::IsKeyDown(KeyName::kA));
    SendApplicationState(Qt::ApplicationActive);
    QCoreApplication::sendPostedEvents();

    // Neither half of the pair may be reported. A listener told of both would react to a loss of
    // focus that the user never saw, and the held key and button would be forgotten.
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(platform::IsApplicationActive());
    EXPECT_TRUE(platform::IsKeyDown(KeyName::kA));
    EXPECT_TRUE(platform::IsPrimaryButtonDown());

    // A later deactivation of its own is still reported.
    SendApplicationState(Qt::ApplicationInactive);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(changes, (std::vector<bool> {false}));
    EXPECT_FALSE(platform::IsKeyDown(KeyName::kA));
}

TEST_F(HeldInput, ADeactivationCountsOnceThePendingEventsAreProcessed)
{
    SendApplicationState(Qt::ApplicationActive);
    QCoreApplication::sendPostedEvents();
    RecordedStateChanges recorded;
    const std::vector<bool>& changes = recorded.changes;
    Send(Key(QEvent::KeyPress, Qt::Key_Shift, "", Qt::ShiftModifier));
    Send(Mouse(QEvent::MouseButtonPress, 1, 1, Qt::LeftButton, Qt::LeftButton));

    SendApplicationState(Qt::ApplicationInactive);
    // A second deactivation while the first is pending must not add a second report.
    SendApplicationState(Qt::ApplicationInactive);
    EXPECT_TRUE(changes.empty());
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(changes, (std::vector<bool> {false}));
    EXPECT_FALSE(platform::IsApplicationActive());
    EXPECT_FALSE(platform::IsShiftKeyDown());
    EXPECT_FALSE(platform::IsPrimaryButtonDown());
    EXPECT_EQ(platform::GetKeyMap(), platform::KeyMap {});

    // No posted events are processed after this, so the true entry has to be there as soon as the
    // event is delivered.
    SendApplicationState(Qt::ApplicationActive);
    EXPECT_EQ(changes, (std::vector<bool> {false, true}));
}

// While a test's state stands in for Qt's, the listener hears that state
// only, and Qt's again once it is gone.
TEST_F(HeldInput, QtsChangesGoUnheardWhileAnotherStateIsInUse)
{
    SendApplicationState(Qt::ApplicationActive);
    QCoreApplication::sendPostedEvents();
    RecordedStateChanges recorded;
    platform::ManualApplicationState manual;
    platform::SetApplicationStateSourceForTesting(&manual);
    SendApplicationState(Qt::ApplicationInactive);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(platform::IsApplicationActive());
    manual.SetActive(false);
    // Puts Qt's state back in use. It must happen before the test ends, as manual is a local
    // variable and was installed by its address.
    platform::SetApplicationStateSourceForTesting(nullptr);
    SendApplicationState(Qt::ApplicationActive);
    // Three things happened after the recorder was made: Qt's deactivation, SetActive(false) and
    // Qt's activation. Two entries mean that one of the first two went unreported.
    EXPECT_EQ(recorded.changes, (std::vector<bool> {false, true}));
}

// An X focus event as the X server sends it to one of the program's windows,
// through the native event filters.
void SendFocusEvent(std::uint8_t type, std::uint8_t mode, std::uint8_t detail = XCB_NOTIFY_DETAIL_NONLINEAR)
{
    // XCB uses the same struct for focus-in and focus-out events, so response_type alone tells
    // them apart.
    xcb_focus_in_event_t event {};
    event.response_type = type;
    event.mode = mode;
    event.detail = detail;
    qintptr result = 0;
    // The filters run before this returns, so the event can live on the stack. Qt's X11 plugin
    // passes its events under this same type name, by which a filter knows how to read the
    // pointer.
    QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), &event, &result);
}

// A keyboard grab (the window manager moving a palette by its title bar)
// takes the focus, and Qt reports the program inactive: that counts only
// once the grab hands the focus to another window, never while it lasts.
TEST_F(HeldInput, AKeyboardGrabDefersTheDeactivationUntilItEnds)
{
    // How a grab can end, and the state changes expected from the whole course of it.
    struct Case {
        const char* grabEnd;
        std::uint8_t type;
        std::uint8_t mode;
        std::vector<bool> changes;
    };
    const Case cases[] = {
        {"the focus back", XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB, {}},
        {"the focus to another program", XCB_FOCUS_OUT, XCB_NOTIFY_MODE_WHILE_GRABBED, {false}},
    };
    for (const Case& each : cases) {
        // Each case starts active with a fresh recorder, so what the case before it left behind
        // can't count.
        SendApplicationState(Qt::ApplicationActive);
        QCoreApplication::sendPostedEvents();
        RecordedStateChanges recorded;
        Send(Key(QEvent::KeyPress, Qt::Key_A, "a"));

        // The focus event comes before Qt's deactivation, since it is what marks the loss of focus
        // as a grab. Without it, the sendPostedEvents below would make the deactivation count, as
        // in the earlier tests.
        SendFocusEvent(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
        SendApplicationState(Qt::ApplicationInactive);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(recorded.changes.empty()) << each.grabEnd;
        EXPECT_TRUE(platform::IsApplicationActive()) << each.grabEnd;
        EXPECT_TRUE(platform::IsKeyDown(KeyName::kA)) << each.grabEnd;

        SendFocusEvent(each.type, each.mode);
        // When the focus comes back, Qt reports the program active again. In the other case no
        // further state event follows, so the focus-out itself has to release the deferred
        // deactivation.
        if (each.type == XCB_FOCUS_IN) {
            SendApplicationState(Qt::ApplicationActive);
        }
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(recorded.changes, each.changes) << each.grabEnd;
        // An empty list means the program never stopped being active, so one expectation serves
        // both cases.
        EXPECT_EQ(platform::IsApplicationActive(), each.changes.empty()) << each.grabEnd;
    }
}

// Focus events sent only because the pointer is over a window say nothing
// of a grab: the deactivation counts as usual.
TEST_F(HeldInput, APointerFocusEventLendsNothingToAGrab)
{
    SendApplicationState(Qt::ApplicationActive);
    QCoreApplication::sendPostedEvents();
    RecordedStateChanges recorded;

    // Same type and mode as the start of a grab in the test above. Just the detail differs, and it
    // must be enough to have the event ignored.
    SendFocusEvent(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_POINTER);
    SendApplicationState(Qt::ApplicationInactive);
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(recorded.changes, (std::vector<bool> {false}));
}

TEST_F(HeldInput, WatchedReceiversGetRecordsOthersKeepTheirEvents)
{
    // A receiver that isn't watched: its key press still updates the held keys, but no record is
    // dispatched for it.
    QObject other;
    Send(&other, Key(QEvent::KeyPress, Qt::Key_B, "b"));
    EXPECT_TRUE(platform::IsKeyDown(KeyName::kB));
    EXPECT_TRUE(dispatched_.empty());

    Send(Key(QEvent::KeyPress, Qt::Key_C, "c"));
    Send(Mouse(QEvent::MouseButtonPress, 3, 4, Qt::MiddleButton, Qt::MiddleButton));
    // Stops the test here if a record is missing, as the lines below index into the list.
    ASSERT_EQ(dispatched_.size(), 2u);
    EXPECT_EQ(dispatched_[0].window, &windowToken_);
    EXPECT_EQ(dispatched_[0].key, KeyName::kC);
    EXPECT_EQ(dispatched_[0].event.message, platform::MakeKeyMessage(8, 'c'));
    EXPECT_EQ(dispatched_[1].button, platform::MouseButton::kMiddle);
    EXPECT_EQ(dispatched_[1].local, (platform::ToolboxPoint {4, 3}));
}

TEST_F(HeldInput, AThrowingDispatcherDoesNotCrossTheEventFilter)
{
    // Qt doesn't support exceptions thrown out of event handling, so the filter has to catch this
    // one and write its text to stderr, which is captured before the event is sent.
    platform::SetInputDispatcher([](const platform::InputRecord&) { throw std::runtime_error("handler failed"); });
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Send(Key(QEvent::KeyPress, Qt::Key_C, "c")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("handler failed"), std::string::npos);
}

TEST(DoubleClickInterval, IsTheStyleHintInTicks)
{
    // Qt's default interval is 400 ms.
    const std::uint32_t ticks = platform::GetDoubleClickTicks();
    // The bounds are wide because the style hint can vary with the platform. Zero is ruled out,
    // since it would leave no time for a second click.
    EXPECT_GE(ticks, 1u);
    EXPECT_LE(ticks, 120u);
}

} // namespace
