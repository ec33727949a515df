/*
 * Turns clock readings and Unix milliseconds into SystemTime records. Each public function splits
 * its moment into whole seconds and milliseconds, has the C library break down the seconds, and
 * passes both to FromBrokenDown.
 */
#include "platform/system_time.h"

#include <time.h>

namespace platform {

namespace {

SystemTime FromBrokenDown(const tm& parts, std::int32_t milliseconds)
{
    SystemTime result;
    // tm counts years from 1900 and months from 0.
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    result.milliseconds = milliseconds;
    result.dayOfWeek = parts.tm_wday;
    return result;
}

timespec Now()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

} // namespace

SystemTime CurrentUtcTime()
{
    const timespec now = Now();
    tm parts{};
    ::gmtime_r(&now.tv_sec, &parts);
    return FromBrokenDown(parts, static_cast<std::int32_t>(now.tv_nsec / 1000000));
}

SystemTime CurrentLocalTime()
{
    const timespec now = Now();
    tm parts{};
    ::localtime_r(&now.tv_sec, &parts);
    return FromBrokenDown(parts, static_cast<std::int32_t>(now.tv_nsec / 1000000));
}

SystemTime UtcTimeFromUnixMilliseconds(std::int64_t milliseconds)
{
    std::int64_t seconds = milliseconds / 1000;
    std::int64_t rest = milliseconds % 1000;
    // Division truncates towards zero, so moments before 1970 borrow a second: -1 splits into 0
    // and -1, which becomes second -1 and 999 ms, or 23:59:59.999 on 1969-12-31.
    if (rest < 0) {
        rest += 1000;
        seconds -= 1;
    }
    const time_t moment = static_cast<time_t>(seconds);
    tm parts{};
    ::gmtime_r(&moment, &parts);
    return FromBrokenDown(parts, static_cast<std::int32_t>(rest));
}

} // namespace platform
