/*
 * Turns steps and typed keys into changes of the display's edited date, and draws its parts. The
 * fields hold no value of their own: they copy EditedDate, alter a part and store it with
 * SetEditedDate. Day steps, and month steps past either end of the year, move the clock through
 * MoveClock instead and return false, because the edited date was left alone. A negative year
 * means before Christ, and the year field steps and types around zero, which is not a year here.
 */
#include "palettes/date_time_fields.h"

#include <algorithm>
#include <cstdlib>

#include "astro/astro_strings.h"
#include "astro/core/calendar.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "palettes/date_time_display.h"

namespace {

// Typed digits are appended in base ten; numbers below ten have one digit.
constexpr std::int32_t kDecimalBase = 10;
// The year's digits: a typed year wraps at 10000, and the field shows at
// most four digits.
constexpr std::int32_t kYearWrap = 10000;
// The largest year four digits can show. It bounds the steps in both directions, and a year beyond
// it is drawn as dashes.
constexpr std::int16_t kLatestYear = 9999;
constexpr std::int16_t kEarliestYear = -kLatestYear;
constexpr int kYearDigits = 4;
constexpr std::int16_t kDecember = 12;
constexpr std::int16_t kFebruary = 2;
// The day a typed month sets when the edited day is past its end.
constexpr std::int16_t kFebruaryFallbackDay = 28;
constexpr std::int16_t kMonthFallbackDay = 30;

// Zero counts as one digit, and 1987 goes through 198 and 19 to 1, giving 4. A negative value
// would also give 1, so the caller passes a magnitude.
int DigitCount(std::int32_t value)
{
    int count = 1;
    for (; value >= kDecimalBase; value /= kDecimalBase) {
        ++count;
    }
    return count;
}

} // namespace

bool IsValidDayOfMonth(std::int16_t month, std::int16_t day)
{
    // The month is checked first because it indexes the table below. The year is not known here,
    // so 29 is accepted for February in every year.
    if (month < 1 || month > kDecember || day < 1) {
        return false;
    }
    constexpr std::int16_t kLastDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return day <= kLastDays[month - 1];
}

// -- TDateTimeField --

TDateTimeField::TDateTimeField(const SPaneInfo& paneInfo, LCommander* superCommander, TDateTimeDisplay& display,
                               bool leadingZero)
    : TStepperField(paneInfo, superCommander), display_(&display), leadingZero_(leadingZero)
{
}

// On a character that is not a digit the result is false and digit keeps its old value.
bool TDateTimeField::ReadDigit(std::uint8_t character, std::int16_t& digit)
{
    if (character < '0' || character > '9') {
        return false;
    }
    digit = static_cast<std::int16_t>(character - '0');
    return true;
}

// Appends the digit if the result still fits, and otherwise starts again with the digit alone.
// With a largest value of 12, a 1 followed by 2 gives 12, but a 1 followed by 5 gives 5. Zero can
// come out, so the caller must deal with it.
std::int16_t TDateTimeField::ExtendEntry(std::int16_t value, std::int16_t digit, bool startNew, std::int16_t largest)
{
    const std::int32_t extended = static_cast<std::int32_t>(value) * kDecimalBase + digit;
    return !startNew && extended <= largest ? static_cast<std::int16_t>(extended) : digit;
}

// Keeps the units in one column: a value below ten is preceded by a zero or by an equal width of
// empty space. Drawing goes on from the current pen position, so PrepareTextDrawing has to come
// first.
void TDateTimeField::DrawTwoDigits(std::int32_t value)
{
    if (value < kDecimalBase) {
        if (leadingZero_) {
            DrawText(LPascalString255("0"));
        } else {
            gDrawContext.Move(display_->GetDigitWidth(), 0);
        }
    }
    LPascalString255 number;
    number.AssignNumber(value);
    DrawText(number);
}

void TDateTimeField::DrawText(const LPascalString& text)
{
    gDrawContext.DrawString(text.RawString());
}

// -- TYearField --

bool TYearField::Increment()
{
    CalendarDate date = Display().EditedDate();
    // There is no year zero, so -1 is followed by 1. At 9999 the sum 10000 is cut back to 9999.
    date.year = date.year == -1 ? std::int16_t {1} : std::min(static_cast<std::int16_t>(date.year + 1), kLatestYear);
    Display().SetEditedDate(date);
    return true;
}

bool TYearField::Decrement()
{
    CalendarDate date = Display().EditedDate();
    // The mirror of Increment: 1 is followed by -1, and -9999 stays where it is.
    date.year = date.year == 1 ? std::int16_t {-1} : std::max(static_cast<std::int16_t>(date.year - 1), kEarliestYear);
    Display().SetEditedDate(date);
    return true;
}

bool TYearField::TypeKey(std::uint8_t character, bool startNew)
{
    std::int16_t digit = 0;
    if (!ReadDigit(character, digit)) {
        return false;
    }
    CalendarDate date = Display().EditedDate();
    // Digits push in from the right and the oldest drops out: 1987 followed by 6 gives 19876,
    // which wraps to 9876. The sum is 32-bit because it can exceed a 16-bit year.
    std::int32_t magnitude = startNew ? digit : std::abs(date.year) * kDecimalBase + digit;
    if (magnitude >= kYearWrap) {
        magnitude %= kYearWrap;
    }
    // Zero arises from a first digit 0, or from 1000 followed by 0, and is replaced by 1 because
    // no such year exists.
    if (magnitude == 0) {
        magnitude = 1;
    }
    // The era stays as it was.
    date.year = static_cast<std::int16_t>(date.year < 0 ? -magnitude : magnitude);
    Display().SetEditedDate(date);
    return true;
}

void TYearField::DrawSelf()
{
    const ColourStateSaver savedColours;
    PrepareTextDrawing();
    const std::int32_t magnitude = std::abs(Display().EditedDate().year);
    if (magnitude > kLatestYear) {
        DrawText(LPascalString255("----"));
        return;
    }
    // Right-aligned: a digit's width of space for each digit missing.
    gDrawContext.Move(static_cast<std::int16_t>((kYearDigits - DigitCount(magnitude)) * Display().GetDigitWidth()),
                      0);
    // For the year 44 the pen has moved two digit widths, so the number ends where a four-digit
    // year would.
    LPascalString255 number;
    number.AssignNumber(magnitude);
    DrawText(number);
}

// -- TEraField --

bool TEraField::Increment()
{
    CalendarDate date = Display().EditedDate();
    // The era is just the sign of the year, so 44 becomes -44 and the number shown stays the same.
    date.year = static_cast<std::int16_t>(-date.year);
    Display().SetEditedDate(date);
    return true;
}

bool TEraField::Decrement()
{
    // With two eras, stepping down and stepping up both lead to the other one.
    return Increment();
}

bool TEraField::TypeKey(std::uint8_t character, bool /*startNew*/)
{
    const std::int16_t year = Display().EditedDate().year;
    const bool toAnnoDomini = (character == 'A' || character == 'a') && year < 0;
    const bool toBeforeChrist = (character == 'B' || character == 'b') && year > 0;
    // A letter for the era already shown changes nothing and returns false; without the sign tests
    // it would flip the era away from the one typed.
    return (toAnnoDomini || toBeforeChrist) && Increment();
}

void TEraField::DrawSelf()
{
    const ColourStateSaver savedColours;
    PrepareTextDrawing();
    DrawText(LPascalString255(kTimeTexts, Display().EditedDate().year < 0 ? kBeforeChristText : kAnnoDominiText));
}

// -- TMonthField --

void TMonthField::SetMonth(std::int16_t month)
{
    CalendarDate date = Display().EditedDate();
    date.month = month;
    // A day the new month lacks is pulled back: 31 January becomes 28 February, and 31 March
    // becomes 30 April. The day field is refreshed because its number has changed along with the
    // month.
    if (!IsValidDayOfMonth(date.month, date.day)) {
        date.day = date.month == kFebruary ? kFebruaryFallbackDay : kMonthFallbackDay;
        Display().DayField().Refresh();
    }
    Display().SetEditedDate(date);
}

bool TMonthField::Increment()
{
    const std::int16_t month = Display().EditedDate().month;
    // December is not wrapped to 1 in the edited date, which would leave the year behind; the
    // clock is moved forward instead.
    if (month >= kDecember) {
        Display().MoveClock(kStepPastYearDays);
        return false;
    }
    SetMonth(static_cast<std::int16_t>(month + 1));
    return true;
}

bool TMonthField::Decrement()
{
    const std::int16_t month = Display().EditedDate().month;
    if (month <= 1) {
        Display().MoveClock(-kStepPastYearDays);
        return false;
    }
    SetMonth(static_cast<std::int16_t>(month - 1));
    return true;
}

bool TMonthField::TypeKey(std::uint8_t character, bool startNew)
{
    std::int16_t digit = 0;
    if (!ReadDigit(character, digit)) {
        return false;
    }
    const std::int16_t month = ExtendEntry(Display().EditedDate().month, digit, startNew, kDecember);
    // A typed 0 with no valid month before it would give month 0, so it is taken as January.
    SetMonth(month == 0 ? std::int16_t {1} : month);
    return true;
}

void TMonthField::DrawSelf()
{
    const ColourStateSaver savedColours;
    PrepareTextDrawing();
    DrawTwoDigits(Display().EditedDate().month);
}

// -- TDayField --

bool TDayField::Increment()
{
    // Stepping through the clock spares this field the lengths of months and years, so 28 February
    // needs no special case.
    Display().MoveClock(1.0);
    return false;
}

bool TDayField::Decrement()
{
    Display().MoveClock(-1.0);
    return false;
}

bool TDayField::TypeKey(std::uint8_t character, bool startNew)
{
    std::int16_t digit = 0;
    if (!ReadDigit(character, digit)) {
        return false;
    }
    CalendarDate date = Display().EditedDate();
    const auto extended = static_cast<std::int16_t>(date.day * kDecimalBase + digit);
    // The limit depends on the month: 3 followed by 1 gives 31 in March, but in April it starts
    // again as 1. A 3 followed by 0 in February leaves a lone 0, which becomes day 1.
    if (!startNew && IsValidDayOfMonth(date.month, extended)) {
        date.day = extended;
    } else {
        date.day = digit == 0 ? std::int16_t {1} : digit;
    }
    Display().SetEditedDate(date);
    return true;
}

void TDayField::DrawSelf()
{
    const ColourStateSaver savedColours;
    PrepareTextDrawing();
    DrawTwoDigits(Display().EditedDate().day);
}
