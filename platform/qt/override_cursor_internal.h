#pragma once

namespace platform::override_cursor {

// The one cursor laid over every window of the program, owned here so that
// its two users never pop each other's entry off the application's
// override stack: a cursor hidden while it rests over a running clock, and
// the wait cursor of a long operation. The wait cursor wins while both are
// asked for. The stack holds at most one entry of ours.
void SetHidden(bool hidden);
void SetWaiting(bool waiting);

} // namespace platform::override_cursor
