#pragma once

namespace platform {

// One pass that shows what was drawn into the windows outside their paint
// cycles, then lets the windows paint what they marked for drawing and take
// the window system's expose events, while input, socket
// notifications and timers wait for the next full pass of the run loop. A
// window that draws during a long step (the splash's progress texts while
// the application is being made) shows its drawing at once, and nothing the
// user does reaches a half-made program. Does nothing without a Qt
// application.
void PaintPendingWindows();

} // namespace platform
