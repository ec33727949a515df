/*
 * Gives the activation back to the front regular window after a click in a floating one, by an
 * event filter on the whole application. A press remembers the floating window's frame; the press,
 * that frame's activation and the release of the last button each queue a hand-back, which looks
 * up the front window only when it runs.
 */
#include "platform/palette_click_focus_qt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "platform/host_window.h"
#include "platform/qt/application_filter_qt.h"
#include "platform/qt/host_window_qt.h"
#include "platform/window_system.h"

namespace platform {

namespace {

// The front visible regular window, when no modal window is shown.
HostWindow* FrontRegularWindow()
{
    WindowSystem& system = CurrentWindowSystem();
    const std::vector<HostWindow*> stack = system.StackingList();
    // The first visible modal or regular window decides and floating ones are passed over. A
    // regular window with its input disabled gives null, not the next one behind it.
    for (HostWindow* each : stack) {
        if (!system.IsVisible(each)) {
            continue;
        }
        if (each->Layer() == WindowLayer::Modal) {
            return nullptr;
        }
        if (each->Layer() == WindowLayer::Regular) {
            return system.IsInputEnabled(each) ? each : nullptr;
        }
    }
    return nullptr;
}

class PaletteClickFocus final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            NotePress(qobject_cast<QWidget*>(receiver));
            break;
        case QEvent::WindowActivate:
            // The window manager's activation may come after the press.
            if (!palette_.isNull() && receiver == palette_.data()) {
                HandBackLater();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (!palette_.isNull() && QApplication::mouseButtons() == Qt::NoButton) {
                HandBackLater();
                // The hand-back just queued does not read this, and a later activation without a
                // press is left alone.
                palette_ = nullptr;
            }
            break;
        default:
            break;
        }
        // The filter only watches: the press still reaches the control under it.
        return false;
    }

private:
    void NotePress(QWidget* widget)
    {
        HostWindow* host = HostOfOwnWindow(widget);
        // A line edit needs the activation for typing, so a press there keeps it.
        if (host == nullptr || host->Layer() != WindowLayer::Floating || qobject_cast<QLineEdit*>(widget) != nullptr) {
            palette_ = nullptr;
            return;
        }
        palette_ = FrameWidgetOf(*host);
        HandBackLater();
    }

    void HandBackLater()
    {
        // Runs once the current event has been handled; with this as context, the call is dropped
        // if the filter is destroyed first.
        QTimer::singleShot(0, this, [this] { HandBack(); });
    }

    void HandBack()
    {
        // An open popup (a palette's pop-up menu) keeps the activation.
        HostWindow* front = FrontRegularWindow();
        if (front == nullptr || QApplication::activePopupWidget() != nullptr) {
            return;
        }
        QWidget* frame = FrameWidgetOf(*front);
        if (QApplication::activeWindow() != frame) {
            frame->activateWindow();
        }
    }

    // Becomes null by itself if the frame is destroyed while the button is down.
    QPointer<QWidget> palette_;
};

} // namespace

void InstallPaletteClickFocus()
{
    InstallApplicationFilter<PaletteClickFocus>();
}

} // namespace platform
