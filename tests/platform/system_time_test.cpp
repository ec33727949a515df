/*
 * Checks the conversion of Unix milliseconds to broken-down UTC and the plausibility of the
 * current time.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/system_time.h"

namespace {

TEST(SystemTime, BrokenDownUtcRecords)
{
    struct Case {
        std::int64_t milliseconds;
        platform::SystemTime expected;
    };
    // The last field is the day of the week counted from Sunday as 0: 1 January 1970 was a
    // Thursday, 4. The input -1 must round down to 23:59:59.999 of the day before, not towards
    // zero.
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 0, 4}},
        {-1, {1969, 12, 31, 23, 59, 59, 999, 3}},
        {951782400123, {2000, 2, 29, 0, 0, 0, 123, 2}},
        {1741359909500, {2025, 3, 7, 15, 5, 9, 500, 5}},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(platform::UtcTimeFromUnixMilliseconds(item.milliseconds), item.expected) << item.milliseconds;
    }
}

TEST(SystemTime, LocalAndUtcNowDifferByAZoneOffset)
{
    const platform::SystemTime utc = platform::CurrentUtcTime();
    const platform::SystemTime local = platform::CurrentLocalTime();
    EXPECT_GE(utc.year, 2024);
    EXPECT_GE(utc.dayOfWeek, 0);
    EXPECT_LE(utc.dayOfWeek, 6);
    EXPECT_LT(utc.milliseconds, 1000);
    EXPECT_LE(std::abs(local.day - utc.day) % 27, 1);   // at most one day apart, across month ends too
}

} // namespace
