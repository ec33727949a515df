#pragma once

#include <QFont>
#include <QStringList>

#include "platform/fonts.h"

namespace platform {

// The Qt font behind a handle, for native controls and the devices; for null,
// the default 12 px font.
const QFont& QtFontOf(FontHandle font);

// Fonts need a GUI application object. Creates one (offscreen when no
// platform is chosen) when none exists; does nothing otherwise.
void EnsureGuiApplication();

// The installed font families as the system lists them (a GUI application
// is made first when needed).
QStringList InstalledFamilyNames();

} // namespace platform
