#pragma once

namespace platform {

// Runs the cursor adjustment of the program's window under the pointer
// again, as when Shift, Control or Space goes down or up: the window's
// client is told that the mouse rests where it is, with the modifiers held
// now, and sets the cursor that fits. For a change that alters the cursor
// without a move of the mouse (another tool chosen, say). Nothing happens
// when no window of the program is under the pointer or it takes no input.
void ReadjustCursorUnderPointer();

} // namespace platform
