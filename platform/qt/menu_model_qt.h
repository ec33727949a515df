#pragma once

#include <QMenu>
#include <QMenuBar>

#include "platform/host_window.h"
#include "platform/menu_model.h"

namespace platform {

// Qt menus that mirror our menus: every change of the model shows at once,
// a submenu item opens a mirrored QMenu, opening a menu and choosing an item
// go to the installed menu handler. Actions carry no Qt shortcut: keys
// become commands only through the accelerator table.
QMenu* MakeMenuMirror(const MenuRef& menu, QWidget* parent = nullptr);
QMenuBar* MakeMenuBarMirror(const MenuRef& bar, QWidget* parent = nullptr);

// The menu an action of a mirror stands for, and its item's index; null
// and -1 for any other action.
Menu* MirroredMenuOf(const QAction* action);
std::int32_t MirroredIndexOf(const QAction* action);

} // namespace platform
