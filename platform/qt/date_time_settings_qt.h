#pragma once

#include <QLocale>

#include "platform/date_time_settings.h"

namespace platform {

// The date and time settings that a locale implies: its short date format,
// the separators that follow the first date field and the hour field of its
// short time format, the clock style and hour width of that format, and its
// AM and PM texts. A text that cannot be written in Windows-1252 is missing.
DateTimeSettings DateTimeSettingsFromLocale(const QLocale& locale);

} // namespace platform
