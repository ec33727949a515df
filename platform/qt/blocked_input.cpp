/*
 * Swallows presses, keys, wheel turns and context menus meant for host windows whose input is
 * disabled. One filter on the application sees each event before its receiver does: answering
 * false lets the event go on, true ends it there. Installing it needs a running application.
 */
#include "platform/blocked_input_qt.h"

#include <QWidget>

#include "platform/host_guard.h"
#include "platform/host_window.h"
#include "platform/qt/application_filter_qt.h"
#include "platform/qt/host_window_qt.h"
#include "platform/window_system.h"

namespace platform {

namespace {

bool IsPress(QEvent::Type type)
{
    // Qt sends a double click in place of the second press, so both count as presses.
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

bool IsBlockedInput(QEvent::Type type)
{
    return IsPress(type) || type == QEvent::KeyPress || type == QEvent::Wheel || type == QEvent::ContextMenu;
}

class BlockedInputFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!IsBlockedInput(event->type())) {
            return false;
        }
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        // A dialog of the system's own (a file dialog parented to a blocked
        // window) is the modal window itself: its input passes.
        HostWindow* host = HostOfOwnWindow(widget);
        if (host == nullptr || widget == ClientWidgetOf(*host) || CurrentWindowSystem().IsInputEnabled(host)) {
            return false;
        }
        // Only a press is reported to the client; blocked keys, wheel turns and context menus
        // vanish silently.
        if (HostWindowClient* client = host->Client(); client != nullptr && IsPress(event->type())) {
            GuardedCall("refused press", [client] { client->InputRefused(); });
        }
        return true;
    }
};

} // namespace

void InstallBlockedInputFilter()
{
    InstallApplicationFilter<BlockedInputFilter>();
}

} // namespace platform
