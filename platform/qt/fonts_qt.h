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

// The family names of a system list, each once and sorted. A family offered
// by several foundries is listed by the system once plainly and once per
// foundry as "Family [foundry]"; these tagged forms are listed as the plain
// family.
QStringList PlainFamilyNames(const QStringList& families);

// The installed font families as the system lists them, without foundry tags
// (a GUI application is made first when needed).
QStringList InstalledFamilyNames();

} // namespace platform
