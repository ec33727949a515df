#include "platform/popup_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "platform/qt/text_encoding_qt.h"

namespace platform {

namespace {

// Fills the Qt menu with the items of ours, as they stand now: each chosen
// action carries its item's command as its data.
void FillPopup(QMenu& popup, const Menu& menu, int depth)
{
    for (std::int32_t i = 0; i < menu.Count(); ++i) {
        const MenuItem* item = menu.Item(i);
        if (item->separator) {
            popup.addSeparator();
            continue;
        }
        const bool grayed = (item->state & kMenuItemGrayed) != 0;
        if (item->submenu != nullptr) {
            if (depth >= kPopupSubmenuDepthLimit) {
                continue;
            }
            QMenu* sub = popup.addMenu(QtText(item->text));
            sub->menuAction()->setEnabled(!grayed);
            FillPopup(*sub, *item->submenu, depth + 1);
            continue;
        }
        QAction* action = popup.addAction(QtText(item->text));
        action->setEnabled(!grayed);
        const bool checked = (item->state & kMenuItemChecked) != 0;
        action->setCheckable(checked);
        action->setChecked(checked);
        action->setData(item->command > 0 ? item->command : 0);
    }
}

QPoint PopupPosition(QMenu& popup, ToolboxPoint screenPoint, PopupAlignment alignment)
{
    QPoint position(screenPoint.h, screenPoint.v);
    if (alignment == PopupAlignment::kBottomAligned) {
        position.ry() -= popup.sizeHint().height();
    }
    return position;
}

} // namespace

std::int32_t TrackPopupMenuAt(const MenuRef& menu, ToolboxPoint screenPoint, PopupAlignment alignment)
{
    if (ScriptedPopupAnswer* script = ScriptedPopupAnswer::Current()) {
        return script->Answer(menu, screenPoint, alignment);
    }
    if (menu == nullptr || menu->Count() == 0 || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return 0;
    }
    QMenu popup;
    // The click that dismisses the menu is not handed on to what lies under it.
    popup.setAttribute(Qt::WA_NoMouseReplay);
    FillPopup(popup, *menu, 0);
    const QAction* chosen = popup.exec(PopupPosition(popup, screenPoint, alignment));
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

} // namespace platform
