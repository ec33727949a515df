#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "platform/group_transient_qt.h"
#include "platform/host_window.h"
#include "platform/qt/host_window_qt.h"
#include "platform/stacking_record.h"
#include "platform/window_system.h"

namespace platform {

namespace {

// The window system over Qt: the stacking record answers every question
// (X11 gives no stacking order to read), and each operation is also done on
// the real windows.
class QtWindowSystem final : public StackingRecord {
public:
    void Show(HostWindow* window, bool activate) override
    {
        const std::vector<HostWindow*> before = StackingList();
        StackingRecord::Show(window, activate);
        QWidget* frame = FrameWidgetOf(*window);
        if (window->Layer() == WindowLayer::Modal) {
            // Modal windows are transient for the window that opened them:
            // the active one, else the front regular window.
            HostWindow* opener = ActiveWindow();
            if (opener == nullptr || opener == window || !IsVisible(opener)) {
                const auto regular = std::find_if(before.begin(), before.end(),
                        [](const HostWindow* each) { return each->Layer() == WindowLayer::Regular; });
                opener = regular != before.end() ? *regular : nullptr;
            }
            frame->winId();
            if (QWindow* handle = frame->windowHandle()) {
                handle->setTransientParent(opener != nullptr ? FrameWidgetOf(*opener)->windowHandle() : nullptr);
            }
        }
        frame->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
        frame->show();
        if (window->Layer() == WindowLayer::Floating) {
            MakeTransientForProgram(frame);
        }
        frame->raise();
        if (activate) {
            ActivateLater(window);
        }
    }

    void Hide(HostWindow* window) override
    {
        StackingRecord::Hide(window);
        FrameWidgetOf(*window)->hide();
    }

    void Raise(HostWindow* window) override
    {
        StackingRecord::Raise(window);
        if (IsVisible(window)) {
            FrameWidgetOf(*window)->raise();
        }
    }

    void PlaceBelow(HostWindow* window, HostWindow* above) override
    {
        StackingRecord::PlaceBelow(window, above);
        if (IsVisible(window)) {
            FrameWidgetOf(*window)->raise();
            RaiseWindowsAbove(window);
        }
    }

    // The window manager raises a window that it activates above every
    // other; the windows that the record keeps above an activated regular
    // window are raised again over it, bottom up.
    bool NoteSystemActivation(HostWindow* window) override
    {
        const bool changed = StackingRecord::NoteSystemActivation(window);
        if (window->Layer() == WindowLayer::Regular) {
            RaiseWindowsAbove(window);
        }
        return changed;
    }

    void RequestActivation(HostWindow* window) override
    {
        StackingRecord::RequestActivation(window);
        // The framework answers the window manager's activation of a window
        // by activating it again. Sent on, that echo would reach the window
        // manager after an activation the program asked for meanwhile (a
        // new document window's, say) and take the focus back.
        if (window == WindowBeingSystemActivated()) {
            return;
        }
        ActivateLater(window);
    }

    void Forget(HostWindow* window) override
    {
        if (pendingActivation_ == window) {
            pendingActivation_ = nullptr;
        }
        StackingRecord::Forget(window);
    }

    void SetTopmost(HostWindow* window, bool topmost) override
    {
        StackingRecord::SetTopmost(window, topmost);
        QWidget* frame = FrameWidgetOf(*window);
        const Qt::WindowFlags flags = topmost ? frame->windowFlags() | Qt::WindowStaysOnTopHint
                                              : frame->windowFlags() & ~Qt::WindowFlags(Qt::WindowStaysOnTopHint);
        if (QWindow* handle = frame->windowHandle()) {
            // Changed on the live window: setWindowFlags would hide it.
            frame->overrideWindowFlags(flags);
            handle->setFlags(flags);
        } else {
            frame->setWindowFlags(flags);
        }
        if (IsVisible(window)) {
            frame->raise();
        }
    }

private:
    // Raises again, bottom up, every visible window that the stacking list
    // keeps above `window`.
    void RaiseWindowsAbove(HostWindow* window)
    {
        const std::vector<HostWindow*> stack = StackingList();
        const auto at = std::find(stack.begin(), stack.end(), window);
        if (at == stack.end()) {
            return;
        }
        for (auto each = std::make_reverse_iterator(at); each != stack.rend(); ++each) {
            FrameWidgetOf(**each)->raise();
        }
    }

    // Activation is asynchronous under X11: asking for several windows in
    // one pass makes the window manager activate each in turn, and every
    // late answer would then read as the user's choice of another window.
    // Only the last request of a pass goes to the window system.
    void ActivateLater(HostWindow* window)
    {
        const bool scheduled = pendingActivation_ != nullptr;
        pendingActivation_ = window;
        if (scheduled) {
            return;
        }
        QTimer::singleShot(0, [this] {
            HostWindow* chosen = std::exchange(pendingActivation_, nullptr);
            if (chosen != nullptr && IsVisible(chosen)) {
                FrameWidgetOf(*chosen)->activateWindow();
            }
        });
    }

    HostWindow* pendingActivation_ = nullptr;
};

WindowSystem* gInstalled = nullptr;

} // namespace

WindowSystem& CurrentWindowSystem()
{
    static QtWindowSystem qtSystem;
    return gInstalled != nullptr ? *gInstalled : qtSystem;
}

void SetWindowSystem(WindowSystem* system)
{
    gInstalled = system;
}

} // namespace platform
