#pragma once

#include <cstdint>

#include "astro/core/calendar.h"
#include "framework/core/intl_settings.h"
#include "palettes/stepper_view.h"
#include "platform/four_cc.h"

class TDayField;
class TEraField;
class THourField;
class TMeridiemField;
class TMinuteField;
class TMonthField;
class TRepeatIconButton;
class TSecondField;
class TSkyState;
class TViewingLocation;
class TYearField;

// The Time palette's read-out of the sky's time: the date (year, era,
// month, day, in the order of the user's date format) on the top row and
// the time of day (hour, minute, second, AM/PM or "UT") below, in the
// viewing location's local time or in Universal Time, with a check box for
// daylight saving. Every field is edited in place; every accepted key sets
// the clock at once, and one visit of the keyboard to the display becomes
// one undoable time change.
class TDateTimeDisplay : public TBufferedStepperView {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("LocC");
    // The daylight-saving check box's pane id and value message.
    static constexpr platform::FourCC kMsgDaylightSaving = platform::MakeFourCC("DST ");
    // Where the arrows stand.
    static constexpr std::int16_t kArrowH = 5;
    static constexpr std::int16_t kArrowV = 7;

    // Settings from the user's locale.
    TDateTimeDisplay(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState* target);
    // The given settings.
    TDateTimeDisplay(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState* target,
                     const TIntlSettings& settings);
    ~TDateTimeDisplay() override;

    // Marks the sky changed and sets its clock from the edited date, as the
    // location's local time, deferred so that a burst of keys moves the sky
    // once.
    void Apply() override;
    // The clock's time as the location's local date (or Universal Time), the
    // AM/PM field's state and the check box.
    void Load() override;
    // Remembers the clock's time when the keyboard comes to the display.
    void ShowArrows() override;
    // When the keyboard leaves and the time differs from the one remembered,
    // posts one time change to the sky that was edited.
    void HideArrows() override;
    // The date and time separators.
    void DrawExtras() override;
    // The check box sets the location's daylight saving, ending any edit;
    // other messages go to the base.
    void ListenToMessage(std::int32_t message, void* param) override;

    TYearField& YearField() const { return *yearField_; }
    TEraField& EraField() const { return *eraField_; }
    TMonthField& MonthField() const { return *monthField_; }
    TDayField& DayField() const { return *dayField_; }
    THourField& HourField() const { return *hourField_; }
    TMinuteField& MinuteField() const { return *minuteField_; }
    TSecondField& SecondField() const { return *secondField_; }
    TMeridiemField& MeridiemField() const { return *meridiemField_; }
    TRepeatIconButton& DaylightSavingBox() const { return *dstBox_; }

    // The date and time the fields edit.
    const CalendarDate& EditedDate() const { return date_; }
    void SetEditedDate(const CalendarDate& date) { date_ = date; }
    // True when the location keeps no local time, so that the fields show
    // Universal Time.
    bool IsShowingUT() const { return showingUT_; }
    // The settings the display follows.
    const TIntlSettings& Settings() const { return settings_; }
    // True when the hour shows on a 12-hour clock: local time and 12-hour
    // settings.
    bool UsesTwelveHourClock() const;
    // Moves the sky's clock by that many days at once; the caller reloads.
    void MoveClock(double days);

    // The left edges at which the separators are drawn.
    std::int16_t GetDateSeparatorX(int index) const { return dateSeparatorX_[index]; }
    std::int16_t GetTimeSeparatorX(int index) const { return timeSeparatorX_[index]; }

private:
    void Build(TSkyState* target);
    void MakeDateRow(LCommander* tabGroup, std::int16_t eraWidth, std::int16_t separatorWidth);
    void MakeTimeRow(LCommander* tabGroup, std::int16_t suffixWidth, std::int16_t separatorWidth);
    void MakeDaylightSavingBox();
    void ShowDaylightSaving(bool on);
    TSkyState* SkyState() const;
    TViewingLocation* Location() const;

    TIntlSettings settings_;
    CalendarDate date_;
    bool showingUT_ = false;
    TYearField* yearField_ = nullptr;
    TEraField* eraField_ = nullptr;
    TMonthField* monthField_ = nullptr;
    TDayField* dayField_ = nullptr;
    THourField* hourField_ = nullptr;
    TMinuteField* minuteField_ = nullptr;
    TSecondField* secondField_ = nullptr;
    TMeridiemField* meridiemField_ = nullptr;
    TRepeatIconButton* dstBox_ = nullptr;
    std::int16_t dateSeparatorX_[2] = {};
    std::int16_t timeSeparatorX_[2] = {};
    double jdAtEditStart_ = 0.0;
};
