/*
 * Answers questions about the local time zone from one state, taken afresh at each query from the
 * installed source or else from the C library. The daylight flag and the bias both derive from
 * that state, so a replaced source governs them together.
 */
#include "platform/time_zone.h"

#include <time.h>

#include <utility>

namespace platform {

namespace {

std::function<TimeZoneState()>& Source()
{
    static std::function<TimeZoneState()> source;
    return source;
}

TimeZoneState SystemTimeZoneState()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm parts{};
    ::localtime_r(&now.tv_sec, &parts);
    TimeZoneState state;
    state.utcOffsetSeconds = static_cast<std::int32_t>(parts.tm_gmtoff);
    // The C library gives a negative value when it does not know; that counts as standard time.
    state.daylightSaving = parts.tm_isdst > 0;
    return state;
}

} // namespace

TimeZoneState CurrentTimeZoneState()
{
    return Source() ? Source()() : SystemTimeZoneState();
}

bool IsDaylightTimeNow()
{
    return CurrentTimeZoneState().daylightSaving;
}

std::int32_t TimeZoneBiasMinutes()
{
    const TimeZoneState state = CurrentTimeZoneState();
    // With offset 7200 in daylight time the standard offset is 3600 and the bias -60; with -14400
    // in daylight time they are -18000 and 300.
    const std::int32_t standardOffset = state.utcOffsetSeconds - (state.daylightSaving ? 3600 : 0);
    return -standardOffset / 60;
}

void SetTimeZoneSourceForTesting(std::function<TimeZoneState()> source)
{
    Source() = std::move(source);
}

} // namespace platform
