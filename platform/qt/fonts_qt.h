#pragma once

#include <QFont>
#include <QStaticText>
#include <QStringList>

#include <cstdint>
#include <string_view>

#include "platform/draw_device.h"
#include "platform/fonts.h"

namespace platform {

// The Qt font behind a handle, for native controls and the devices; for null,
// the default 12 px font.
const QFont& QtFontOf(FontHandle font);

// The width of the text in the font and the font's metrics, as Qt measures
// them. A made font keeps what was measured of it; the default font (null)
// is measured each time, as its family can change.
std::int32_t QtTextWidth(FontHandle font, std::string_view bytes);
FontMetricsInfo QtFontMetrics(FontHandle font);
// The text laid out in a made font, kept with the font; null for the
// default font. A laid-out text is placed by its top, the font's exact
// ascent above its baseline.
const QStaticText* QtTextLayout(FontHandle font, std::string_view bytes);
double QtLayoutAscent(FontHandle font);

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
