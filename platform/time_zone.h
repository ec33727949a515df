#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The user's time zone at the present moment: the offset of local time
// from UTC in seconds east of Greenwich, daylight time included, and
// whether daylight time is in force.
struct TimeZoneState {
    std::int32_t utcOffsetSeconds = 0;
    bool daylightSaving = false;

    friend bool operator==(const TimeZoneState&, const TimeZoneState&) = default;
};

// The zone of the present local time, from the C library's local time (or
// from the source installed for tests).
TimeZoneState CurrentTimeZoneState();

// Whether daylight time is in force now.
bool IsDaylightTimeNow();

// The standard bias in minutes, where UT = local time + bias: the offset
// with the daylight hour taken out, negated. Daylight time is always one
// hour on top of it.
std::int32_t TimeZoneBiasMinutes();

// Replaces the zone source; an empty function restores the system's.
void SetTimeZoneSourceForTesting(std::function<TimeZoneState()> source);

} // namespace platform
