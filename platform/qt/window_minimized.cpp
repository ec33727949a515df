/*
 * Asks about and clears the minimized state on a window's frame widget.
 */
#include "platform/window_minimized.h"

#include <QWidget>

#include "platform/qt/host_window_qt.h"

namespace platform {

bool IsWindowMinimized(HostWindow& window)
{
    return FrameWidgetOf(window)->isMinimized();
}

void RestoreMinimizedWindow(HostWindow& window)
{
    QWidget* frame = FrameWidgetOf(window);
    if (frame->isMinimized()) {
        // Only the minimized bit is cleared, so a maximized window comes back maximized.
        frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    }
}

} // namespace platform
