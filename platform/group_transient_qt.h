#pragma once

class QWidget;

namespace platform {

// Marks a shown top-level window as transient for its program's whole window
// group: under X11 its WM_TRANSIENT_FOR names the root window, which window
// managers read as "above every window of this program". So the window
// manager itself keeps a palette above the documents, whichever document the
// user clicks, raises by its title bar or activates from a task bar, and a
// document that is minimised takes no palette with it. Qt writes its own
// transient hint whenever it shows the window, so this follows every show.
// Does nothing off X11.
void MakeTransientForProgram(QWidget* topLevel);

} // namespace platform
