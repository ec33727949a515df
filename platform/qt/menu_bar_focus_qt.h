#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace platform {

// Qt's menu bar takes the keyboard focus while the user works its menus from
// the keyboard, and keeps it when a menu closes (Escape leaves the bar's
// title highlighted, a click elsewhere leaves the bar focused): the window's
// keys would then reach the bar, not the framework. Once the last menu of the
// bar has closed, the focus goes back to the widget that held it before the
// bar took it, else to `fallback` (the window's client area).
void ReturnFocusFromMenuBar(QMenuBar* bar, QWidget* fallback);
// Told by every menu as it closes; a menu of a bar set up above hands the
// focus back once no menu is open.
void MenuClosed(QMenu* menu);

} // namespace platform
