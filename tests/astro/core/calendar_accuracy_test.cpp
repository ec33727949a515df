/*
 * Compares the calendar conversions in both directions with a table of reference dates and Julian
 * days, one row at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "astro/calendar.h"
#include "tests/astro/reference_table.h"

namespace {

// PyEphem's historical calendar: Julian before 1582 October 15, no year 0.
TEST(CalendarAccuracy, AcrossTheReformAgainstPyEphem)
{
    const ReferenceTable table("calendar.csv");
    // Guards against a short or empty table, with which the loop would check little or nothing and
    // still pass.
    ASSERT_GE(table.RowCount(), 40u);
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        CalendarDate date;
        date.year = static_cast<std::int16_t>(table.Integer(row, "year"));
        date.month = static_cast<std::int16_t>(table.Integer(row, "month"));
        date.day = static_cast<std::int16_t>(table.Integer(row, "day"));
        date.hour = static_cast<std::int16_t>(table.Integer(row, "hour"));
        date.minute = static_cast<std::int16_t>(table.Integer(row, "minute"));
        date.second = static_cast<std::int16_t>(table.Integer(row, "second"));
        const double julianDay = table.Number(row, "julian_day");

        // The tolerance of 1e-8 day is just under a millisecond, while the way back must give the
        // date exactly, to the second.
        EXPECT_NEAR(JulianDayFromDate(date), julianDay, 1e-8) << "row " << row << " year " << date.year;
        CalendarDate back;
        DateFromJulianDay(julianDay, back);
        EXPECT_EQ(back, date) << "row " << row << " JD " << julianDay;
    }
}

} // namespace
