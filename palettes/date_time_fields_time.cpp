/*
 * Runs the time-of-day fields: hour, minutes, seconds and the half of the day, all working on the
 * display's edited date. A typed key copies that date, changes its hour, minute or second and
 * hands the copy back through SetEditedDate. Steps of the hour, minutes and seconds leave the
 * edited date alone and give MoveClock a signed fraction of a day, while a step of the half of the
 * day edits the date. The handlers return true when they stored an edited date, and false when
 * they moved the clock or refused the key.
 */
#include "palettes/date_time_fields.h"

#include "astro/astro_strings.h"
#include "astro/core/calendar.h"
#include "astro/core/constants.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_state_savers.h"
#include "palettes/date_time_display.h"

namespace {

constexpr std::int16_t kNoon = 12;
constexpr std::int16_t kLatestHour = 23;
// The largest minute and second.
constexpr std::int16_t kLatestSixtieth = 59;
constexpr double kMinutesPerDay = 1440.0;

} // namespace

// -- THourField --

std::int16_t THourField::ShownHour() const
{
    const std::int16_t hour = Display().EditedDate().hour;
    if (!Display().UsesTwelveHourClock()) {
        return hour;
    }
    // Hours 0 and 12 both leave the remainder 0 and show as 12; hour 15 shows as 3.
    const auto shown = static_cast<std::int16_t>(hour % kNoon);
    return shown == 0 ? kNoon : shown;
}

bool THourField::Increment()
{
    Display().MoveClock(1.0 / kHoursPerDay);
    return false;
}

bool THourField::Decrement()
{
    Display().MoveClock(-1.0 / kHoursPerDay);
    return false;
}

bool THourField::TypeKey(std::uint8_t character, bool startNew)
{
    std::int16_t digit = 0;
    if (!ReadDigit(character, digit)) {
        return false;
    }
    const bool twelveHour = Display().UsesTwelveHourClock();
    // The entry grows from the hour on show, not the stored one. On a 12-hour clock with 13
    // stored, 1 is shown, and typing 2 makes 12; typing 5 would make 15, past the limit, so the
    // entry becomes 5.
    const std::int16_t entry = ExtendEntry(ShownHour(), digit, startNew, twelveHour ? kNoon : kLatestHour);
    CalendarDate date = Display().EditedDate();
    if (twelveHour) {
        // The entry keeps the half of the day: 12 is its first hour.
        const bool afternoon = date.hour >= kNoon;
        // An entry of 12 counts as 0 within its half, so it gives hour 0 in the morning and 12 in
        // the afternoon; an afternoon 3 gives 15.
        const std::int16_t hourOfHalf = entry == kNoon ? std::int16_t {0} : entry;
        date.hour = static_cast<std::int16_t>(afternoon ? hourOfHalf + kNoon : hourOfHalf);
    } else {
        date.hour = entry;
    }
    Display().SetEditedDate(date);
    // The half of the day is drawn from the same hour, and on a 24-hour clock typing can carry
    // that hour across noon, as 1 followed by 3 does.
    Display().MeridiemField().Refresh();
    return true;
}

void THourField::DrawSelf()
{
    const ColourStateSaver savedColours;
    PrepareTextDrawing();
    DrawTwoDigits(ShownHour());
}

// -- TSixtiethsField, TMinuteField, TSecondField --

TSixtiethsField::TSixtiethsField(const SPaneInfo& paneInfo, LCommander* superCommander, TDateTimeDisplay& display,
                                 bool leadingZero, std::int16_t CalendarDate::*part, double unitDays)
    : TDateTimeField(paneInfo, superCommander, display, leadingZero), part_(part), unitDays_(unitDays)
{
}

bool TSixtiethsField::Increment()
{
    Display().MoveClock(unitDays_);
    return false;
}

bool TSixtiethsField::Decrement()
{
    Display().MoveClock(-unitDays_);
    return false;
}

bool TSixtiethsField::TypeKey(std::uint8_t character, bool startNew)
{
    std::int16_t digit = 0;
    if (!ReadDigit(character, digit)) {
        return false;
    }
    CalendarDate date = Display().EditedDate();
    // The member pointer lets one routine serve both minutes and seconds. With 4 in the field,
    // typing 5 gives 45; a further 7 would give 457, past 59, so the entry starts again at 7.
    date.*part_ = ExtendEntry(date.*part_, digit, startNew, kLatestSixtieth);
    Display().SetEditedDate(date);
    return true;
}

void TSixtiethsField::DrawSelf()
{
    const ColourStateSaver savedColours;
    PrepareTextDrawing();
    DrawTwoDigits(Display().EditedDate().*part_);
}

TMinuteField::TMinuteField(const SPaneInfo& paneInfo, LCommander* superCommander, TDateTimeDisplay& display,
                           bool leadingZero)
    : TSixtiethsField(paneInfo, superCommander, display, leadingZero, &CalendarDate::minute, 1.0 / kMinutesPerDay)
{
}

TSecondField::TSecondField(const SPaneInfo& paneInfo, LCommander* superCommander, TDateTimeDisplay& display,
                           bool leadingZero)
    : TSixtiethsField(paneInfo, superCommander, display, leadingZero, &CalendarDate::second, 1.0 / kSecondsPerDay)
{
}

// -- TMeridiemField --

bool TMeridiemField::Increment()
{
    CalendarDate date = Display().EditedDate();
    // Shifting by 12 towards the other half keeps the hour within 0 to 23 and the day unchanged: 9
    // becomes 21, and 21 becomes 9.
    date.hour = static_cast<std::int16_t>(date.hour < kNoon ? date.hour + kNoon : date.hour - kNoon);
    Display().SetEditedDate(date);
    return true;
}

bool TMeridiemField::Decrement()
{
    return Increment();
}

bool TMeridiemField::TypeKey(std::uint8_t character, bool /*startNew*/)
{
    const bool afternoon = Display().EditedDate().hour >= kNoon;
    const bool toMorning = (character == 'A' || character == 'a') && afternoon;
    const bool toAfternoon = (character == 'P' || character == 'p') && !afternoon;
    // The letter of the half already in force changes nothing and returns false, since Increment
    // would otherwise switch away from it.
    return (toMorning || toAfternoon) && Increment();
}

void TMeridiemField::DrawSelf()
{
    const ColourStateSaver savedColours;
    PrepareTextDrawing();
    if (Display().IsShowingUT()) {
        DrawText(LPascalString255(kTimeTexts, kUniversalTimeText));
        return;
    }
    const TIntlSettings& settings = Display().Settings();
    DrawText(Display().EditedDate().hour < kNoon ? settings.amText : settings.pmText);
}
