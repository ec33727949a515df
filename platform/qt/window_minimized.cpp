#include "platform/window_minimized.h"

#include <QWidget>

#include "platform/qt/host_window_qt.h"

namespace platform {

bool IsWindowMinimized(HostWindow& window)
{
    return FrameWidgetOf(window)->isMinimized();
}

} // namespace platform
