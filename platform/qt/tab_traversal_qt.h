#pragma once

#include <QWidget>

namespace platform {

// Tab in the program's windows.
//
// In a modal window Tab and Shift-Tab move the keyboard focus through the
// tab stops of its client area: the child widgets that take the focus
// (edit fields, buttons, check boxes, radio buttons, popups; not scroll
// bars), shown and enabled, in the order they were made, wrapping at both
// ends. An application-wide filter does this before any widget or the
// input filter sees the key, so the key never reaches the framework there.
//
// In every other window Qt's own traversal is off: Tab reaches the
// framework as a key record, from the client area or, when a child widget
// has the focus, passed on from it to the client area.

// Installs the filter once on the running application, ahead of the input
// filter (the host window calls it after connecting its input).
void InstallTabTraversal();

// Whether the widget is one of the client area's tab stops.
bool IsTabStop(const QWidget& client, const QWidget& widget);

// Gives the focus to the next (or previous) tab stop after the one holding
// the focus, or to the first (last) when none does. False, with the focus
// unchanged, when the client area has no tab stop.
bool FocusNextTabStop(QWidget& client, bool backwards);

} // namespace platform
