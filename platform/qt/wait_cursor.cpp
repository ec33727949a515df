#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/installed.h"

namespace platform {

namespace {

bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

// The override cursor covers every window of the program at once and leaves
// each window's own cursor in place for the restore. Qt sends the change to
// the window system at once (under X11 it flushes the connection itself), so
// the wait cursor shows while the operation still holds the thread and no
// event is processed: a paint pass here could re-enter the drawing that is
// busy.
void PushWaitCursor()
{
    if (WaitCursorSink* sink = Installed<WaitCursorSink>::Find()) {
        sink->WaitCursorPushed();
    }
    if (HasGuiApplication()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

void PopWaitCursor()
{
    if (WaitCursorSink* sink = Installed<WaitCursorSink>::Find()) {
        sink->WaitCursorPopped();
    }
    if (HasGuiApplication()) {
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace platform
