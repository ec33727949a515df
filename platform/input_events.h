#pragma once

#include <cstdint>
#include <functional>

#include "platform/key_map.h"
#include "platform/key_names.h"
#include "platform/toolbox_event.h"
#include "platform/toolbox_event_codes.h"
#include "platform/toolbox_geometry.h"

// Input for the program's windows: the records built from the window
// system's key and mouse events, the held state of keys, buttons and mouse,
// and the still-down service that mouse-tracking loops poll.
//
// How input reaches the framework
// -------------------------------
// One application-wide event filter (input_events_qt.h: InstallInputFilter,
// done by WatchInputWindow) sees every key and mouse event of the process and
// keeps the held state from them. Events whose receiver the host registered
// with WatchInputWindow(receiver, window) are turned into InputRecords and
// handed to the dispatcher installed with SetInputDispatcher; the filter then
// consumes the Qt event, so the receiver's own key and mouse handlers never
// run. Events of other receivers (native child controls) pass on to them
// untouched. The host registers each window's client widget (with mouse
// tracking on, so that moves arrive without a button held, and a focus policy
// that lets it take the keyboard focus) and installs one dispatcher that
// routes a record to the framework window named by InputRecord::window.
//
// While a tracking loop polls (StillDown), input records of watched
// receivers are not dispatched: moves only update the held state, everything
// else is kept in order and dispatched after the loop, when control is back
// in the event loop (or when DeliverKeptInput is called). Accelerator keys
// are kept with it and send their commands then (key_filter.h).
namespace platform {

enum class MouseButton : std::uint8_t { kNone, kLeft, kMiddle, kRight };

enum class InputAction : std::uint8_t {
    kMouseDown,   // a press, or the second press of a double click
    kMouseUp,
    kMouseMove,   // record kind kNullEvent
    kKeyDown,     // record kind kKeyDownEvent or kAutoKeyEvent
    kKeyUp,
    // Shift, Control, Alt or Caps Lock went down or up alone: no key event
    // (kind kNullEvent), only a change of the held state, after which a
    // window may adjust its cursor.
    kModifierKey,
};

struct InputRecord {
    InputAction action = InputAction::kMouseMove;
    // Kind, message, when (ticks), where (global point) and modifiers.
    ToolboxEvent event;
    // The token given to WatchInputWindow for the receiver.
    void* window = nullptr;
    // Mouse records: the point in the receiver's own coordinates (for a
    // host window's client widget, its port point). Key records: unset.
    ToolboxPoint local;
    MouseButton button = MouseButton::kNone;   // mouse records
    KeyName key = KeyName::kNone;              // key records
};

using InputDispatcher = std::function<void(const InputRecord&)>;

// Installs the one receiver of input records (empty: records are dropped).
// Exceptions must not leave the dispatcher: it is called from inside Qt.
void SetInputDispatcher(InputDispatcher dispatcher);

// Held state, kept from every input event the process sees.
bool IsKeyDown(KeyName key);
bool IsShiftKeyDown();
bool IsAltKeyDown();
// The menu key is Alt.
bool IsMenuKeyDown();
bool IsControlKeyDown();
bool IsCapsLockKeyDown();
// Whether the key is held, or went down since the last time this was asked
// for it (that second part is cleared by asking).
bool WasKeyPressed(KeyName key);
bool IsMouseButtonDown(MouseButton button);
// The primary button is the left one: the X server already swaps buttons for
// left-handed users.
bool IsPrimaryButtonDown();
// The mouse position (global) from the last mouse event seen.
ToolboxPoint GlobalMousePosition();
// Held keys by toolbox key code.
KeyMap GetKeyMap();
// The modifier word of the held state (primary button, Alt, Shift, Caps Lock,
// Control).
std::uint16_t HeldModifiers();
// Every key and button counts as released. Done on deactivation, whose
// releases go to another program.
void ReleaseAllInput();

// The system's double-click interval, in ticks.
std::uint32_t GetDoubleClickTicks();

// The application's activation: true while one of its windows has the
// focus. Every change is reported to the application state
// (application_state.h), after the held state was released on deactivation.
// A deactivation counts once the pending events are processed, and not at
// all when one of the application's windows is activated before then (focus
// moving between its own windows).
bool IsApplicationActive();

// Still-down service.
//
// Processes the pending events once (input kept, paint, expose and timers
// through) and answers whether the primary button is still held.
bool StillDown();
// The tracked mouse position, local to the current drawing port (through the
// hook below).
void GetMouse(ToolboxPoint& point);
// Waits the given number of ticks, letting only screen updates through
// (input, timers and posted calls wait until later); finalTicks gets the
// tick count at the end.
void Delay(std::uint32_t ticks, std::uint32_t* finalTicks = nullptr);
// Whether a kept record of a kind in mask waits; copies the first into event
// without removing it.
bool EventAvail(std::uint16_t mask, ToolboxEvent* event);
// Dispatches the kept records in order. Runs by itself once control is back
// in the event loop; the program's own pump may call it first.
void DeliverKeptInput();

// Turns a global point into the current port's local coordinates. The window
// host installs it; without it GetMouse answers global points.
void SetGlobalToLocalHook(std::function<ToolboxPoint(ToolboxPoint global)> hook);

} // namespace platform
