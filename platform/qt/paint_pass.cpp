#include "platform/paint_pass.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QWindow>

#include "platform/host_window.h"

namespace platform {

namespace {

// Holds timers back for the time of the pass: a timer whose event is not
// delivered stays started and fires on a later pass. A window's own timer
// passes, as it brings the window's update request.
class TimerHold final : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        return event->type() == QEvent::Timer && qobject_cast<QWindow*>(receiver) == nullptr;
    }
};

} // namespace

void PaintPendingWindows()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    ShowDrawnAreas();
    TimerHold hold;
    application->installEventFilter(&hold);
    // Input stays queued in the window system's connection until a pass
    // without the exclusion takes it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    application->removeEventFilter(&hold);
}

} // namespace platform
