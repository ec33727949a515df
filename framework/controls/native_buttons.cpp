/*
 * Puts push buttons, check boxes and radio buttons on top of native widgets. Each constructor
 * first settles the control's values, then makes the widget, and last gives it its default look or
 * check mark, since those calls need an existing widget. Clicks arrive through
 * NativeControlClicked: a push button passes them on to HotSpotResult, while the other two go
 * through SetValue, so that the stored value, the mark and the broadcasts stay in step. Without a
 * widget the values still work and the calls that change its look are skipped.
 */
#include "framework/controls/native_buttons.h"

#include "framework/io/stream.h"
#include "platform/native_child.h"

namespace {

// Check boxes and radio buttons accept 0, 1 and 2.
constexpr std::int32_t kCheckMaximum = 2;

SNativeButtonInfo ReadButtonInfo(LStream& stream)
{
    SNativeButtonInfo info;
    // The kind is read only to move the stream on to the text traits id; the reads must keep the
    // record's order.
    stream.ReadSInt16();
    info.textTraitsID = stream.ReadSInt16();
    stream.ReadPString(info.title);
    // The title is converted here, before a constructor hands it to the widget.
    info.title.ConvertMacCharacters();
    info.referenceValue = stream.ReadSInt32();
    return info;
}

void ShowPressed(LNativeControl& control, bool currInside, bool prevInside)
{
    // Tracking that stays on one side of the edge changes nothing, so the widget is touched only
    // on a crossing.
    if (currInside != prevInside && control.GetNativeControl() != nullptr) {
        platform::SetControlPressed(*control.GetNativeControl(), currInside);
    }
}

// Makes a check box or radio button's widget with the check mark of its
// value.
void SetUpCheckable(LNativeControl& control, std::int32_t value)
{
    if (control.GetNativeControl() != nullptr) {
        platform::SetControlChecked(*control.GetNativeControl(), value == 1);
    }
}

} // namespace

// Push button.

LPushButton::LPushButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                         std::int32_t minValue, std::int32_t maxValue, const LPascalString& title,
                         std::int16_t textTraitsID, bool isDefault)
    : LNativeControl(info, valueMessage, value, minValue, maxValue)
{
    {
        NativeChildClipGuard guard(*this);
        MakeNativeControl(platform::NativeControlKind::kPushButton, title.Text(), textTraitsID);
    }
    // The flag starts out false, so a button that is not the default returns from this call at
    // once. Called from a constructor, it runs this class's version even if a derived class
    // overrides SetDefault.
    SetDefault(isDefault, false);
}

LPushButton::LPushButton(LStream& stream) : LNativeControl(stream)
{
    const SNativeButtonInfo info = ReadButtonInfo(stream);
    SetReferenceValue(info.referenceValue);
    {
        NativeChildClipGuard guard(*this);
        MakeNativeControl(platform::NativeControlKind::kPushButton, info.title.Text(), info.textTraitsID);
    }
    // The reference value doubles as the default mark: 100 makes this the default button, any
    // other number leaves it plain.
    SetDefault(info.referenceValue == kDefaultReferenceValue, false);
}

void LPushButton::SetDefault(bool isDefault, bool refresh)
{
    if (isDefault == default_) {
        return;
    }
    // The flag is kept even when there is no widget, so IsDefault answers the same either way.
    default_ = isDefault;
    platform::NativeChild* control = GetNativeControl();
    // The two directions run in opposite order: turning on changes the widget and then refreshes,
    // turning off refreshes first. Only turning on asks for the keyboard focus.
    if (isDefault) {
        if (control != nullptr) {
            platform::SetControlDefault(*control, true);
            platform::FocusControl(*control);
        }
        if (refresh) {
            Refresh();
        }
    } else {
        if (refresh) {
            Refresh();
        }
        if (control != nullptr) {
            platform::SetControlDefault(*control, false);
        }
    }
}

void LPushButton::HotSpotAction(std::int16_t, bool currInside, bool prevInside)
{
    ShowPressed(*this, currInside, prevInside);
}

void LPushButton::HotSpotResult(std::int16_t)
{
    BroadcastValueMessage();
}

void LPushButton::NativeControlClicked()
{
    // Goes through the virtual HotSpotResult, so a derived button that overrides it sees widget
    // clicks too.
    HotSpotResult(kWidgetHotSpot);
}

// Check box.

LCheckBox::LCheckBox(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
                     std::int32_t, const LPascalString& title, std::int16_t textTraitsID)
    : LNativeControl(info, valueMessage, value, minValue, kCheckMaximum)
{
    {
        NativeChildClipGuard guard(*this);
        MakeNativeControl(platform::NativeControlKind::kCheckBox, title.Text(), textTraitsID);
    }
    // Uses the stored value rather than the parameter, so the mark shows what the control really
    // holds.
    SetUpCheckable(*this, GetValue());
}

LCheckBox::LCheckBox(LStream& stream) : LNativeControl(stream)
{
    const SNativeButtonInfo info = ReadButtonInfo(stream);
    SetReferenceValue(info.referenceValue);
    // The record's minimum is kept but its maximum is replaced: a record with the range 0 to 1
    // ends up as 0 to 2.
    StoreRange(GetMinValue(), kCheckMaximum);
    {
        NativeChildClipGuard guard(*this);
        MakeNativeControl(platform::NativeControlKind::kCheckBox, info.title.Text(), info.textTraitsID);
    }
    SetUpCheckable(*this, GetValue());
}

// The check mark follows the stored value, also when the value asked for
// was clamped.
void LCheckBox::SetValue(std::int32_t value)
{
    if (value != GetValue()) {
        LNativeControl::SetValue(value);
        SetUpCheckable(*this, GetValue());
    }
}

void LCheckBox::HotSpotAction(std::int16_t, bool currInside, bool prevInside)
{
    ShowPressed(*this, currInside, prevInside);
}

void LCheckBox::NativeControlClicked()
{
    // A value of 0 or 2 becomes 1, and 1 becomes 0, so a click never produces the third value.
    SetValue(GetValue() == 1 ? 0 : 1);
}

// Radio button.

LRadioButton::LRadioButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                           std::int32_t minValue, std::int32_t, const LPascalString& title,
                           std::int16_t textTraitsID)
    : LNativeControl(info, valueMessage, value, minValue, kCheckMaximum)
{
    {
        NativeChildClipGuard guard(*this);
        MakeNativeControl(platform::NativeControlKind::kRadioButton, title.Text(), textTraitsID);
    }
    SetUpCheckable(*this, GetValue());
}

LRadioButton::LRadioButton(LStream& stream) : LNativeControl(stream)
{
    const SNativeButtonInfo info = ReadButtonInfo(stream);
    SetReferenceValue(info.referenceValue);
    StoreRange(GetMinValue(), kCheckMaximum);
    {
        NativeChildClipGuard guard(*this);
        MakeNativeControl(platform::NativeControlKind::kRadioButton, info.title.Text(), info.textTraitsID);
    }
    SetUpCheckable(*this, GetValue());
}

void LRadioButton::SetValue(std::int32_t value)
{
    if (value == GetValue()) {
        return;
    }
    // Kept to tell a real change from a request that clamping turned back into the old value, for
    // which no message may go out.
    const std::int32_t before = GetValue();
    LNativeControl::SetValue(value);
    SetUpCheckable(*this, GetValue());
    // The mark is already set by now, so a listener finds this button on. Other buttons are not
    // turned off here; that is left to whoever receives the message. Turning off, or going to 2,
    // sends nothing.
    if (GetValue() != before && GetValue() == 1) {
        BroadcastMessage(kMsgRadioTurnedOn, static_cast<LControl*>(this));
    }
}

void LRadioButton::HotSpotAction(std::int16_t, bool currInside, bool prevInside)
{
    ShowPressed(*this, currInside, prevInside);
}

void LRadioButton::NativeControlClicked()
{
    // A click on a button that is already on ends in SetValue's early return and broadcasts
    // nothing.
    SetValue(1);
}
