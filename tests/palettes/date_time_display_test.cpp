/*
 * Drives the date and time display with clicks, keys and arrow messages, and checks the date it
 * shows against the sky's clock, the keyboard target and the undo history. The table tests share
 * one sky, one tick count and one clock across their rows, so rows that edit or move the target
 * end with Leave. Typed changes wait in the clock as pending while some steps move it at once, so
 * ShowDate lets a pending change land before it sets a new date. The remaining tests cover a
 * change of location, daylight saving, a whole visit as one undo step, and a sky that goes or is
 * exchanged during an edit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/core/calendar.h"
#include "astro/space_location.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/repeat_icon_button.h"
#include "palettes/date_time_display.h"
#include "palettes/date_time_fields.h"
#include "platform/text_measure.h"
#include "skyview/sky_state.h"
#include "skyview/time_actions.h"
#include "skyview/undo_history.h"
#include "tests/palettes/date_time_display_fixture.h"
#include "tests/skyview/undo_item_text.h"

namespace {

// Lets a table row name a field before any display is chosen. A pointer to the field itself would
// dangle, since UseSettings deletes the display and makes another between rows.
enum class Field { kYear, kEra, kMonth, kDay, kHour, kMinute, kSecond, kMeridiem };

// The reference belongs to the display passed in, so it has to be looked up again after each
// UseSettings.
TStepperField& FieldOf(const TDateTimeDisplay& display, Field field)
{
    switch (field) {
    case Field::kYear:
        return display.YearField();
    case Field::kEra:
        return display.EraField();
    case Field::kMonth:
        return display.MonthField();
    case Field::kDay:
        return display.DayField();
    case Field::kHour:
        return display.HourField();
    case Field::kMinute:
        return display.MinuteField();
    case Field::kSecond:
        return display.SecondField();
    case Field::kMeridiem:
        return display.MeridiemField();
    }
    // Reached only by a value outside the enumerators; the throw leaves no path that ends without
    // returning a reference.
    throw std::logic_error("no such field");
}

// One edit: from the start date, the keys typed into one field ("|" pauses
// two seconds before the next key, "^" and "v" press the display's arrow
// buttons), the date shown after the reload, whether the change went
// through Apply (a deferred clock change) and whether the clock moved at
// once instead.
struct FieldRow {
    // Goes into the failure trace, which is the only way to tell which row of the loop failed.
    const char* name;
    // The year is signed and there is no year 0: -1 is followed by 1. Parts left out of the braces
    // are zero, so {2000, 6, 15, 12} is noon exactly.
    CalendarDate start;
    Field field;
    // The characters "|", "^" and "v" are taken by the loop and never reach the field, so a row
    // that needs a refused letter has to use another one, such as "x".
    const char* keys;
    // Compared twice, with the display's edited date and with the local date read back from the
    // surface, so both have to agree.
    const char* shown;
    // Typed values that are accepted end up here, and so do steps of the year, the era, AM/PM and
    // the month within one year.
    bool applied;
    // Set for steps that carry by a length of time: days, hours, minutes, seconds, and a month
    // step across the year's end. When this and applied are both false, the key was refused and
    // the clock stays as it was.
    bool movedClock;
    bool twentyFourHours = false;
};

// The same codes as the fixture's kUpKey (30) and kDownKey (31), written as strings so that they
// can stand as a row's keys. A single press takes the first character, kUp[0].
constexpr char kUp[] = "\x1e";
constexpr char kDown[] = "\x1f";

// Runs each row as a full visit to one field: load the start date, click the field, send the keys,
// compare, leave. Both clock flags are checked in every row, so a change that arrives at the right
// date by the wrong route still fails.
TEST_F(DateTimeFixture, FieldsEditTheDateKeyByKey)
{
    // A digit joins the entry while the result fits. Month 1, 2 gives 12, but 1, 3 would be 13, so
    // the entry starts over at 3. In the year, 20005 leaves 5 after division by 10000. The hour
    // keeps its half of the day: 4 typed at 15:20 gives 4 + 12 = 16. A day past the month's end
    // depends on the month: 31 in April starts over at 1, while 29 in February 2001 is accepted
    // and carries over to 1 March.
    const std::vector<FieldRow> rows = {
        {"year digits build one entry", {2000, 6, 15, 12}, Field::kYear, "1997", "1997-06-15 12:00:00", true, false},
        {"a pause starts a new entry", {2000, 6, 15, 12}, Field::kYear, "19|7", "7-06-15 12:00:00", true, false},
        {"a fifth digit wraps at 10000", {2000, 6, 15, 12}, Field::kYear, "20005", "5-06-15 12:00:00", true, false},
        {"year 0 becomes 1", {2000, 6, 15, 12}, Field::kYear, "0", "1-06-15 12:00:00", true, false},
        {"a typed year keeps its era", {-100, 3, 15, 12}, Field::kYear, "44", "-44-03-15 12:00:00", true, false},
        {"up from 1 BC is 1 AD", {-1, 6, 15, 12}, Field::kYear, kUp, "1-06-15 12:00:00", true, false},
        {"down from 1 AD is 1 BC", {1, 6, 15, 12}, Field::kYear, "-", "-1-06-15 12:00:00", true, false},
        {"up at 9999 stays", {9999, 6, 15, 12}, Field::kYear, "+", "9999-06-15 12:00:00", true, false},
        {"a letter is refused", {2000, 6, 15, 12}, Field::kYear, "x", "2000-06-15 12:00:00", false, false},
        {"before 4713 BC the clock holds its first day", {-4000, 1, 1, 12}, Field::kYear, "5000",
         "-4713-01-01 12:00:00", true, false},
        {"A turns BC into AD", {-44, 3, 15, 12}, Field::kEra, "a", "44-03-15 12:00:00", true, false},
        {"B turns AD into BC", {44, 3, 15, 12}, Field::kEra, "B", "-44-03-15 12:00:00", true, false},
        {"B in BC is refused", {-44, 3, 15, 12}, Field::kEra, "b", "-44-03-15 12:00:00", false, false},
        {"the era's arrow flips it", {44, 3, 15, 12}, Field::kEra, "^", "-44-03-15 12:00:00", true, false},
        {"1, 2 is December", {2001, 3, 10, 12}, Field::kMonth, "12", "2001-12-10 12:00:00", true, false},
        {"1, 3 is March", {2001, 5, 10, 12}, Field::kMonth, "13", "2001-03-10 12:00:00", true, false},
        {"0 is January", {2001, 5, 10, 12}, Field::kMonth, "0", "2001-01-10 12:00:00", true, false},
        {"the 31st in April is the 30th", {2001, 1, 31, 12}, Field::kMonth, "4", "2001-04-30 12:00:00", true, false},
        {"the 31st in February is the 28th", {2001, 1, 31, 12}, Field::kMonth, "2", "2001-02-28 12:00:00", true,
         false},
        {"a step into April ends on the 30th", {2001, 3, 31, 12}, Field::kMonth, "+", "2001-04-30 12:00:00", true,
         false},
        {"down in January moves 30 days back", {2001, 1, 15, 12}, Field::kMonth, kDown, "2000-12-16 12:00:00", false,
         true},
        {"up in December moves 30 days on", {2000, 12, 20, 12}, Field::kMonth, "^", "2001-01-19 12:00:00", false,
         true},
        {"3, 1 in January is the 31st", {2001, 1, 5, 12}, Field::kDay, "31", "2001-01-31 12:00:00", true, false},
        {"3, 1 in April starts over at the 1st", {2001, 4, 5, 12}, Field::kDay, "31", "2001-04-01 12:00:00", true,
         false},
        {"0 is the 1st", {2001, 4, 5, 12}, Field::kDay, "0", "2001-04-01 12:00:00", true, false},
        {"29 February of a common year is 1 March", {2001, 2, 10, 12}, Field::kDay, "29", "2001-03-01 12:00:00",
         true, false},
        {"29 February of a leap year", {2000, 2, 10, 12}, Field::kDay, "29", "2000-02-29 12:00:00", true, false},
        {"up moves a day", {2000, 2, 28, 12}, Field::kDay, "+", "2000-02-29 12:00:00", false, true},
        {"down moves across the year", {2000, 1, 1, 12}, Field::kDay, "v", "1999-12-31 12:00:00", false, true},
        {"1, 2 at 3 AM is midnight", {2001, 5, 10, 3, 20}, Field::kHour, "12", "2001-05-10 00:20:00", true, false},
        {"1, 2 at 3 PM is noon", {2001, 5, 10, 15, 20}, Field::kHour, "12", "2001-05-10 12:20:00", true, false},
        {"a typed hour keeps the afternoon", {2001, 5, 10, 15, 20}, Field::kHour, "4", "2001-05-10 16:20:00", true,
         false},
        {"1, 3 on 12 hours starts over at 3", {2001, 5, 10, 9, 20}, Field::kHour, "13", "2001-05-10 03:20:00", true,
         false},
        {"2, 3 on 24 hours", {2001, 5, 10, 3, 20}, Field::kHour, "23", "2001-05-10 23:20:00", true, false, true},
        {"2, 5 on 24 hours starts over at 5", {2001, 5, 10, 3, 20}, Field::kHour, "25", "2001-05-10 05:20:00", true,
         false, true},
        {"up past midnight", {2000, 12, 31, 23, 30}, Field::kHour, "+", "2001-01-01 00:30:00", false, true},
        {"5, 9 minutes", {2001, 5, 10, 10, 0}, Field::kMinute, "59", "2001-05-10 10:59:00", true, false},
        {"6, 1 minutes starts over at 1", {2001, 5, 10, 10, 0}, Field::kMinute, "61", "2001-05-10 10:01:00", true,
         false},
        {"a minute up past the hour", {2001, 5, 10, 10, 59}, Field::kMinute, kUp, "2001-05-10 11:00:00", false, true},
        {"4, 5 seconds", {2001, 5, 10, 10, 0, 0}, Field::kSecond, "45", "2001-05-10 10:00:45", true, false},
        {"a second down past the year", {2000, 1, 1, 0, 0, 0}, Field::kSecond, "-", "1999-12-31 23:59:59", false,
         true},
        {"P in the morning", {2001, 5, 10, 9, 15}, Field::kMeridiem, "p", "2001-05-10 21:15:00", true, false},
        {"A in the morning is refused", {2001, 5, 10, 9, 15}, Field::kMeridiem, "A", "2001-05-10 09:15:00", false,
         false},
        {"A in the afternoon", {2001, 5, 10, 21, 15}, Field::kMeridiem, "a", "2001-05-10 09:15:00", true, false},
        {"the AM/PM step flips", {2001, 5, 10, 21, 15}, Field::kMeridiem, "-", "2001-05-10 09:15:00", true, false},
    };
    // Tracks the clock style of the current display, which the fixture builds with 12 hours. The
    // display is rebuilt only when a row differs, here once before the two 24-hour rows and once
    // after them.
    bool twentyFourHours = false;
    for (const FieldRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.twentyFourHours != twentyFourHours) {
            twentyFourHours = row.twentyFourHours;
            UseSettings(DateTimeSettings("M/d/yyyy", twentyFourHours));
        }
        // Settling inside ShowDate matters here: the previous row may have left a pending change,
        // which must not land on top of this row's date.
        ShowDate(row.start);
        // An assertion that ends the test, because a start date that was not loaded makes the rest
        // of the row meaningless.
        ASSERT_EQ(Shown(), DateText(row.start));
        // Read after the start date is set, so that only the row's own keys can make the clock
        // differ from it.
        const double before = Clock().GetJulianDay();
        Click(FieldOf(*display_, row.field));
        bool pause = false;
        for (const char* key = row.keys; *key != '\0'; ++key) {
            if (*key == '|') {
                // Remembered until the next typed key, which passes it on to Press and clears it.
                // In "19|7" the 7 therefore starts a new entry and the year becomes 7, not 197.
                pause = true;
            } else if (*key == '^' || *key == 'v') {
                PressArrow(*key == '^');
            } else {
                // Press has to report true for refused keys as well, such as "x" in the year; the
                // refusal shows only in the unchanged date and clock.
                EXPECT_TRUE(Press(static_cast<std::uint8_t>(*key), pause));
                pause = false;
            }
        }
        EXPECT_EQ(Shown(), row.shown);
        EXPECT_EQ(Clock().IsChangePending(), row.applied);
        // The pending check comes first, so a change that still waits never counts as a move made
        // at once, whatever day the clock reports meanwhile.
        EXPECT_EQ(!Clock().IsChangePending() && Clock().GetJulianDay() != before, row.movedClock);
        // The reload shows what the clock holds.
        CalendarDate held;
        Surface().GetLocalDate(held);
        EXPECT_EQ(DateText(held), row.shown);
        // Ends the visit before the next row, which may delete the display whose field is the
        // target.
        Leave();
    }
}

// -- Layout --

// Where the fields and separators stand, left edges inside the display,
// with every character 6 pixels wide.
struct LayoutRow {
    // The pattern the settings are built from; its order of day, month and year decides where the
    // date fields stand.
    const char* format;
    const char* dateSeparator;
    const char* amText;
    const char* pmText;
    // The date order expected from parsing the format, checked before any position is.
    std::uint8_t order;
    // Separator 1 is the right-hand one and separator 2 the left-hand one, matching indexes 0 and
    // 1 of the display. In "M/d/yyyy" the month stands at 17, separator 2 at 32, the day at 38,
    // separator 1 at 53 and the year at 59.
    std::int16_t month, day, year, era, dateSeparator1, dateSeparator2;
    std::int16_t hour, minute, second, meridiem, timeSeparator1, timeSeparator2;
};

// Subtracting the display's own position makes the result independent of where the fixture puts
// the display in the window.
std::int16_t LeftIn(const TDateTimeDisplay& display, const LPane& pane)
{
    SPoint32 paneAt;
    SPoint32 displayAt;
    pane.GetFrameLocation(paneAt);
    display.GetFrameLocation(displayAt);
    return static_cast<std::int16_t>(paneAt.h - displayAt.h);
}

// The vertical counterpart of LeftIn, measured from the display's top edge.
std::int16_t TopIn(const TDateTimeDisplay& display, const LPane& pane)
{
    SPoint32 paneAt;
    SPoint32 displayAt;
    pane.GetFrameLocation(paneAt);
    display.GetFrameLocation(displayAt);
    return static_cast<std::int16_t>(paneAt.v - displayAt.v);
}

// In these rows both lines end at 102 and are laid out from there to the left. A two-digit field
// takes 2 * 6 + 3 = 15, a text its characters plus 4, a separator just its characters. The first
// time line is 15 + 6 + 15 + 6 + 15 + 16 = 73 wide, so the hour starts at 102 - 73 = 29.
TEST_F(DateTimeFixture, TheDateFollowsItsOrderAndTheWidthsOfItsTexts)
{
    // Era "BC"/"AD": 16 wide, so the year and era take 43; "AM"/"PM"/"UT":
    // 16; "/" and ":": 6.
    const std::vector<LayoutRow> rows = {
        {"M/d/yyyy", "/", "AM", "PM", TIntlSettings::kMonthDayYear, 17, 38, 59, 86, 53, 32, 29, 50, 71, 86, 65, 44},
        {"dd.MM.yyyy", "/", "AM", "PM", TIntlSettings::kDayMonthYear, 38, 17, 59, 86, 53, 32, 29, 50, 71, 86, 65, 44},
        {"yyyy-MM-dd", "/", "AM", "PM", TIntlSettings::kYearMonthDay, 66, 87, 17, 44, 81, 60, 29, 50, 71, 86, 65, 44},
        {"M/yyyy/d", "/", "AM", "PM", TIntlSettings::kMonthYearDay, 17, 87, 38, 65, 81, 32, 29, 50, 71, 86, 65, 44},
        {"d/yyyy/M", "/", "AM", "PM", TIntlSettings::kDayYearMonth, 87, 17, 38, 65, 81, 32, 29, 50, 71, 86, 65, 44},
        {"yyyy/d/M", "/", "AM", "PM", TIntlSettings::kYearDayMonth, 87, 66, 17, 44, 81, 60, 29, 50, 71, 86, 65, 44},
        // ". " is 12 wide; "nachm." makes the suffix 40 wide.
        {"dd.MM.yyyy", ". ", "vorm.", "nachm.", TIntlSettings::kDayMonthYear, 32, 5, 59, 86, 47, 20, 5, 26, 47, 62,
         41, 20},
    };
    // Has to be in force before UseSettings, because the expected positions hold only for a
    // display built with these widths. The fixture's first display was made earlier, which is why
    // every row makes its own.
    platform::FixedWidthMeasurer measurer(6, platform::FontMetricsInfo {9, 3, 6, 1});
    const platform::ScopedTextMeasurer measuring(measurer);
    for (const LayoutRow& row : rows) {
        SCOPED_TRACE(std::string(row.format) + " " + row.pmText);
        platform::DateTimeSettings values;
        values.shortDateFormat = std::string(row.format);
        values.dateSeparator = std::string(row.dateSeparator);
        values.amText = std::string(row.amText);
        values.pmText = std::string(row.pmText);
        const TIntlSettings settings(values);
        // With another order the positions below would fail one after the other without showing
        // the cause.
        ASSERT_EQ(settings.dateOrder, row.order);
        UseSettings(settings);
        const TDateTimeDisplay& display = *display_;
        EXPECT_EQ(display.GetDigitWidth(), 6);
        EXPECT_EQ(LeftIn(display, display.MonthField()), row.month);
        EXPECT_EQ(LeftIn(display, display.DayField()), row.day);
        EXPECT_EQ(LeftIn(display, display.YearField()), row.year);
        EXPECT_EQ(LeftIn(display, display.EraField()), row.era);
        // Index 0 is the separator before the last part of the date, index 1 the one before the
        // middle part.
        EXPECT_EQ(display.GetDateSeparatorX(0), row.dateSeparator1);
        EXPECT_EQ(display.GetDateSeparatorX(1), row.dateSeparator2);
        EXPECT_EQ(LeftIn(display, display.HourField()), row.hour);
        EXPECT_EQ(LeftIn(display, display.MinuteField()), row.minute);
        EXPECT_EQ(LeftIn(display, display.SecondField()), row.second);
        EXPECT_EQ(LeftIn(display, display.MeridiemField()), row.meridiem);
        EXPECT_EQ(display.GetTimeSeparatorX(0), row.timeSeparator1);
        EXPECT_EQ(display.GetTimeSeparatorX(1), row.timeSeparator2);
        // The two lines have fixed tops, 5 for the date and 17 for the time, whatever the format
        // and texts are.
        EXPECT_EQ(TopIn(display, display.MonthField()), 5);
        EXPECT_EQ(TopIn(display, display.EraField()), 5);
        EXPECT_EQ(TopIn(display, display.HourField()), 17);
        EXPECT_EQ(TopIn(display, display.MeridiemField()), 17);
        SDimension16 size;
        display.EraField().GetFrameSize(size);
        EXPECT_EQ(size.width, 16);
        display.MeridiemField().GetFrameSize(size);
        // The suffix ends at 102 in both cases: 86 + 16 for "AM" and "PM", 62 + 40 for the longer
        // texts of the last row.
        EXPECT_EQ(size.width, row.meridiem == 86 ? 16 : 40);
    }
}

// Starts in the day field, the leftmost one with "d/M/yyyy", and presses Tab until the target
// comes back to it, so the wrap from the last field to the first is covered too.
TEST_F(DateTimeFixture, TabGoesInScreenOrderAndSkipsADisabledAmPm)
{
    struct TabRow {
        const char* name;
        bool twentyFourHours;
        bool inSpace;
        // True only for a 12-hour clock in local time; it is expected both as the field's enabled
        // state and as its place in the Tab order.
        bool meridiemTakesTab;
    };
    // The row in space has to stay last: it replaces the shared sky's location, and no later step
    // puts the Earth back.
    const std::vector<TabRow> rows = {
        {"12 hours in local time", false, false, true},
        {"24 hours", true, false, false},
        {"12 hours in Universal Time", false, true, false},
    };
    for (const TabRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.inSpace) {
            state_->SetViewingLocation(std::make_unique<TSpaceLocation>(state_.get()));
        }
        // Built after the location is set, so the new display starts out with the sky the row
        // describes.
        UseSettings(DateTimeSettings("d/M/yyyy", row.twentyFourHours));
        const TDateTimeDisplay& display = *display_;
        EXPECT_EQ(display.MeridiemField().IsEnabled(), row.meridiemTakesTab);
        std::vector<TStepperField*> order = {&display.MonthField(), &display.YearField(), &display.EraField(),
                                             &display.HourField(),  &display.MinuteField(), &display.SecondField()};
        // The AM/PM field comes after the seconds and before the wrap to the day; when it is
        // disabled, Tab goes from the seconds straight to the day.
        if (row.meridiemTakesTab) {
            order.push_back(&display.MeridiemField());
        }
        order.push_back(&display.DayField());
        Click(display.DayField());
        for (TStepperField* next : order) {
            EXPECT_TRUE(Press(kTabKey));
            EXPECT_EQ(LCommander::GetTarget(), next);
        }
        Leave();
    }
}

// -- Universal Time and daylight saving --

TEST_F(DateTimeFixture, AwayFromEarthTheTimeIsUniversalOnADayClock)
{
    state_->SetViewingLocation(std::make_unique<TSpaceLocation>(state_.get()));
    // Julian day 2451545.0 is noon on 1 January 2000, so three hours more give 15:00.
    Clock().SetJulianDay(2451545.0 + 3.0 / 24.0, false);
    display_->Load();
    EXPECT_TRUE(display_->IsShowingUT());
    EXPECT_FALSE(display_->MeridiemField().IsEnabled());
    EXPECT_FALSE(display_->DaylightSavingBox().IsVisible());
    EXPECT_EQ(Shown(), "2000-01-01 15:00:00");

    // 12-hour settings, but Universal Time counts 24 hours.
    Click(display_->HourField());
    // On a 12-hour clock the 7 would start the entry over, as 1, 3 does in the field table; here
    // 17 is within range and stands.
    Press('1');
    Press('7');
    EXPECT_EQ(Shown(), "2000-01-01 17:00:00");
    Leave();

    state_->SetViewingLocation(std::make_unique<TPlanetSurfaceLocation>(state_.get(),
                                                                        TPlanetSurfaceLocation::kEarthId));
    // The display is the same one throughout, so these checks show that a reload restores the
    // AM/PM field and the check box and not only takes them away.
    display_->Load();
    EXPECT_FALSE(display_->IsShowingUT());
    EXPECT_TRUE(display_->MeridiemField().IsEnabled());
    EXPECT_TRUE(display_->DaylightSavingBox().IsVisible());
}

// With the zone at +3600 seconds, noon Universal Time shows as 13:00, and as 14:00 once daylight
// saving is on. The clock's own day stays at 2451545.0 while the shown hour changes.
TEST_F(DateTimeFixture, TheCheckBoxSetsDaylightSavingWithoutMovingTheClock)
{
    Surface().SetZoneOffset(3600);
    Clock().SetJulianDay(2451545.0, false);
    display_->Load();
    TRepeatIconButton& box = display_->DaylightSavingBox();
    EXPECT_TRUE(box.IsVisible());
    EXPECT_EQ(box.GetValue(), 0);
    EXPECT_EQ(box.GetButtonType(), ZBaseButton::kCheckBox);
    EXPECT_EQ(box.GetNormalIconID(), 8713);
    EXPECT_EQ(box.GetPressedIconID(), 8712);
    EXPECT_FALSE(box.GetWantsRepeats());
    EXPECT_EQ(Shown(), "2000-01-01 13:00:00");

    // The location's flag, changed elsewhere, shows on reload without
    // ending the edit under way.
    Click(display_->MinuteField());
    // Set on the location directly, past the check box, so only the reload can bring the box up to
    // date.
    Surface().SetDaylightSaving(true);
    display_->Load();
    EXPECT_EQ(box.GetValue(), 1);
    EXPECT_EQ(LCommander::GetTarget(), &display_->MinuteField());
    EXPECT_EQ(Shown(), "2000-01-01 14:00:00");

    // A click ends the edit and turns the flag off; no undo step.
    box.HotSpotResult(1);
    EXPECT_FALSE(Surface().GetDaylightSaving());
    EXPECT_EQ(box.GetValue(), 0);
    EXPECT_EQ(LCommander::GetTarget(), &application_);
    EXPECT_EQ(Shown(), "2000-01-01 13:00:00");
    EXPECT_EQ(Clock().GetJulianDay(), 2451545.0);
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0);

    // With no edit under way a click still toggles the flag, now back on.
    box.HotSpotResult(1);
    EXPECT_TRUE(Surface().GetDaylightSaving());
    EXPECT_EQ(Shown(), "2000-01-01 14:00:00");
}

// -- One visit, one undo step --

TEST_F(DateTimeFixture, OneVisitIsOneUndoableTimeChange)
{
    ShowDate({2000, 6, 15, 9});
    // Taken after the date is set, as the value that one undo has to restore.
    const double start = Clock().GetJulianDay();
    TUndoHistory& history = state_->GetUndoHistory();

    // Visits that change nothing post nothing.
    Click(display_->YearField());
    Press(kReturnKey);
    Click(display_->MonthField());
    // A refused key followed by Tab through unchanged fields must not count as a change.
    Press('x');
    Press(kTabKey);
    Press(kTabKey);
    Leave();
    EXPECT_EQ(history.GetCount(), 0);

    Click(display_->YearField());
    Press('1');
    Press('9');
    Press('9');
    Press('7');
    Press(kTabKey);
    Press(kTabKey);
    // Year, era, hour: two Tabs. Without this check the next keys could edit the wrong field.
    ASSERT_EQ(LCommander::GetTarget(), &display_->HourField());
    // The hour goes from 9 to 8 by typing and back to 9 by the arrow, so the visit mixes a typed
    // change with a step and still has to post a single action.
    Press('8', true);
    PressArrow(true);
    Click(display_->DayField());
    Press(kUp[0]);
    Press(kReturnKey);
    EXPECT_EQ(LCommander::GetTarget(), &application_);
    EXPECT_EQ(Shown(), "1997-06-16 09:00:00");
    // Moving between fields by Tab or click does not end the visit; Return does, and only then is
    // the one action posted.
    ASSERT_EQ(history.GetCount(), 1);
    EXPECT_EQ(UndoHistoryItemText(*state_), "Undo Time Change");

    history.Undo();
    // A single undo takes back the year and the day together.
    EXPECT_EQ(Clock().GetJulianDay(), start);
    display_->Load();
    EXPECT_EQ(Shown(), "2000-06-15 09:00:00");
}

// -- The target's lifetime --

TEST_F(DateTimeFixture, ASkyThatGoesWhileEditedIsForgottenWithoutAnAction)
{
    ShowDate({2000, 6, 15, 12});
    Click(display_->MinuteField());
    Press('3');
    // Destroys the sky in the middle of a visit. The display has to drop its target by itself, as
    // nothing reloads it before the next check.
    state_.reset();
    EXPECT_EQ(display_->GetShownTarget(), nullptr);
    EXPECT_FALSE(display_->MinuteField().IsVisible());
    // Keys and leaving reach nothing that is gone.
    if (LCommander::GetTarget() == &display_->MinuteField()) {
        // Either outcome is allowed for the target, so the keys are sent only if the hidden field
        // still holds it.
        Press('4');
        PressArrow(true);
    }
    Leave();
    display_->Load();
    // Reload, apply and check box have no sky to act on, and returning normally is the whole
    // check. The fixture's Surface and Clock can't be used here, since state_ is null.
    display_->Apply();
    display_->DaylightSavingBox().HotSpotResult(1);
}

// Exchanging the sky ends the visit by itself, without Leave. The typed minute belongs to the sky
// it was typed for, so the action goes into that history and the new sky's stays empty.
TEST_F(DateTimeFixture, AChangeOfSkyMidEditPostsIntoTheOldSky)
{
    std::unique_ptr<TSkyState> other = OnEarth();
    other->GetTimeFlow()->SetJulianDay(2451545.0, false);
    ShowDate({2000, 6, 15, 12, 0});
    Click(display_->MinuteField());
    Press('3');
    display_->SetTarget(other.get());
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 1);
    EXPECT_EQ(other->GetUndoHistory().GetCount(), 0);
    EXPECT_NE(LCommander::GetTarget(), &display_->MinuteField());
    // The new sky keeps its time; the display shows it.
    EXPECT_EQ(other->GetTimeFlow()->GetJulianDay(), 2451545.0);
    EXPECT_EQ(Shown(), "2000-01-01 12:00:00");
    // The local sky ends before the fixture's display does, so the display is turned away from it
    // first.
    display_->SetTarget(nullptr);
    other.reset();
}

} // namespace
