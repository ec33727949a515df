#pragma once

#include <cstdint>

#include "astro/core/calendar.h"
#include "palettes/stepper_field.h"
#include "platform/four_cc.h"

class LPascalString;
class TDateTimeDisplay;

// A stepper field of the date and time display: one part of the display's
// edited date. Typed values change the date and are applied through the
// display; the day and time steps move the sky's clock at once instead.
class TDateTimeField : public TStepperField {
public:
    static constexpr std::int16_t kHeight = 11;
    // The width of the month, day, hour, minute and second fields.
    static constexpr std::int16_t kNumberWidth = 15;

    // leadingZero: numbers below 10 show a "0" rather than a digit's width
    // of space.
    TDateTimeField(const SPaneInfo& paneInfo, LCommander* superCommander, TDateTimeDisplay& display,
                   bool leadingZero = false);

protected:
    TDateTimeDisplay& Display() const { return *display_; }
    // The value of a digit key; false for any other character.
    static bool ReadDigit(std::uint8_t character, std::int16_t& digit);
    // A two-digit entry: the digit alone when a new entry starts or when
    // appending it would pass the largest value, else the value with the
    // digit appended.
    static std::int16_t ExtendEntry(std::int16_t value, std::int16_t digit, bool startNew, std::int16_t largest);
    // A number of one or two digits, the first as "0" or a digit's width of
    // space below 10, at the pen.
    void DrawTwoDigits(std::int32_t value);
    static void DrawText(const LPascalString& text);

private:
    TDateTimeDisplay* display_ = nullptr;
    bool leadingZero_ = false;
};

// The year without its sign, 1 to 9999; there is no year 0.
class TYearField : public TDateTimeField {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("Year");
    static constexpr std::int16_t kWidth = 27;

    using TDateTimeField::TDateTimeField;

    bool Increment() override;
    bool Decrement() override;
    bool TypeKey(std::uint8_t character, bool startNew) override;
    // Right-aligned in four digits' widths; "----" beyond 9999.
    void DrawSelf() override;
};

// The era, "BC" or "AD": the sign of the year.
class TEraField : public TDateTimeField {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("BCAD");

    using TDateTimeField::TDateTimeField;

    bool Increment() override;
    bool Decrement() override;
    bool TypeKey(std::uint8_t character, bool startNew) override;
    void DrawSelf() override;
};

// The month, 1 to 12. A month whose days end before the edited day moves
// the day to the 28th (February) or the 30th. Stepping past December or
// January moves the clock by 30 days instead.
class TMonthField : public TDateTimeField {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("Mont");
    static constexpr double kStepPastYearDays = 30.0;

    using TDateTimeField::TDateTimeField;

    bool Increment() override;
    bool Decrement() override;
    bool TypeKey(std::uint8_t character, bool startNew) override;
    void DrawSelf() override;

private:
    void SetMonth(std::int16_t month);
};

// The day of the month. Steps move the clock by a day.
class TDayField : public TDateTimeField {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("Days");

    using TDateTimeField::TDateTimeField;

    bool Increment() override;
    bool Decrement() override;
    bool TypeKey(std::uint8_t character, bool startNew) override;
    void DrawSelf() override;
};

// The hour: 0 to 23, or 1 to 12 with AM/PM on a 12-hour clock in local
// time. Steps move the clock by an hour.
class THourField : public TDateTimeField {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("Hour");

    using TDateTimeField::TDateTimeField;

    bool Increment() override;
    bool Decrement() override;
    bool TypeKey(std::uint8_t character, bool startNew) override;
    void DrawSelf() override;

private:
    std::int16_t ShownHour() const;
};

// A part of the time of day from 0 to 59 (the minutes or the seconds):
// typed digits build it, steps move the clock by one unit of it.
class TSixtiethsField : public TDateTimeField {
public:
    bool Increment() override;
    bool Decrement() override;
    bool TypeKey(std::uint8_t character, bool startNew) override;
    void DrawSelf() override;

protected:
    // The part of the date it edits and the length of its unit in days.
    TSixtiethsField(const SPaneInfo& paneInfo, LCommander* superCommander, TDateTimeDisplay& display,
                    bool leadingZero, std::int16_t CalendarDate::*part, double unitDays);

private:
    std::int16_t CalendarDate::*part_;
    double unitDays_;
};

// The minutes. Steps move the clock by a minute.
class TMinuteField : public TSixtiethsField {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("Minu");

    TMinuteField(const SPaneInfo& paneInfo, LCommander* superCommander, TDateTimeDisplay& display, bool leadingZero);
};

// The seconds. Steps move the clock by a second.
class TSecondField : public TSixtiethsField {
public:
    // The minute field's id: nothing looks these fields up by id.
    static constexpr platform::FourCC kPaneId = TMinuteField::kPaneId;

    TSecondField(const SPaneInfo& paneInfo, LCommander* superCommander, TDateTimeDisplay& display, bool leadingZero);
};

// Morning or afternoon ("A" and "P" choose), or "UT" while the display
// shows Universal Time. Disabled on a 24-hour clock and in Universal Time.
class TMeridiemField : public TDateTimeField {
public:
    static constexpr platform::FourCC kPaneId = TMinuteField::kPaneId;

    using TDateTimeField::TDateTimeField;

    bool Increment() override;
    bool Decrement() override;
    bool TypeKey(std::uint8_t character, bool startNew) override;
    void DrawSelf() override;
};

// Whether the day exists in that month: up to 31, 30 in April, June,
// September and November, 29 in February of any year.
bool IsValidDayOfMonth(std::int16_t month, std::int16_t day);
