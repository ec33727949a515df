/*
 * Keeps a native scroll bar widget in step with a 32-bit control value. RangeChanged chooses
 * between passing the range through and scaling it, and sets the flag that ScaledPosition reads;
 * SetValue then uses ScaledPosition to move the widget. User actions go the other way, from
 * NativeScrollBarAction to the owner, and leave the value alone until someone calls SetValue.
 */
#include "framework/controls/scroll_bar.h"

#include "platform/native_child.h"

namespace {

constexpr std::int32_t kSmallest16 = -32768;
constexpr std::int32_t kLargest16 = 32767;

bool Fits16(std::int32_t value)
{
    return value >= kSmallest16 && value <= kLargest16;
}

} // namespace

LScrollBar::LScrollBar(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                       std::int32_t minValue, std::int32_t maxValue, LScrollBarOwner* owner)
    : LNativeControl(info, valueMessage, value, minValue, maxValue), owner_(owner)
{
    const auto kind = info.height >= info.width ? platform::NativeControlKind::kVerticalScrollBar
                                                : platform::NativeControlKind::kHorizontalScrollBar;
    NativeChildClipGuard guard(*this);
    MakeNativeControl(kind, {}, 0);
    // The widget was made without a range, so this call sends it the first range and position.
    RangeChanged();
}

std::int32_t LScrollBar::ScaledPosition(std::int32_t value) const
{
    if (!GetScaledRange()) {
        return value;
    }
    // 64-bit, because a range from the lowest to the highest 32-bit value has a span that
    // overflows 32 bits.
    const std::int64_t span = static_cast<std::int64_t>(GetMaxValue()) - GetMinValue();
    const std::int64_t offset = static_cast<std::int64_t>(value) - GetMinValue();
    // A short span far from zero needs only shifting: in 40000 ... 50000 the value 40010 is at
    // position 10.
    if (span <= kLargestPosition) {
        return static_cast<std::int32_t>(offset);
    }
    // For 0 ... 100000 the value 50000 gives 50000 * 0.32767 = 16383.5, cut to 16383. Neighbouring
    // values can share a position.
    return static_cast<std::int32_t>(static_cast<double>(offset) * (kLargestPosition / static_cast<double>(span)));
}

void LScrollBar::SetValue(std::int32_t value)
{
    if (value < GetMinValue()) {
        value = GetMinValue();
    } else if (value > GetMaxValue()) {
        value = GetMaxValue();
    }
    if (value == GetValue()) {
        return;
    }
    if (GetNativeControl() != nullptr) {
        // GetValue() still returns the old value here, so the new one is passed explicitly.
        platform::SetScrollBarPosition(*GetNativeControl(), ScaledPosition(value));
    }
    LNativeControl::SetValue(value);
}

void LScrollBar::RangeChanged()
{
    const std::int32_t minValue = GetMinValue();
    const std::int32_t maxValue = GetMaxValue();
    platform::NativeChild* control = GetNativeControl();
    if (Fits16(minValue) && Fits16(maxValue)) {
        // Must come before ScaledPosition is called, which returns the plain value only while the
        // flag is off.
        SetScaledRange(false);
        if (control != nullptr) {
            platform::SetScrollBarRange(*control, minValue, maxValue);
            platform::SetScrollBarPosition(*control, ScaledPosition(GetValue()));
        }
        if (minValue == maxValue) {
            Disable();
        } else if (GetEnabledState() == kStateOn) {
            // Enabled while the range was empty: the widget was held back.
            EnableNativeWindow();
        } else {
            Enable();
        }
        return;
    }
    SetScaledRange(true);
    const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue;
    if (control != nullptr) {
        platform::SetScrollBarRange(*control, 0,
                                    span < kLargestPosition + 1 ? static_cast<std::int32_t>(span) : kLargestPosition);
        platform::SetScrollBarPosition(*control, ScaledPosition(GetValue()));
    }
}

void LScrollBar::SetPageSize(std::int32_t pageSize)
{
    if (GetNativeControl() != nullptr) {
        platform::SetScrollBarPageStep(*GetNativeControl(), pageSize);
    }
}

void LScrollBar::EnableNativeWindow()
{
    // A request made while the range is empty is dropped here; RangeChanged repeats it for a
    // 16-bit range whose ends differ.
    if (GetMinValue() != GetMaxValue()) {
        LNativeControl::EnableNativeWindow();
    }
}

void LScrollBar::NativeScrollBarAction(platform::ScrollBarPart part, std::int32_t position)
{
    // The position is handed on in widget units, so under a scaled range it is not a control
    // value.
    if (owner_ != nullptr) {
        owner_->ScrollBarAction(*this, part, position);
    }
}
