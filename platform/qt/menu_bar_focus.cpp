#include "platform/qt/menu_bar_focus_qt.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

class MenuBarFocusReturn final : public QObject {
public:
    MenuBarFocusReturn(QMenuBar* bar, QWidget* fallback) : QObject(bar), bar_(bar), fallback_(fallback)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
    }

    // Another menu of the bar may open in the same pass (arrow keys move
    // along the bar): the focus goes back once the events are processed.
    void MenuClosed()
    {
        QTimer::singleShot(0, this, [this] { GiveBack(); });
    }

private:
    void FocusChanged(QWidget* old, QWidget* now)
    {
        if (now == bar_ && old != nullptr && old->window() == bar_->window()) {
            previous_ = old;
        }
    }

    void GiveBack()
    {
        if (QApplication::activePopupWidget() != nullptr || bar_->window()->focusWidget() != bar_) {
            return;
        }
        QWidget* target = !previous_.isNull() && previous_->isVisible() && previous_->isEnabled() ? previous_.data()
                                                                                                   : fallback_.data();
        previous_ = nullptr;
        if (target != nullptr) {
            // The bar loses the focus and leaves its keyboard mode.
            target->setFocus(Qt::PopupFocusReason);
        }
    }

    QMenuBar* bar_;
    QPointer<QWidget> fallback_;
    QPointer<QWidget> previous_;
};

} // namespace

void ReturnFocusFromMenuBar(QMenuBar* bar, QWidget* fallback)
{
    new MenuBarFocusReturn(bar, fallback);
}

void MenuClosed(QMenu* menu)
{
    if (auto* bar = qobject_cast<QMenuBar*>(menu->parent())) {
        for (QObject* child : bar->children()) {
            if (auto* focusReturn = dynamic_cast<MenuBarFocusReturn*>(child)) {
                focusReturn->MenuClosed();
            }
        }
    }
}

} // namespace platform
