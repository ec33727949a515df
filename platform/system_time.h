#pragma once

#include <cstdint>

namespace platform {

// The wall-clock time as a broken-down record.
struct SystemTime {
    std::int32_t year = 0;          // e.g. 2025
    std::int32_t month = 0;         // 1 to 12
    std::int32_t day = 0;           // 1 to 31
    std::int32_t hour = 0;          // 0 to 23
    std::int32_t minute = 0;        // 0 to 59
    std::int32_t second = 0;        // 0 to 59 (60 only in a leap second)
    std::int32_t milliseconds = 0;  // 0 to 999
    std::int32_t dayOfWeek = 0;     // 0 = Sunday to 6 = Saturday

    friend bool operator==(const SystemTime&, const SystemTime&) = default;
};

// The present time in UTC and in the user's local time zone.
SystemTime CurrentUtcTime();
SystemTime CurrentLocalTime();

// The UTC record of a moment given in milliseconds since 1970-01-01 00:00 UTC.
SystemTime UtcTimeFromUnixMilliseconds(std::int64_t milliseconds);

} // namespace platform
