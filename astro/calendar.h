#pragma once

#include "astro/core/calendar.h"

class LPascalString;
class TIntlSettings;

namespace platform {
struct SystemTime;
}

// Year to second of the record, and its day of week plus 1.
CalendarDate DateFromSystemTime(const platform::SystemTime& time);

// The date and time display settings FormatDateTime uses: made from the
// user's locale the first time, then kept.
TIntlSettings& DateTimeDisplaySettings();

// The date and the time as the user's settings show them. The date fields
// are joined with "."; BC years carry "BC". With the Universal Time style
// the time is a 24-hour clock with two-digit hours followed by "UT". With
// omitSeconds, a second of 30 or more rounds the minute up, except minute 59.
// A date order of the settings outside 0 to 5 leaves dateText as it was.
void FormatDateTime(const CalendarDate& date, LPascalString& dateText, LPascalString& timeText, bool omitSeconds,
                    bool universalTimeStyle);
// The time text as the on-screen information writes it: its "UT" marker set
// off by a space, as AM and PM are.
void SpaceUniversalTimeMarker(LPascalString& timeText);
