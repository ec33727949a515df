#pragma once

namespace platform {

// Makes the Qt widget application that windows need when no Qt application
// exists yet (tests; the program makes its own at start). A Qt application
// that cannot show widgets already existing is a start-up fault: it is
// reported and the program stops.
void EnsureWidgetApplication();

// Destroys the application that EnsureWidgetApplication made, after Qt's
// deferred deletes, while Qt's per-thread data (its font cache among them)
// still exists; left to the end of the process, it would outlive that data.
// Does nothing when the application was made elsewhere.
void ShutDownWidgetApplication();

// For programs that draw only into images (demos, benchmarks): they need no
// display, so Qt's offscreen platform is used unless the caller chose one.
// Call it before the application is made.
void UseOffscreenDisplayUnlessChosen();

// Runs Qt's deferred deletes now: native peers that were released while a
// call from them was still running are destroyed here. The run loop does it
// once per pass; tests call it directly.
void FlushDeferredReleases();

} // namespace platform
