#pragma once

// The keys that stop an animated move or zoom: '.' (the key that types '.')
// and Escape abort it where it stands, the space bar finishes it at once. A
// key counts when it is held or was pressed since the last test.
enum class AbortKind {
    kNone = 0,
    kAbort = 1,
    kFinish = 2,
};

// Runs the input poll (events processed once with input kept, the frame just
// drawn shown), then tests the three keys. Abort wins over finish when both
// were pressed. True when kind is not kNone.
bool AbortKeyPressed(AbortKind& kind);

// Runs the input poll, then forgets the keys pressed so far, so that only
// presses from now on count.
void ClearPendingAbortKeys();
