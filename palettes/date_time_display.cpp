/*
 * Builds a two-row editor for a sky's date and time and carries values between it and the sky's
 * clock. Load copies the location's date into date_, the fields show and change that copy, and
 * Apply writes it back whole; MoveClock goes round the copy and shifts the clock itself.
 * ShowArrows notes the clock's Julian day and HideArrows compares against it, so a whole visit
 * becomes one undoable action. The controls must exist before a target is loaded, because Load
 * uses them without a null check.
 */
#include "palettes/date_time_display.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "astro/astro_strings.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/commands/tab_group.h"
#include "framework/core/listening_pause.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/widgets/repeat_icon_button.h"
#include "palettes/date_time_fields.h"
#include "palettes/time_palette_tips.h"
#include "platform/rgb_colour.h"
#include "skyview/sky_state.h"
#include "skyview/time_actions.h"
#include "skyview/undo_text_items.h"

namespace {

// The two rows: their tops, the baselines of their separators and the
// right edge at which both end.
constexpr std::int16_t kDateRowTop = 5;
constexpr std::int16_t kTimeRowTop = 17;
constexpr std::int16_t kDateSeparatorBaseline = 14;
constexpr std::int16_t kTimeSeparatorBaseline = 26;
constexpr std::int16_t kRowRight = 102;
// Room added to the widest era and suffix texts.
constexpr std::int16_t kTextMargin = 4;

// The daylight-saving check box: place, size and icons (on and off).
constexpr std::int16_t kDaylightSavingLeft = 18;
constexpr std::int16_t kDaylightSavingTop = 18;
constexpr std::int16_t kDaylightSavingSize = 15;
constexpr std::int16_t kDaylightSavingOnIcon = 8712;
constexpr std::int16_t kDaylightSavingOffIcon = 8713;

// The tool tips, items of the Time palette's list.
constexpr std::int16_t kYearHelpItem = 10;
constexpr std::int16_t kEraHelpItem = 11;
constexpr std::int16_t kMonthHelpItem = 12;
constexpr std::int16_t kDayHelpItem = 13;
constexpr std::int16_t kHourHelpItem = 14;
constexpr std::int16_t kMinuteHelpItem = 15;
constexpr std::int16_t kSecondHelpItem = 16;
constexpr std::int16_t kMeridiemHelpItem = 17;
constexpr std::int16_t kUniversalTimeHelpItem = 18;
constexpr std::int16_t kDaylightSavingHelpItem = 21;

// kYear stands for the year and its era together, which MakeDateRow places as one block.
enum class DatePart { kYear, kMonth, kDay };

// The date's parts from right to left, for each date order.
constexpr DatePart kDatePartsRightToLeft[][3] = {
    {DatePart::kYear, DatePart::kDay, DatePart::kMonth},  // month / day / year
    {DatePart::kYear, DatePart::kMonth, DatePart::kDay},  // day / month / year
    {DatePart::kDay, DatePart::kMonth, DatePart::kYear},  // year / month / day
    {DatePart::kDay, DatePart::kYear, DatePart::kMonth},  // month / year / day
    {DatePart::kMonth, DatePart::kYear, DatePart::kDay},  // day / year / month
    {DatePart::kMonth, DatePart::kDay, DatePart::kYear},  // year / day / month
};
// Counted from the table, so a row added there also widens the range check in MakeDateRow.
constexpr std::size_t kDateOrders = std::size(kDatePartsRightToLeft);

// Describes a field's pane, with the common height and the display as superview. What is not set
// here keeps the value SPaneInfo starts with, and a caller may still adjust the result, as
// MakeTimeRow does with enabled.
SPaneInfo FieldInfo(platform::FourCC paneId, std::int16_t left, std::int16_t top, std::int16_t width,
                    LView* display)
{
    SPaneInfo info;
    info.paneID = static_cast<std::int32_t>(paneId);
    info.width = width;
    info.height = TDateTimeField::kHeight;
    info.left = left;
    info.top = top;
    info.superView = display;
    return info;
}

} // namespace

TDateTimeDisplay::TDateTimeDisplay(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState* target)
    : TDateTimeDisplay(paneInfo, viewInfo, target, TIntlSettings())
{
}

TDateTimeDisplay::TDateTimeDisplay(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState* target,
                                   const TIntlSettings& settings)
    : TBufferedStepperView(paneInfo, viewInfo, true, kArrowH, kArrowV), settings_(settings)
{
    // settings_ is already initialized here, which Build needs: the texts, separators and date
    // order that decide the layout come from it.
    Build(target);
}

TDateTimeDisplay::~TDateTimeDisplay()
{
    // An edit still open is recorded while this display can record it.
    if (IsOnDuty()) {
        // This has to run in this destructor. Once its body has ended, virtual calls no longer
        // reach this class's HideArrows, which posts the time change.
        SwitchTarget(gApplication);
    }
}

// The order of the steps matters. The widths are measured first because both rows are laid out
// from them, and SetTarget comes last because meridiemField_ and dstBox_, which Load dereferences,
// are null until they are made.
void TDateTimeDisplay::Build(TSkyState* target)
{
    MakeDaylightSavingBox();
    // The column fits the wider of the two era texts, so a change of era does not move the other
    // fields. Texts 14 and 16 wide give 16 + 4 = 20.
    const std::int16_t eraWidth = static_cast<std::int16_t>(
        std::max({MeasureText(LPascalString255(kTimeTexts, kBeforeChristText)),
                  MeasureText(LPascalString255(kTimeTexts, kAnnoDominiText))})
        + kTextMargin);
    // The suffix column must hold the Universal Time text as well, since that stands in the place
    // of AM or PM when the location keeps no local time.
    const std::int16_t suffixWidth = static_cast<std::int16_t>(
        std::max({MeasureText(settings_.amText), MeasureText(settings_.pmText),
                  MeasureText(LPascalString255(kTimeTexts, kUniversalTimeText))})
        + kTextMargin);
    // The tab group's order is the fields' order on screen.
    auto* tabGroup = new LTabGroup(this);
    MakeDateRow(tabGroup, eraWidth, MeasureText(settings_.dateSeparator));
    MakeTimeRow(tabGroup, suffixWidth, MeasureText(settings_.timeSeparator));
    SetTarget(target);
}

void TDateTimeDisplay::MakeDaylightSavingBox()
{
    SPaneInfo info;
    info.paneID = static_cast<std::int32_t>(kMsgDaylightSaving);
    info.width = kDaylightSavingSize;
    info.height = kDaylightSavingSize;
    info.left = kDaylightSavingLeft;
    info.top = kDaylightSavingTop;
    info.superView = this;
    // The same code serves as pane id and as value message; ListenToMessage compares against it to
    // tell the box's message from others.
    dstBox_ = new TRepeatIconButton(info, static_cast<std::int32_t>(kMsgDaylightSaving), 0, ZBaseButton::kCheckBox,
                                    kDaylightSavingOnIcon, kDaylightSavingOffIcon, false);
    dstBox_->SetHelpTextFromResource(kTimePaletteHelpList, kDaylightSavingHelpItem);
    // Without this registration a click would not reach ListenToMessage, and the location's flag
    // would not follow the box.
    dstBox_->AddListener(this);
}

void TDateTimeDisplay::MakeDateRow(LCommander* tabGroup, std::int16_t eraWidth, std::int16_t separatorWidth)
{
    // An order outside the table falls back to kMonthDayYear, so the lookup below cannot read past
    // the end of the table.
    const std::size_t order = settings_.dateOrder < kDateOrders ? settings_.dateOrder : TIntlSettings::kMonthDayYear;
    const auto& parts = kDatePartsRightToLeft[order];
    const std::int16_t yearBlockWidth = static_cast<std::int16_t>(TYearField::kWidth + eraWidth);
    // Placed from the right edge leftwards, each part after a separator.
    std::int16_t lefts[3] = {};
    std::int16_t right = kRowRight;
    // With a year block 40 wide, numbers 13 wide and a separator 4 wide, month / day / year gives
    // the year a left edge of 102 - 40 = 62, a separator at 58, the day at 45, a separator at 41
    // and the month at 28.
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const std::int16_t width = parts[slot] == DatePart::kYear ? yearBlockWidth : TDateTimeField::kNumberWidth;
        lefts[slot] = static_cast<std::int16_t>(right - width);
        // Three parts need two separators, so slot 2, the leftmost part, gets none. Index 0 of
        // dateSeparatorX_ is therefore the right-hand separator.
        if (slot < 2) {
            dateSeparatorX_[slot] = static_cast<std::int16_t>(lefts[slot] - separatorWidth);
            right = dateSeparatorX_[slot];
        }
    }
    // Made from left to right, the order of the tab group.
    for (std::size_t slot = 3; slot-- > 0;) {
        // The loop tests slot before decreasing it, so this unsigned index runs through 2, 1 and 0
        // and the loop ends without using a wrapped value.
        const std::int16_t left = lefts[slot];
        switch (parts[slot]) {
        case DatePart::kYear: {
            // The era stands directly against the year with no separator, and is made right after
            // it, so the two stay neighbours in the tab order whatever the date order.
            const auto eraLeft = static_cast<std::int16_t>(left + TYearField::kWidth);
            yearField_ = new TYearField(FieldInfo(TYearField::kPaneId, left, kDateRowTop, TYearField::kWidth, this),
                                        tabGroup, *this);
            eraField_ = new TEraField(FieldInfo(TEraField::kPaneId, eraLeft, kDateRowTop, eraWidth, this), tabGroup,
                                      *this);
            yearField_->SetHelpTextFromResource(kTimePaletteHelpList, kYearHelpItem);
            eraField_->SetHelpTextFromResource(kTimePaletteHelpList, kEraHelpItem);
            break;
        }
        case DatePart::kMonth:
            monthField_ = new TMonthField(
                FieldInfo(TMonthField::kPaneId, left, kDateRowTop, TDateTimeField::kNumberWidth, this), tabGroup,
                *this, settings_.monthLeadingZero);
            monthField_->SetHelpTextFromResource(kTimePaletteHelpList, kMonthHelpItem);
            break;
        case DatePart::kDay:
            dayField_ = new TDayField(
                FieldInfo(TDayField::kPaneId, left, kDateRowTop, TDateTimeField::kNumberWidth, this), tabGroup, *this,
                settings_.dayLeadingZero);
            dayField_->SetHelpTextFromResource(kTimePaletteHelpList, kDayHelpItem);
            break;
        }
    }
}

void TDateTimeDisplay::MakeTimeRow(LCommander* tabGroup, std::int16_t suffixWidth, std::int16_t separatorWidth)
{
    constexpr std::int16_t kWidth = TDateTimeField::kNumberWidth;
    // Placed from the right edge too, with no separator between seconds and suffix. A suffix 18
    // wide, numbers 13 wide and a separator 4 wide give the suffix 84, the seconds 71, a separator
    // at 67, the minutes 54, a separator at 50 and the hours 37.
    const auto meridiemLeft = static_cast<std::int16_t>(kRowRight - suffixWidth);
    const auto secondLeft = static_cast<std::int16_t>(meridiemLeft - kWidth);
    timeSeparatorX_[0] = static_cast<std::int16_t>(secondLeft - separatorWidth);
    const auto minuteLeft = static_cast<std::int16_t>(timeSeparatorX_[0] - kWidth);
    timeSeparatorX_[1] = static_cast<std::int16_t>(minuteLeft - separatorWidth);
    const auto hourLeft = static_cast<std::int16_t>(timeSeparatorX_[1] - kWidth);

    hourField_ = new THourField(FieldInfo(THourField::kPaneId, hourLeft, kTimeRowTop, kWidth, this), tabGroup, *this,
                                settings_.hourLeadingZero);
    minuteField_ = new TMinuteField(FieldInfo(TMinuteField::kPaneId, minuteLeft, kTimeRowTop, kWidth, this), tabGroup,
                                    *this, settings_.minuteLeadingZero);
    secondField_ = new TSecondField(FieldInfo(TSecondField::kPaneId, secondLeft, kTimeRowTop, kWidth, this), tabGroup,
                                    *this, settings_.secondLeadingZero);
    // Only a 12-hour clock lets the user choose morning or afternoon.
    SPaneInfo meridiemInfo = FieldInfo(TMeridiemField::kPaneId, meridiemLeft, kTimeRowTop, suffixWidth, this);
    // With a 24-hour clock the field starts disabled, and Load leaves that alone: it switches the
    // field just for 12-hour settings.
    meridiemInfo.enabled = settings_.clockCycle == TIntlSettings::kClockCycle12Hour;
    meridiemField_ = new TMeridiemField(meridiemInfo, tabGroup, *this);
    hourField_->SetHelpTextFromResource(kTimePaletteHelpList, kHourHelpItem);
    minuteField_->SetHelpTextFromResource(kTimePaletteHelpList, kMinuteHelpItem);
    secondField_->SetHelpTextFromResource(kTimePaletteHelpList, kSecondHelpItem);
    // This field takes two tips because its column can show either AM/PM or the Universal Time
    // text.
    meridiemField_->SetHelpTextFromResource(kTimePaletteHelpList, kMeridiemHelpItem, kUniversalTimeHelpItem);
}

// Gives null both when there is no shown target and when the target is not a sky state, so callers
// test the result before using it.
TSkyState* TDateTimeDisplay::SkyState() const
{
    return dynamic_cast<TSkyState*>(GetShownTarget());
}

// Null when there is no sky or the sky has no location; Load, Apply and ListenToMessage each check
// for that.
TViewingLocation* TDateTimeDisplay::Location() const
{
    const TSkyState* state = SkyState();
    return state != nullptr ? state->GetViewingLocation() : nullptr;
}

// Relies on showingUT_, so the answer is as of the last Load and not a fresh look at the location.
bool TDateTimeDisplay::UsesTwelveHourClock() const
{
    return !showingUT_ && settings_.clockCycle == TIntlSettings::kClockCycle12Hour;
}

void TDateTimeDisplay::Load()
{
    // Without a location nothing is reset: date_, showingUT_ and the controls keep what they had.
    const TViewingLocation* location = Location();
    if (location == nullptr) {
        return;
    }
    location->GetLocalDate(date_);
    showingUT_ = !location->UsesTimeZone(nullptr);
    // Universal Time has no morning or afternoon to choose, so the field is switched off while it
    // shows and on again when local time returns.
    if (settings_.clockCycle == TIntlSettings::kClockCycle12Hour) {
        if (showingUT_) {
            meridiemField_->Disable();
        } else {
            meridiemField_->Enable();
        }
    }
    // Daylight saving does not apply to Universal Time. The box is hidden and its value left as it
    // is until a later Load finds local time.
    if (showingUT_) {
        dstBox_->Hide();
        return;
    }
    ShowDaylightSaving(location->GetDaylightSaving());
    dstBox_->Show();
}

void TDateTimeDisplay::ShowDaylightSaving(bool on)
{
    // The box shows the location's flag; only the user's click sets it.
    const ListeningPause deaf(*this);
    // Were the display still listening, the new value could come back through ListenToMessage as
    // if the user had clicked, which would end the edit, write the flag and call Load again.
    dstBox_->SetValue(on ? 1 : 0);
}

void TDateTimeDisplay::Apply()
{
    TSkyState* state = SkyState();
    TViewingLocation* location = Location();
    if (state == nullptr || location == nullptr) {
        return;
    }
    state->SetChanged(true);
    // The whole of date_ is sent, not just the changed part, so a field must store its change with
    // SetEditedDate before this runs.
    location->SetLocalDate(date_, true);
}

void TDateTimeDisplay::MoveClock(double days)
{
    const TSkyState* state = SkyState();
    TTimeFlow* clock = state != nullptr ? state->GetTimeFlow() : nullptr;
    if (clock != nullptr) {
        // Adding to the Julian day leaves the carry into month and year to the calendar
        // conversion: one day after 31 January is 1 February. date_ is not updated here and holds
        // the old day until Load runs.
        clock->SetJulianDay(clock->GetJulianDay() + days, false);
    }
}

void TDateTimeDisplay::ShowArrows()
{
    TBufferedStepperView::ShowArrows();
    const TSkyState* state = SkyState();
    if (state != nullptr && state->GetTimeFlow() != nullptr) {
        // HideArrows uses this both to detect a change and as the time that undo returns to.
        jdAtEditStart_ = state->GetTimeFlow()->GetJulianDay();
    }
}

void TDateTimeDisplay::HideArrows()
{
    TBufferedStepperView::HideArrows();
    TSkyState* state = SkyState();
    if (state == nullptr || state->GetTimeFlow() == nullptr) {
        return;
    }
    // However many fields changed, one visit is one step back.
    if (state->GetTimeFlow()->GetJulianDay() != jdAtEditStart_) {
        state->PostAction(std::make_unique<TTimeAction>(*state, jdAtEditStart_, kTimeChangeItem, true));
    }
}

void TDateTimeDisplay::DrawExtras()
{
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    gDrawContext.SetForeColor(kBlackColour);
    // The stored positions are relative to the display's left edge, so the frame's corner is added
    // when drawing.
    for (const std::int16_t left : dateSeparatorX_) {
        gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + left),
                            static_cast<std::int16_t>(frame.top + kDateSeparatorBaseline));
        gDrawContext.DrawString(settings_.dateSeparator.RawString());
    }
    for (const std::int16_t left : timeSeparatorX_) {
        gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + left),
                            static_cast<std::int16_t>(frame.top + kTimeSeparatorBaseline));
        gDrawContext.DrawString(settings_.timeSeparator.RawString());
    }
}

void TDateTimeDisplay::ListenToMessage(std::int32_t message, void* param)
{
    if (message != static_cast<std::int32_t>(kMsgDaylightSaving)) {
        TBufferedStepperView::ListenToMessage(message, param);
        return;
    }
    // The open edit is closed before the flag changes, so HideArrows compares the clock as the
    // edit left it and the click does not become part of that time change.
    SwitchTarget(gApplication);
    // param points to the box's new value, where 1 means on and anything else off. With a null
    // param the flag stays as it was.
    if (TViewingLocation* location = Location(); location != nullptr && param != nullptr) {
        location->SetDaylightSaving(*static_cast<const std::int32_t*>(param) == 1);
    }
    // The flag changes the local time that belongs to the same instant, so the date is read again.
    // Load also sets the box from the location, which brings it back in line if the flag was not
    // written.
    Load();
    Refresh();
}
