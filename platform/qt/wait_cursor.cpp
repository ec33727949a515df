#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include "platform/installed.h"

namespace platform {

namespace {

// The cursor change is queued on the X connection, which Qt flushes only on
// its next event pass; a long operation holds the thread until it ends, so
// the connection is flushed here. Other window systems need nothing.
void FlushCursorChange()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr) {
        xcb_flush(connection);
    }
}

bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void PushWaitCursor()
{
    if (WaitCursorSink* sink = Installed<WaitCursorSink>::Find()) {
        sink->WaitCursorPushed();
    }
    // The override cursor covers every window of the program at once and
    // leaves each window's own cursor in place for the restore.
    if (HasGuiApplication()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        FlushCursorChange();
    }
}

void PopWaitCursor()
{
    if (WaitCursorSink* sink = Installed<WaitCursorSink>::Find()) {
        sink->WaitCursorPopped();
    }
    if (HasGuiApplication()) {
        QGuiApplication::restoreOverrideCursor();
        FlushCursorChange();
    }
}

} // namespace platform
