#include "platform/wait_cursor.h"

#include "platform/installed.h"
#include "platform/qt/override_cursor_internal.h"

namespace platform {

// The override cursor covers every window of the program at once and leaves
// each window's own cursor in place for the restore; it also hides a resting
// cursor, and the wait cursor wins while both are asked for. Qt sends the
// change to the window system at once (under X11 it flushes the connection
// itself), so the wait cursor shows while the operation still holds the
// thread and no event is processed: a paint pass here could re-enter the
// drawing that is busy.
void PushWaitCursor()
{
    if (WaitCursorSink* sink = Installed<WaitCursorSink>::Find()) {
        sink->WaitCursorPushed();
    }
    override_cursor::SetWaiting(true);
}

void PopWaitCursor()
{
    if (WaitCursorSink* sink = Installed<WaitCursorSink>::Find()) {
        sink->WaitCursorPopped();
    }
    override_cursor::SetWaiting(false);
}

} // namespace platform
