#include "platform/qt/menu_model_qt.h"

#include <QAction>
#include <QPointer>

#include <string>
#include <vector>

#include "platform/host_guard.h"
#include "platform/installed.h"
#include "platform/qt/host_window_qt.h"
#include "platform/key_filter.h"
#include "platform/menu_bar.h"
#include "platform/qt/menu_bar_focus_qt.h"
#include "platform/qt/text_encoding_qt.h"

namespace platform {

namespace {

constexpr const char* kMirrorProperty = "orvantaMenuMirror";

// Keeps the actions of one QMenu or QMenuBar in step with one Menu.
class MenuMirror final : public QObject, public MenuView {
public:
    MenuMirror(MenuRef menu, QWidget* widget) : QObject(widget), menu_(std::move(menu)), widget_(widget)
    {
        menu_->AddView(this);
        if (auto* qmenu = qobject_cast<QMenu*>(widget)) {
            connect(qmenu, &QMenu::aboutToShow, this, [this] { Opening(); });
            connect(qmenu, &QMenu::aboutToHide, this, [qmenu] { MenuClosed(qmenu); });
        }
        Rebuild();
    }

    ~MenuMirror() override { Detach(); }

    void MenuChanged() override
    {
        if (Shape() == shape_) {
            Refresh();
        } else {
            Rebuild();
        }
    }

    void MenuGone() override { Detach(); }

    Menu* Model() const { return menu_.get(); }

    std::int32_t IndexOf(const QAction* action) const
    {
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            if (actions_[i] == action) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

    // Stops following the model; the widget is about to go.
    void Detach()
    {
        if (menu_ != nullptr) {
            menu_->RemoveView(this);
            menu_.reset();
        }
    }

private:
    // What decides the kind of each action: separator, submenu or plain.
    std::vector<const void*> Shape() const
    {
        static const char separator = 0;
        std::vector<const void*> shape;
        for (std::int32_t i = 0; menu_ != nullptr && i < menu_->Count(); ++i) {
            const MenuItem* item = menu_->Item(i);
            shape.push_back(item->separator ? static_cast<const void*>(&separator)
                                            : static_cast<const void*>(item->submenu.get()));
        }
        return shape;
    }

    void Rebuild()
    {
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            widget_->removeAction(actions_[i]);
            if (MenuMirror* child = children_[i]) {
                child->Detach();
                child->widget_->deleteLater();
            } else {
                actions_[i]->deleteLater();
            }
        }
        actions_.clear();
        children_.clear();
        shape_ = Shape();
        for (std::int32_t i = 0; menu_ != nullptr && i < menu_->Count(); ++i) {
            const MenuItem* item = menu_->Item(i);
            QAction* action = nullptr;
            MenuMirror* child = nullptr;
            if (item->submenu != nullptr) {
                auto* sub = new QMenu(widget_);
                child = new MenuMirror(item->submenu, sub);
                action = sub->menuAction();
            } else {
                action = new QAction(this);
                action->setSeparator(item->separator);
                connect(action, &QAction::triggered, this, [this, action] { Chosen(action); });
            }
            action->setProperty(kMirrorProperty, QVariant::fromValue(static_cast<QObject*>(this)));
            actions_.push_back(action);
            children_.push_back(child);
            widget_->addAction(action);
        }
        Refresh();
    }

    void Refresh()
    {
        for (std::int32_t i = 0; menu_ != nullptr && i < menu_->Count(); ++i) {
            const MenuItem* item = menu_->Item(i);
            QAction* action = actions_[static_cast<std::size_t>(i)];
            if (item->separator) {
                continue;
            }
            action->setText(QtText(item->text));
            action->setEnabled((item->state & kMenuItemGrayed) == 0);
            if (item->submenu == nullptr) {
                const bool checked = (item->state & kMenuItemChecked) != 0;
                action->setCheckable(checked);
                action->setChecked(checked);
            }
        }
    }

    void Opening()
    {
        const MenuRef keep = menu_;
        if (MenuHandler* handler = Installed<MenuHandler>::Find(); handler != nullptr && keep != nullptr) {
            GuardedCall("menu opening", [&] { handler->MenuOpening(*keep); });
        }
    }

    void Chosen(QAction* action)
    {
        const MenuRef keep = menu_;
        const std::int32_t index = IndexOf(action);
        if (MenuHandler* handler = Installed<MenuHandler>::Find(); handler != nullptr && keep != nullptr && index >= 0) {
            GuardedCall("menu item", [&] { handler->ItemChosen(*keep, index); });
        }
    }

    MenuRef menu_;
    QWidget* widget_;
    std::vector<QAction*> actions_;
    // The mirror of each submenu item's menu; null for other items.
    std::vector<MenuMirror*> children_;
    std::vector<const void*> shape_;
};

MenuMirror* MirrorOf(const QAction* action)
{
    if (action == nullptr) {
        return nullptr;
    }
    return dynamic_cast<MenuMirror*>(action->property(kMirrorProperty).value<QObject*>());
}

} // namespace

QMenu* MakeMenuMirror(const MenuRef& menu, QWidget* parent)
{
    auto* qmenu = new QMenu(parent);
    new MenuMirror(menu, qmenu);
    return qmenu;
}

QMenuBar* MakeMenuBarMirror(const MenuRef& bar, QWidget* parent)
{
    auto* qbar = new QMenuBar(parent);
    qbar->setNativeMenuBar(false);
    new MenuMirror(bar, qbar);
    return qbar;
}

Menu* MirroredMenuOf(const QAction* action)
{
    MenuMirror* mirror = MirrorOf(action);
    return mirror != nullptr ? mirror->Model() : nullptr;
}

std::int32_t MirroredIndexOf(const QAction* action)
{
    MenuMirror* mirror = MirrorOf(action);
    return mirror != nullptr ? mirror->IndexOf(action) : -1;
}

void AttachProgramMenuBar(HostWindow& window)
{
    EnsureKeyFilter();
    QMenuBar* bar = MakeMenuBarMirror(ProgramMenuBar());
    ReturnFocusFromMenuBar(bar, ClientWidgetOf(window));
    SetMenuBarWidget(window, bar);
}

} // namespace platform
