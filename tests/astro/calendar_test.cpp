/*
 * Checks the conversions between calendar dates, Julian days and system time, then the texts made
 * from dates. The conversion tests run tables of cases, mostly built with Date. The formatting
 * tests change the shared settings that DateTimeDisplaySettings returns and call FormatDateTime
 * through the fixture, which saves those settings before each test and puts them back after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "framework/core/intl_settings.h"
#include "framework/core/pascal_string.h"
#include "platform/system_time.h"
#include "tests/support/program_resources.h"

namespace {

// Takes int so that the tables need no casts. The day of the week keeps the value CalendarDate
// starts with; a test that needs it sets it itself.
CalendarDate Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    CalendarDate date;
    date.year = static_cast<std::int16_t>(year);
    date.month = static_cast<std::int16_t>(month);
    date.day = static_cast<std::int16_t>(day);
    date.hour = static_cast<std::int16_t>(hour);
    date.minute = static_cast<std::int16_t>(minute);
    date.second = static_cast<std::int16_t>(second);
    return date;
}

TEST(Calendar, JulianDaysAroundTheReform)
{
    struct Case {
        CalendarDate date;
        double julianDay;
    };
    // Julian days begin at noon, so midnights end in .5. October 4 and October 15 of 1582 are
    // neighbours, one day apart, and day 0 falls in -4713 because the years run from -1 straight
    // to 1.
    const Case cases[] = {
        {Date(2000, 1, 1, 12), 2451545.0},
        {Date(1582, 10, 15), 2299160.5},
        {Date(1582, 10, 4), 2299159.5},
        {Date(-4713, 1, 1, 12), 0.0},
        {Date(10000, 1, 1), 5373484.5},
        {Date(2000, 1, 1, 11, 59, 59), 2451545.0 - 1 / 86400.0},
    };
    for (const Case& item : cases) {
        EXPECT_DOUBLE_EQ(JulianDayFromDate(item.date), item.julianDay) << item.julianDay;
        CalendarDate back;
        // Near 2451545 a double moves in steps of about 0.00004 seconds, so 11:59:59 comes back
        // only if the time is rounded to whole seconds.
        DateFromJulianDay(item.julianDay, back);
        EXPECT_EQ(back, item.date) << item.julianDay;
    }
    // With no year 0, these two dates are one year apart. Counting from March leaves out the end
    // of February in year -1, so the span is 365 days.
    EXPECT_EQ(JulianDayFromDate(Date(1, 3, 1)) - JulianDayFromDate(Date(-1, 3, 1)), 365.0);
}

// Rounding to a full second must be able to carry into the minute, the hour and the date. Rounded
// after the split, a time just before midnight could show 60 seconds or stay on the old day.
TEST(Calendar, SecondsRoundBeforeTheNoonShift)
{
    struct Case {
        double julianDay;
        CalendarDate expected;
    };
    // The first case lies 0.00864 seconds before noon and becomes the next noon. In the third,
    // 59.6 seconds round to 60 and give 12:01:00. The last two lie on either side of the half
    // second before midnight: 0.4 seconds short rounds up to the new day, 0.6 stays at 23:59:59.
    const Case cases[] = {
        {2451545.9999999, Date(2000, 1, 2, 12)},
        {2451545.4999999, Date(2000, 1, 2, 0)},
        {2451545.0 + 59.6 / 86400, Date(2000, 1, 1, 12, 1, 0)},
        {2451545.5 - 0.4 / 86400, Date(2000, 1, 2, 0, 0, 0)},
        {2451545.5 - 0.6 / 86400, Date(2000, 1, 1, 23, 59, 59)},
    };
    for (const Case& item : cases) {
        CalendarDate date;
        DateFromJulianDay(item.julianDay, date);
        EXPECT_EQ(date, item.expected) << std::to_string(item.julianDay);
        EXPECT_LT(date.second, 60);
    }
}

TEST(Calendar, UnsupportedJulianDaysComeToTheNearerEnd)
{
    CalendarDate first;
    DateFromJulianDay(0.0, first);
    CalendarDate last;
    DateFromJulianDay(5373484.5, last);
    // NaN fails every ordered comparison, so a plain test for values below 0 would let it through;
    // it is expected to give the first date as well.
    for (double julianDay : {-0.3, -1e300, std::nan("")}) {
        CalendarDate date;
        DateFromJulianDay(julianDay, date);
        EXPECT_EQ(date, first) << julianDay;
    }
    CalendarDate date;
    DateFromJulianDay(6e6, date);
    EXPECT_EQ(date, last);
}

TEST(Calendar, SystemTimeGivesTheDayOfWeekFromOne)
{
    const platform::SystemTime epoch = platform::UtcTimeFromUnixMilliseconds(0);
    CalendarDate expected = Date(1970, 1, 1);
    // Days count from Sunday as 1.
    expected.dayOfWeek = 5;   // a Thursday
    EXPECT_EQ(DateFromSystemTime(epoch), expected);

    // The present UTC date agrees with its own Julian day (JD 0 was a Monday).
    const CalendarDate now = DateFromSystemTime(platform::CurrentUtcTime());
    // Date and weekday come from the single reading in now, so a midnight passing during the test
    // cannot set them at odds.
    const double julianDay = JulianDayFromDate(now);
    EXPECT_GT(now.year, 2023);
    // The added 1.5 moves the change of day from noon to midnight and makes Sunday 0 before the
    // final 1 is added. For 1970 January 1, day 2440587.5, it gives 2440589, remainder 4, hence 5
    // for Thursday.
    EXPECT_EQ(static_cast<int>(std::fmod(std::floor(julianDay + 1.5), 7.0)) + 1, now.dayOfWeek);
}

TEST(Calendar, TwelveHourClock)
{
    struct Case {
        int hour;
        int style;
        int shown;
        int isAM;   // -1: untouched
    };
    // Style -1 shows noon and midnight as 12, style 1 shows them as 0, and style 0 returns the
    // hour unchanged without setting the flag.
    const Case cases[] = {
        {0, -1, 12, 1}, {12, -1, 12, 0}, {13, -1, 1, 0}, {11, -1, 11, 1}, {23, -1, 11, 0},
        {12, 1, 0, 0},  {0, 1, 0, 1},    {0, 0, 0, -1},  {17, 0, 17, -1},
    };
    for (const Case& item : cases) {
        // The two flags start with opposite values. If both keep them, the call left the flag
        // alone; if both end up equal to the expected value, it was really set. One flag could
        // match by chance.
        bool isAM = true;
        bool isAMAgain = false;
        const int shown = To12HourClock(static_cast<std::int16_t>(item.hour), static_cast<std::int16_t>(item.style), isAM);
        To12HourClock(static_cast<std::int16_t>(item.hour), static_cast<std::int16_t>(item.style), isAMAgain);
        EXPECT_EQ(shown, item.shown) << item.hour << " style " << item.style;
        if (item.isAM < 0) {
            EXPECT_TRUE(isAM && !isAMAgain) << item.hour << " style " << item.style;
        } else {
            EXPECT_EQ(isAM, item.isAM == 1) << item.hour << " style " << item.style;
            EXPECT_EQ(isAMAgain, item.isAM == 1) << item.hour << " style " << item.style;
        }
    }
}

// Formats with settings the test chooses; the kept settings are restored
// afterwards.
class DateTimeFormatting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A copy is needed, since the function returns a reference to the one shared object that
        // the lines below change.
        saved_ = DateTimeDisplaySettings();
        TIntlSettings& settings = DateTimeDisplaySettings();
        settings.amText = "am";
        settings.pmText = "pm";
        settings.timeSeparator = ":";
        // The date texts expected below are joined with full stops, so this slash also shows that
        // the setting does not reach them.
        settings.dateSeparator = "/";
        settings.clockCycle = TIntlSettings::kClockCycle24Hour;
        settings.dateOrder = TIntlSettings::kDayMonthYear;
        settings.dayLeadingZero = false;
        settings.monthLeadingZero = false;
        settings.hourLeadingZero = false;
        settings.minuteLeadingZero = true;
        settings.secondLeadingZero = true;
    }
    // TearDown runs even after a failed check, so changed settings do not leak into later tests.
    void TearDown() override { DateTimeDisplaySettings() = saved_; }

    void Format(const CalendarDate& date, bool omitSeconds = false, bool universalTime = false)
    {
        FormatDateTime(date, dateText_, timeText_, omitSeconds, universalTime);
    }
    std::string DateText() const { return std::string(dateText_.Text()); }
    std::string TimeText() const { return std::string(timeText_.Text()); }

    ProgramResources resources_;
    TIntlSettings saved_;
    // Both texts start out filled, so a formatter that leaves one untouched cannot pass for one
    // that wrote an empty text.
    LPascalString255 dateText_{"before"};
    LPascalString255 timeText_{"before"};
};

TEST_F(DateTimeFormatting, SixDateOrdersJoinedWithFullStops)
{
    // Indexed by the order's number. Month 3, day 7 and year 2025 all differ, so no two orders
    // give the same text.
    const char* const expected[] = {"3.7.2025", "7.3.2025", "2025.3.7", "3.2025.7", "7.2025.3", "2025.7.3"};
    for (std::uint8_t order = 0; order < 6; ++order) {
        DateTimeDisplaySettings().dateOrder = order;
        Format(Date(2025, 3, 7, 14, 5, 9));
        EXPECT_EQ(DateText(), expected[order]) << int{order};
    }
    // 6 lies past the last order: the date text must stay as it was, while the time is still
    // written.
    DateTimeDisplaySettings().dateOrder = 6;
    dateText_ = "kept";
    Format(Date(2025, 3, 7, 14, 5, 9));
    EXPECT_EQ(DateText(), "kept");
    EXPECT_EQ(TimeText(), "14:05:09");

    DateTimeDisplaySettings().dateOrder = TIntlSettings::kDayMonthYear;
    DateTimeDisplaySettings().dayLeadingZero = true;
    DateTimeDisplaySettings().monthLeadingZero = true;
    Format(Date(2025, 3, 7));
    EXPECT_EQ(DateText(), "07.03.2025");
    // Values that already have two digits must gain no further zero.
    Format(Date(2025, 11, 17));
    EXPECT_EQ(DateText(), "17.11.2025");
}

// The year loses its minus and carries BC directly behind it, even when it comes first in the
// date.
TEST_F(DateTimeFormatting, BeforeChristYears)
{
    Format(Date(-44, 3, 15));
    EXPECT_EQ(DateText(), "15.3.44BC");
    DateTimeDisplaySettings().dateOrder = TIntlSettings::kYearMonthDay;
    Format(Date(-4713, 1, 1, 12));
    EXPECT_EQ(DateText(), "4713BC.1.1");
}

TEST_F(DateTimeFormatting, ClocksAndLeadingZeros)
{
    struct Case {
        std::uint8_t clockCycle;
        bool hourZero;
        CalendarDate date;
        bool omitSeconds;
        bool universalTime;
        const char* expected;
    };
    // Universal time overrides the 12-hour clock and pads the hour, whatever the settings say.
    // Without seconds the minute is rounded, so 10:29:30 gives 10:30 and 10:29:29 gives 10:29;
    // minute 59 is left as it is, so 10:59:45 shows 10:59 and nothing carries into the hour.
    const Case cases[] = {
        {TIntlSettings::kClockCycle24Hour, false, Date(2025, 1, 1, 14, 5, 9), false, false, "14:05:09"},
        {TIntlSettings::kClockCycle24Hour, false, Date(2025, 1, 1, 9, 5, 9), false, false, "9:05:09"},
        {TIntlSettings::kClockCycle24Hour, true, Date(2025, 1, 1, 9, 5, 9), false, false, "09:05:09"},
        {TIntlSettings::kClockCycle12Hour, false, Date(2025, 1, 1, 14, 5, 9), false, false, "2:05:09 pm"},
        {TIntlSettings::kClockCycle12Hour, false, Date(2025, 1, 1, 0, 30, 0), false, false, "12:30:00 am"},
        {TIntlSettings::kClockCycle12Hour, true, Date(2025, 1, 1, 12, 0, 0), true, false, "12:00 pm"},
        {TIntlSettings::kClockCycle12Hour, false, Date(2025, 1, 1, 9, 5, 3), false, true, "09:05:03UT"},
        {TIntlSettings::kClockCycle12Hour, false, Date(2025, 1, 1, 21, 5, 3), true, true, "21:05UT"},
        {TIntlSettings::kClockCycle24Hour, false, Date(2025, 1, 1, 10, 29, 30), true, false, "10:30"},
        {TIntlSettings::kClockCycle24Hour, false, Date(2025, 1, 1, 10, 29, 29), true, false, "10:29"},
        {TIntlSettings::kClockCycle24Hour, false, Date(2025, 1, 1, 10, 59, 45), true, false, "10:59"},
        {TIntlSettings::kClockCycle24Hour, false, Date(2025, 1, 1, 23, 8, 45), true, false, "23:09"},
    };
    // Each case sets both settings again because the object is shared and would keep the values of
    // the case before.
    for (const Case& item : cases) {
        DateTimeDisplaySettings().clockCycle = item.clockCycle;
        DateTimeDisplaySettings().hourLeadingZero = item.hourZero;
        Format(item.date, item.omitSeconds, item.universalTime);
        EXPECT_EQ(TimeText(), item.expected);
    }

    DateTimeDisplaySettings().clockCycle = TIntlSettings::kClockCycle24Hour;
    DateTimeDisplaySettings().minuteLeadingZero = false;
    DateTimeDisplaySettings().secondLeadingZero = false;
    DateTimeDisplaySettings().timeSeparator = ".";
    Format(Date(2025, 1, 1, 7, 5, 3));
    EXPECT_EQ(TimeText(), "7.5.3");
    // Universal time still pads the hour here, but the minutes and seconds follow their own
    // settings.
    Format(Date(2025, 1, 1, 7, 5, 3), false, true);
    EXPECT_EQ(TimeText(), "07.5.3UT");
}

// The fixture relies on this: changes made through one call must be seen by the formatter's next
// call.
TEST(DateTimeSettingsKept, MadeOnceAndShared)
{
    EXPECT_EQ(&DateTimeDisplaySettings(), &DateTimeDisplaySettings());
}

} // namespace
