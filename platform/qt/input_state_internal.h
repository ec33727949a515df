#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

#include "platform/input_events.h"

namespace platform::input_internal {

// The application-wide filter: keeps the held state and routes the input of
// watched receivers (input_state.cpp).
class InputFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receiver, QEvent* event) override;

protected:
    void customEvent(QEvent* event) override;
};

// One piece of input kept while a tracking loop polls. A key the key filter
// acts on (a dialog key, an accelerator) keeps the filter's routing of it:
// after the loop that routing runs first, and only when it does not take
// the key is the record dispatched, as a key outside any loop would be. The
// record's window is null when the key's receiver is not watched (a native
// control): nothing is dispatched then.
struct KeptInput {
    InputRecord record;
    std::function<bool()> heldBackRoute;
};

struct InputState {
    std::array<bool, kKeyNameCount> held {};
    std::array<bool, kKeyNameCount> pressed {};
    KeyMap keyMap;
    // The key each native scan code pressed last, so that a release names
    // the key its press named whatever the modifiers are by then.
    std::unordered_map<std::uint32_t, KeyName> scanCodes;
    bool left = false;
    bool middle = false;
    bool right = false;
    ToolboxPoint mouse;
    bool active = false;
    // A deactivation waiting for the check after the current event pass; an
    // activation before then withdraws it.
    bool deactivationPending = false;
    bool deactivationCheckPosted = false;
    // The focus of one of our windows is lent to a keyboard grab: a
    // deactivation waits until the grab gives the focus back (and is
    // withdrawn) or the focus moves to another window (and is checked).
    bool focusLentToGrab = false;

    std::unordered_map<QObject*, void*> watched;
    InputDispatcher dispatcher;
    std::function<ToolboxPoint(ToolboxPoint)> globalToLocal;

    // Records kept while a tracking loop polls, oldest first.
    std::deque<KeptInput> kept;
    int keepingDepth = 0;
    bool deliveryPosted = false;
    QPointer<InputFilter> filter;
};

InputState& State();

// Shows an obscured cursor again (cursor_obscuring.cpp); called on every
// mouse event that moves the mouse.
void NoteMouseMoved();

// Hands a record to the dispatcher, with the record as the current toolbox
// event; what the dispatcher throws is reported (host_guard.h) and goes no
// further (it would cross Qt).
void Dispatch(const InputRecord& record);

// Whether a tracking loop polls, so that input is kept.
bool IsKeepingInput();

// Keeps a key pressed in receiver during a tracking loop, with the key
// filter's routing of it (answers whether it takes the key), and notes the
// key as held.
void KeepRoutedKey(QObject* receiver, const QKeyEvent& event, std::function<bool()> route);

// Hands a kept piece of input on (see KeptInput).
void DeliverKept(const KeptInput& kept);

// Posts one request to deliver the kept records from the event loop, unless
// one is pending or nothing is kept.
void RequestDelivery();

} // namespace platform::input_internal
