/*
 * Lets the user read a sky's clock as a Julian day and type a new one. Open fills the field from
 * the clock, places and zooms the window, and gives the field the keyboard; the buttons then
 * report to ListenToMessage. Setting the time checks the text before anything changes, moves the
 * clock, posts an undo action that holds the old day, and closes. The pointer to the sky goes null
 * when the sky ends or the dialog closes, so code that uses it tests it first.
 */
#include "palettes/julian_date_dialog.h"

#include <memory>
#include <string_view>

#include "app/palette_placements.h"
#include "app/sky_application.h"
#include "astro/astro_strings.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/preference_records.h"
#include "astro/sky_clock.h"
#include "astro/time_flow.h"
#include "framework/commands/undoer.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/broadcaster.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/colour_control.h"
#include "palettes/dialog_support.h"
#include "framework/widgets/float_field.h"
#include "graphics/zoom_rects.h"
#include "platform/beep.h"
#include "skyview/sky_state.h"
#include "skyview/time_actions.h"
#include "skyview/undo_text_items.h"

namespace {

constexpr DialogPaneFrame kSetTimeFrame {142, 52, 81, 20};
constexpr DialogPaneFrame kCancelFrame {66, 52, 67, 20};
constexpr DialogPaneFrame kLabelFrame {9, 13, 94, 20};
constexpr DialogPaneFrame kJulianDayFrame {95, 10, 135, 20};

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

// Whether the text is a plain decimal number as the field's keys type it:
// an optional leading "-", digits with at most one ".", at least one digit.
bool IsPlainDecimal(std::string_view text)
{
    // Only one sign is stripped, so "--5" fails in the loop at its second "-". A lone "-" leaves
    // nothing to scan and fails for lack of a digit. "-5" passes here and is refused later by the
    // range test.
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    bool hasDigit = false;
    bool hasPoint = false;
    for (const char character : text) {
        if (IsDigit(character)) {
            hasDigit = true;
        } else if (character == '.' && !hasPoint) {
            // A second point falls through to the refusal, so "1.2.3" is no number, while "5." and
            // ".5" both pass.
            hasPoint = true;
        } else {
            return false;
        }
    }
    return hasDigit;
}

// The text as a Julian day that the clock holds exactly: apart from spaces
// around it a plain decimal number, from 0 to the latest day the calendar
// handles. False for any other text.
bool ReadSettableJulianDay(const LPascalString& text, double& julianDay)
{
    std::string_view chars = text.Text();
    const std::size_t first = chars.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return false;
    }
    // With "  2451545 " the first kept index is 2 and the last is 8, so the length is 8 - 2 + 1 =
    // 7. A non-space is known to exist here, so the second search can't fail.
    chars = chars.substr(first, chars.find_last_not_of(' ') - first + 1);
    if (!IsPlainDecimal(chars)) {
        return false;
    }
    double value = 0.0;
    // The trimmed view has no terminator at its end, so a std::string copy supplies one for
    // c_str(). That temporary lives until the whole condition has been evaluated.
    if (!LPascalString255(std::string(chars).c_str()).ScanReal(value)) {
        return false;
    }
    // Written as a negated "inside" test so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(value >= 0.0 && value <= TSkyClock::kLatestJulianDay)) {
        return false;
    }
    // The result is written only on success; a refused text leaves the caller's variable as it
    // was.
    julianDay = value;
    return true;
}

} // namespace

TJulianDateDialog::TJulianDateDialog(TSkyState& state, const platform::ToolboxRect& displayFrameOnScreen)
    : LDialogBox(kWindowId, kAttributes, gApplication), state_(&state), displayFrame_(displayFrameOnScreen)
{
    // Undo works inside the field.
    AddAttachment(new LUndoer, nullptr, true);
    const TTimeFlow* clock = state.GetTimeFlow();
    // The panes must exist before the next two calls name the buttons by id. A sky without a clock
    // shows day 0.
    MakePanes(clock != nullptr ? clock->GetJulianDay() : 0.0);
    SetDefaultButton(kSetTimeButton);
    SetCancelButton(kCancelButton);
    state.AddListener(this);
}

// A button gets its number twice: as the pane id and as the value that ListenToMessage switches
// on. Only the field's pointer is kept, because Open and SetTime need it again.
void TJulianDateDialog::MakePanes(double julianDay)
{
    new LPushButton(DialogPaneInfo(kSetTimeButton, kSetTimeFrame, this), kSetTimeButton, 0, 0, 0,
                    LPascalString255(kTimeTexts, kSetTimeButtonText), kDialogSystemTextTraits, true);
    new LPushButton(DialogPaneInfo(kCancelButton, kCancelFrame, this), kCancelButton, 0, 0, 0,
                    LPascalString255(kDistanceUnitTexts, kCancelButtonText), kDialogSystemTextTraits, false);
    new TColourCaption(DialogPaneInfo(LPane::kNoPaneID, kLabelFrame, this),
                       LPascalString255(kTimeTexts, kJulianDateLabelText), kDialogSystemTextTraits);
    julianDayField_ = new TFloatField(DialogPaneInfo(static_cast<std::int32_t>(kJulianDayPane), kJulianDayFrame, this),
                                      julianDay, kJulianDayDigits, kDialogSystemTextTraits, kJulianDayMaxChars, true,
                                      static_cast<std::int32_t>(kJulianDayPane), this);
}

TJulianDateDialog* TJulianDateDialog::Open(TSkyState& state, const platform::ToolboxRect& displayFrameOnScreen)
{
    auto* dialog = new TJulianDateDialog(state, displayFrameOnScreen);
    // Until Open returns, nobody else holds the new dialog, so a failure in any step has to delete
    // it here.
    try {
        dialog->FinishCreate();
        if (const WindowPlacement* placement = DialogPlacement(kJulianDatePlacementId)) {
            dialog->DoSetPosition({placement->top, placement->left});
        }
        // The window is already at its kept corner by now, so the rectangles end where it will
        // appear.
        ZoomRects(displayFrameOnScreen, dialog->GetContentRectOnScreen(), kZoomGrowing);
        dialog->Show();
        // After the show, which hands the focus to the default button.
        SwitchTarget(dialog->julianDayField_);
        dialog->julianDayField_->SelectAll();
    } catch (...) {
        delete dialog;
        throw;
    }
    return dialog;
}

void TJulianDateDialog::ListenToMessage(std::int32_t message, void* param)
{
    switch (message) {
    case kSetTimeButton:
        SetTime();
        break;
    case kCancelButton:
        Close();
        break;
    case kMsgBroadcasterDied:
        // Compared only: the sky is already half destroyed, and it cuts the
        // link itself.
        if (state_ != nullptr && param == static_cast<void*>(state_)) {
            // Cleared before Close, so that ForgetSkyState finds no sky and makes no call into the
            // dying object.
            state_ = nullptr;
            Close();
        }
        break;
    default:
        break;
    }
}

void TJulianDateDialog::SetTime()
{
    if (state_ == nullptr || state_->GetTimeFlow() == nullptr) {
        return;
    }
    LPascalString255 text;
    julianDayField_->GetDescriptor(text);
    double julianDay = 0.0;
    if (!ReadSettableJulianDay(text, julianDay)) {
        platform::SysBeep(1);
        julianDayField_->SelectAll();
        return;
    }
    TSkyState& state = *state_;
    // Read before the clock moves; afterwards the old day would be lost and the undo action would
    // have nothing to return to.
    const double oldJulianDay = state.GetTimeFlow()->GetJulianDay();
    SetSkyTime(state, julianDay);
    state.PostAction(std::make_unique<TTimeAction>(state, oldJulianDay, kTimeChangeItem, true));
    state.BroadcastChanged();
    PlayApplicationSound(kSoundJulianDateSet);
    Close();
}

void TJulianDateDialog::Close()
{
    // Taken once while the window still stands; both the shrinking zoom and the stored placement
    // use it.
    const platform::ToolboxRect client = GetContentRectOnScreen();
    ZoomRects(displayFrame_, client, kZoomShrinking);
    StoreClosedDialogFrame(kJulianDatePlacementId, client);
    ForgetSkyState();
    // Destroyed once the broadcast that closed it has returned.
    AttemptClose();
}

// A second call does nothing, because the first one clears the pointer.
void TJulianDateDialog::ForgetSkyState()
{
    if (state_ != nullptr) {
        state_->RemoveListener(this);
        state_ = nullptr;
    }
}
