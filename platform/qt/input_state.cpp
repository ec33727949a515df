/*
 * Keeps one shared state of keys, buttons and mouse for the application and routes input events by
 * it. The event filter first updates that state, then builds a record, which is dispatched when
 * the receiver is watched or queued while a tracking loop polls. Polling functions such as
 * IsKeyDown read the same state, so the update has to precede the dispatch. Deactivation takes a
 * slower path: it is marked as pending and checked by a low-priority event, which an activation or
 * a keyboard grab can forestall. InstallInputFilter sets up the filter, and WatchInputWindow calls
 * it.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>

#include <utility>

#include "platform/application_state.h"
#include "platform/event_pump.h"
#include "platform/qt/fonts_qt.h"
#include "platform/host_guard.h"
#include "platform/qt/input_events_qt.h"
#include "platform/qt/input_state_internal.h"
#include "platform/qt/keyboard_grab_watch.h"
#include "platform/ticks.h"

namespace platform {

namespace input_internal {

InputState& State()
{
    // Built on the first call, so it can be used from other files without depending on the order
    // of their static initialization.
    static InputState state;
    return state;
}

namespace {

std::size_t Index(KeyName key)
{
    // Does no range check: the result indexes arrays of kKeyNameCount entries, so the key must be
    // below that.
    return static_cast<std::size_t>(key);
}

// Each registration returns a number Qt gives out once, which lets customEvent tell the two
// requests apart.
const QEvent::Type kDeliveryEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kDeactivationCheckEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

void Dispatch(const InputRecord& record)
{
    // The dispatcher is copied, so that a handler may replace it through SetInputDispatcher
    // without destroying the function that is still running.
    const InputDispatcher dispatcher = State().dispatcher;
    if (!dispatcher) {
        return;
    }
    const CurrentEventScope current(record.event);
    GuardedCall("input", [&] { dispatcher(record); });
}

namespace {

void SetKeyHeld(KeyName key, bool down)
{
    InputState& state = State();
    // A press is noted in both arrays, a release clears only the held one. A key tapped between
    // two polls is therefore still reported by WasKeyPressed.
    state.held[Index(key)] = down;
    if (down) {
        state.pressed[Index(key)] = true;
    }
    if (const auto code = ToolboxKeyCode(key)) {
        state.keyMap.SetDown(*code, down);
    }
}

// The key of a press or release, as far as the held state is concerned.
KeyName UpdateKeyState(const QKeyEvent& event)
{
    InputState& state = State();
    const std::uint32_t scanCode = event.nativeScanCode();
    KeyName key = KeyNameOf(event);
    if (event.type() == QEvent::KeyPress) {
        // A scan code of 0 means the event carries none. Storing it would make unrelated keys
        // share one entry.
        if (scanCode != 0 && key != KeyName::kNone) {
            state.scanCodes[scanCode] = key;
        }
    } else if (scanCode != 0) {
        // Example: keypad 7 is pressed as kKeypad7, Num Lock changes, and the release arrives as
        // Key_Home. The lookup turns it back into kKeypad7; otherwise that key would stay held.
        // The entry remains until the next press overwrites it or ReleaseAllInput clears the map.
        if (const auto found = state.scanCodes.find(scanCode); found != state.scanCodes.end()) {
            key = found->second;
        }
    }
    // A release marked as auto-repeat leaves the key held, but the key is still returned because
    // the filter routes by it.
    if (key == KeyName::kNone || (event.type() == QEvent::KeyRelease && event.isAutoRepeat())) {
        return key;
    }
    SetKeyHeld(key, event.type() == QEvent::KeyPress);
    return key;
}

void UpdateMouseState(const QMouseEvent& event)
{
    InputState& state = State();
    // The buttons are copied whole from the event rather than switched one by one, so a release
    // that never arrived is made good by the next mouse event.
    state.left = (event.buttons() & Qt::LeftButton) != 0;
    state.middle = (event.buttons() & Qt::MiddleButton) != 0;
    state.right = (event.buttons() & Qt::RightButton) != 0;
    const QPointF global = event.globalPosition();
    const auto clamp = [](double value) {
        return static_cast<std::int16_t>(value < -32768.0 ? -32768 : value > 32767.0 ? 32767 : static_cast<int>(value));
    };
    const ToolboxPoint position {clamp(global.y()), clamp(global.x())};
    // A click without movement does not count as a move, so it does not call NoteMouseMoved.
    if (position != state.mouse) {
        state.mouse = position;
        NoteMouseMoved();
    }
}

std::uint16_t CapsLockBit()
{
    return IsCapsLockKeyDown() ? kModifierCapsLock : 0;
}

std::uint16_t HeldBitsForKeys()
{
    // Qt's modifiers on a key event carry neither the mouse button nor Caps Lock, so both come
    // from the tracked state.
    return static_cast<std::uint16_t>(CapsLockBit() | (IsPrimaryButtonDown() ? kModifierPrimaryButton : 0));
}

// Hands a record of a watched receiver on, or keeps it while a tracking loop
// polls. Answers whether the Qt event is consumed.
bool Route(QObject* receiver, std::optional<InputRecord> record)
{
    InputState& state = State();
    const auto found = state.watched.find(receiver);
    if (found == state.watched.end()) {
        // Input to an unwatched receiver is not consumed and goes on to Qt's own handling.
        return false;
    }
    if (!record) {
        // A watched receiver's event is consumed even when it yields no record, so Qt does not act
        // on a key the dispatcher never sees.
        return true;
    }
    record->window = found->second;
    if (state.keepingDepth > 0) {
        // Moves are dropped, not kept: a polling loop reads the position from the state, which the
        // filter has already updated.
        if (record->action != InputAction::kMouseMove) {
            state.kept.push_back({*record, 0});
        }
        return true;
    }
    // Older kept input goes out first, otherwise this record would overtake it.
    DeliverKeptInput();
    Dispatch(*record);
    return true;
}

std::optional<InputRecord> ModifierKeyRecord(const QKeyEvent& event, KeyName key)
{
    if (!IsModifierKey(key) || event.isAutoRepeat()) {
        return std::nullopt;
    }
    InputRecord record;
    record.action = InputAction::kModifierKey;
    record.key = key;
    // A modifier key alone is no key event, so the record is a null event that carries the new
    // modifier bits; repeats give none.
    record.event.kind = kNullEvent;
    record.event.time = Ticks();
    record.event.where = State().mouse;
    record.event.modifiers = static_cast<std::uint16_t>(ModifierBitsOf(event.modifiers()) | HeldBitsForKeys());
    return record;
}

void SetApplicationActive(bool active)
{
    InputState& state = State();
    if (!active) {
        // Runs even when the application already counts as inactive. The releases of keys held now
        // may go to another program, and the keys would otherwise stay down here.
        ReleaseAllInput();
    }
    if (state.active == active) {
        return;
    }
    // Set before the report, so that code reached from it already gets the new answer from
    // IsApplicationActive.
    state.active = active;
    GuardedCall("application state", [&] { ReportQtApplicationState(active); });
}

void PostDeactivationCheck()
{
    InputState& state = State();
    if (state.deactivationCheckPosted || state.filter.isNull()) {
        return;
    }
    state.deactivationCheckPosted = true;
    // Low priority puts the check behind the normal events already posted. The event queue owns
    // the event and deletes it.
    QCoreApplication::postEvent(state.filter.data(), new QEvent(kDeactivationCheckEvent), Qt::LowEventPriority);
}

// Focus moving between two of the application's own windows passes through
// "inactive" for an instant. A deactivation is therefore held back until the
// events of the current pass are processed, and dropped when one of our
// windows is activated meanwhile. While a keyboard grab holds the focus (the
// window manager moving a window) it is held back until the grab ends: hiding
// the palettes then would end the move.
void NoteApplicationState(bool active)
{
    InputState& state = State();
    if (active) {
        // A check already posted is not taken back; it finds nothing pending and does nothing.
        state.deactivationPending = false;
        SetApplicationActive(true);
        return;
    }
    state.deactivationPending = true;
    PostDeactivationCheck();
}

void CheckPendingDeactivation()
{
    InputState& state = State();
    state.deactivationCheckPosted = false;
    // The order of the two tests matters: while the focus is lent the exchange is not reached, so
    // the deactivation stays pending for NoteFocusGone to take up.
    if (state.focusLentToGrab || !std::exchange(state.deactivationPending, false)) {
        return;
    }
    SetApplicationActive(false);
}

} // namespace

void NoteFocusLentToGrab()
{
    State().focusLentToGrab = true;
}

void NoteFocusBack()
{
    State().focusLentToGrab = false;
}

void NoteFocusGone()
{
    InputState& state = State();
    // The lent mark is cleared in either case. A pending deactivation is then posted as a check
    // rather than carried out, so an activation of another of our windows can still withdraw it.
    if (!std::exchange(state.focusLentToGrab, false) || !state.deactivationPending) {
        return;
    }
    PostDeactivationCheck();
}

bool InputFilter::eventFilter(QObject* receiver, QEvent* event)
{
    // Installed on the application, the filter can see one event several times as Qt passes it
    // from object to object. The state updates must therefore bear repetition. Returning true
    // stops the event there.
    switch (event->type()) {
    case QEvent::ApplicationStateChange:
        NoteApplicationState(static_cast<QApplicationStateChangeEvent*>(event)->applicationState() == Qt::ApplicationActive);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& keyEvent = *static_cast<QKeyEvent*>(event);
        const KeyName key = UpdateKeyState(keyEvent);
        if (IsModifierKey(key)) {
            return Route(receiver, ModifierKeyRecord(keyEvent, key));
        }
        const ToolboxPoint where = State().mouse;
        return Route(receiver, MakeKeyRecord(keyEvent, Ticks(), where, HeldBitsForKeys()));
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const auto& mouseEvent = *static_cast<QMouseEvent*>(event);
        UpdateMouseState(mouseEvent);
        return Route(receiver, MakeMouseRecord(mouseEvent, Ticks(), CapsLockBit()));
    }
    default:
        return false;
    }
}

void InputFilter::customEvent(QEvent* event)
{
    if (event->type() == kDeliveryEvent) {
        // Cleared before the delivery, so that input kept during it can request another one.
        State().deliveryPosted = false;
        DeliverKeptInput();
    } else if (event->type() == kDeactivationCheckEvent) {
        CheckPendingDeactivation();
    }
}

bool IsKeepingInput()
{
    return State().keepingDepth > 0;
}

void KeepRoutedKey(QObject* receiver, const QKeyEvent& event, std::function<bool()> route)
{
    InputState& state = State();
    UpdateKeyState(event);
    KeptInput kept;
    kept.heldBackRoute = std::move(route);
    const auto found = state.watched.find(receiver);
    // The record is made now, not at delivery: its time, mouse position and held bits must be
    // those of the key press.
    if (const auto record = MakeKeyRecord(event, Ticks(), state.mouse, HeldBitsForKeys());
            record && found != state.watched.end()) {
        kept.record = *record;
        kept.record.window = found->second;
    }
    state.kept.push_back(kept);
}

void DeliverKept(const KeptInput& kept)
{
    if (kept.heldBackRoute) {
        // Starts as true so that a routing that throws counts as having taken the key, which is
        // then not dispatched as well.
        bool taken = true;
        GuardedCall("key filter", [&] { taken = kept.heldBackRoute(); });
        if (taken || kept.record.window == nullptr) {
            return;
        }
    }
    Dispatch(kept.record);
}

void RequestDelivery()
{
    InputState& state = State();
    if (state.kept.empty() || state.deliveryPosted || state.filter.isNull()) {
        return;
    }
    state.deliveryPosted = true;
    QCoreApplication::postEvent(state.filter.data(), new QEvent(kDeliveryEvent));
}

} // namespace input_internal

using input_internal::State;

void InstallInputFilter()
{
    auto& state = State();
    if (!state.filter.isNull()) {
        return;
    }
    EnsureGuiApplication();
    QCoreApplication* application = QCoreApplication::instance();
    // The application owns the filter. When the application is destroyed the QPointer turns null,
    // so a later call installs a new filter and resets the flags of requests that died with the
    // old one.
    state.filter = new input_internal::InputFilter(application);
    state.deliveryPosted = false;
    state.deactivationPending = false;
    state.deactivationCheckPosted = false;
    state.focusLentToGrab = false;
    // Read from Qt directly, as state changes before the installation did not pass through the
    // filter.
    state.active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    application->installEventFilter(state.filter.data());
    static input_internal::KeyboardGrabWatch grabWatch;
    application->installNativeEventFilter(&grabWatch);
}

void WatchInputWindow(QObject* receiver, void* window)
{
    InstallInputFilter();
    State().watched[receiver] = window;
}

void UnwatchInputWindow(QObject* receiver)
{
    auto& state = State();
    const auto found = state.watched.find(receiver);
    if (found == state.watched.end()) {
        return;
    }
    void* const window = found->second;
    state.watched.erase(found);
    // Kept keys the key filter routes still go to it (an accelerator still
    // sends its command); the window's other input goes with it.
    for (input_internal::KeptInput& kept : state.kept) {
        // These entries must lose their window before the erase below, which removes whatever
        // still names it. With a null window DeliverKept runs the routing and dispatches nothing.
        if (kept.heldBackRoute && kept.record.window == window) {
            kept.record.window = nullptr;
        }
    }
    std::erase_if(state.kept, [window](const input_internal::KeptInput& kept) { return kept.record.window == window; });
}

void SetInputDispatcher(InputDispatcher dispatcher)
{
    State().dispatcher = std::move(dispatcher);
}

bool IsKeyDown(KeyName key)
{
    return key != KeyName::kNone && key != KeyName::kCount && State().held[static_cast<std::size_t>(key)];
}

bool IsShiftKeyDown()
{
    return IsKeyDown(KeyName::kShift);
}

bool IsAltKeyDown()
{
    return IsKeyDown(KeyName::kAlt);
}

bool IsMenuKeyDown()
{
    // The menu key is Alt here, so this gives the same answer as IsAltKeyDown.
    return IsKeyDown(KeyName::kAlt);
}

bool IsControlKeyDown()
{
    return IsKeyDown(KeyName::kControl);
}

bool IsCapsLockKeyDown()
{
    return IsKeyDown(KeyName::kCapsLock);
}

bool WasKeyPressed(KeyName key)
{
    if (key == KeyName::kNone || key == KeyName::kCount) {
        return false;
    }
    // The exchange stands on its own line so that the mark is cleared even when the key is still
    // held. A key tapped since the last call gives true once and then false; a held key gives true
    // on every call.
    const bool pressedSince = std::exchange(State().pressed[static_cast<std::size_t>(key)], false);
    return IsKeyDown(key) || pressedSince;
}

bool IsMouseButtonDown(MouseButton button)
{
    const auto& state = State();
    switch (button) {
    case MouseButton::kLeft:
        return state.left;
    case MouseButton::kMiddle:
        return state.middle;
    case MouseButton::kRight:
        return state.right;
    case MouseButton::kNone:
        break;
    }
    return false;
}

bool IsPrimaryButtonDown()
{
    return State().left;
}

ToolboxPoint GlobalMousePosition()
{
    return State().mouse;
}

KeyMap GetKeyMap()
{
    return State().keyMap;
}

std::uint16_t HeldModifiers()
{
    std::uint16_t bits = input_internal::HeldBitsForKeys();
    if (IsAltKeyDown()) {
        bits |= kModifierAlt;
    }
    if (IsShiftKeyDown()) {
        bits |= kModifierShift;
    }
    if (IsControlKeyDown()) {
        bits |= kModifierControl;
    }
    return bits;
}

void ReleaseAllInput()
{
    auto& state = State();
    // Only the state is cleared: no key-up records are sent, and the mouse position, the watched
    // windows and the kept input stay as they are.
    state.held = {};
    state.pressed = {};
    state.keyMap.Clear();
    state.scanCodes.clear();
    state.left = state.middle = state.right = false;
}

std::uint32_t GetDoubleClickTicks()
{
    EnsureGuiApplication();
    const int milliseconds = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // Converts milliseconds to ticks of a sixtieth of a second, rounded to the nearest: 410 ms
    // gives (24600 + 500) / 1000 = 25. The 64-bit product cannot overflow for an int interval.
    return static_cast<std::uint32_t>((static_cast<std::int64_t>(milliseconds) * 60 + 500) / 1000);
}

bool IsApplicationActive()
{
    return State().active;
}

} // namespace platform
