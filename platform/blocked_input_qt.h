#pragma once

namespace platform {

// Input to the widgets of a window whose input is blocked (window_system.h):
// the native controls, edit fields and menu bar of such a window take no
// press, double click, key press, wheel turn or context-menu request, and a
// press or double click is reported to the window's client as refused
// (its modal window comes back). The client area's own input goes through
// the input filter (input_events.h), which drops it the same way; moves and
// releases pass, so that no widget is left half pressed.

// Installs the filter once on the running application.
void InstallBlockedInputFilter();

} // namespace platform
