#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>

#include <cstdint>
#include <optional>

#include "platform/input_events.h"

namespace platform {

// Installs the application-wide input filter on the running application (once;
// the application must exist).
void InstallInputFilter();

// Input to receiver becomes records for window (see input_events.h). The
// receiver must be unwatched before it is destroyed.
void WatchInputWindow(QObject* receiver, void* window);
void UnwatchInputWindow(QObject* receiver);

// The key a Qt key event names (modifier keys included), or kNone.
KeyName KeyNameOf(const QKeyEvent& event);

// Shift, Alt and Control bits of Qt's modifiers.
std::uint16_t ModifierBitsOf(Qt::KeyboardModifiers modifiers);

// The key record of a key press or release: kind (key down, auto-key, key
// up), message (key code << 8 | character), when and where as given, and the
// event's Shift, Alt and Control bits plus heldBits (the primary-button and
// Caps Lock bits of the held state). None for a modifier key alone, for a key
// without a toolbox code and text, and for text outside Windows-1252.
std::optional<InputRecord> MakeKeyRecord(const QKeyEvent& event, std::uint32_t when,
                                         ToolboxPoint where, std::uint16_t heldBits);

// The mouse record of a press, double click, release or move: kind mouse
// down, mouse up or null, the global and local points, the button, and the
// event's modifier bits with the primary button from the event's buttons
// plus capsLockBit.
std::optional<InputRecord> MakeMouseRecord(const QMouseEvent& event, std::uint32_t when,
                                           std::uint16_t capsLockBit);

} // namespace platform
