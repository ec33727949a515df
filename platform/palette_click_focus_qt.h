#pragma once

namespace platform {

// A click on a floating window (a palette) leaves the keyboard with the
// front regular window: once the window manager has activated the palette
// for a press that is not in one of its edit fields, the front regular
// window is activated again, so its menu bar and keys keep working. The
// program stays active throughout, so its palettes stay shown. A palette
// activated in any other way (its title bar clicked or dragged, the
// keyboard) keeps the activation, so window manager keys reach it.

// Installs the filter once on the running application.
void InstallPaletteClickFocus();

} // namespace platform
