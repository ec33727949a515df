/*
 * Joins a slider and a number field into one view that holds a real value. The constructor builds
 * both subpanes and listens to them; a message from one arrives in ListenToMessage, which sets the
 * other side and then broadcasts the cause to the view's own listeners. The value is read from the
 * field, since the slider has merely 1001 positions. While syncing_ is set, messages from either
 * side are ignored.
 */
#include "framework/widgets/editable_slider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/panes/construction_context.h"
#include "framework/io/stream.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/slider_control.h"
#include "platform/toolbox_event_codes.h"

namespace {

// Sets the flag for the guard's lifetime.
class FlagSetter {
public:
    // The old value is put back rather than false, so a guard nested inside another does not lower
    // the flag early.
    explicit FlagSetter(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagSetter() { flag_ = old_; }
    FlagSetter(const FlagSetter&) = delete;
    FlagSetter& operator=(const FlagSetter&) = delete;

private:
    bool& flag_;
    bool old_;
};

// The number field of an editable slider: when the focus leaves it, or
// Return is pressed in it, what was typed is limited to the slider's range
// and the field shows the limited value; the field's value message then
// tells the slider (Return goes on up the commander chain afterwards).
class SliderNumberField final : public TFloatField {
public:
    SliderNumberField(const SPaneInfo& info, std::int16_t digits, LCommander* superCommander,
                      const TEditableSlider& owner)
        : TFloatField(info, 0.0, digits, TEditableSlider::kFieldTextTraits, 20, true, TEditableSlider::kFieldID,
                      superCommander),
          owner_(owner)
    {
    }

    // The limited value is also remembered by SetValue: with a range of 0 to 10, a typed 12
    // becomes 10.
    void Revalidate() override { SetValue(owner_.LimitToRange(ReadFieldAsDouble(*this))); }

    bool HandleKeyPress(const platform::ToolboxEvent& event) override
    {
        if ((event.message & platform::kCharacterMask) == platform::kCharReturn
            && (event.modifiers & platform::kModifierAltCommand) == 0) {
            // Limiting comes before the broadcast because the slider side reads the field again
            // when the message arrives.
            Revalidate();
            BroadcastMessage(GetValueMessage(), this);
        }
        return TFloatField::HandleKeyPress(event);
    }

private:
    const TEditableSlider& owner_;
};

} // namespace

TEditableSlider::TEditableSlider(LStream& stream) : LView(stream)
{
    const std::int16_t editWidth = stream.ReadSInt16();
    const std::int16_t digits = stream.ReadSInt16();
    SDimension16 size;
    GetFrameSize(size);

    SPaneInfo sliderInfo;
    sliderInfo.paneID = kSliderID;
    // In a 200 by 20 view with a 50 pixel field, the slider is 145 wide, its top is (20 - 17) / 2
    // = 1, and the field starts at 150.
    sliderInfo.width = static_cast<std::int16_t>(size.width - editWidth - 5);
    sliderInfo.height = size.height;
    sliderInfo.left = 1;
    sliderInfo.top = (size.height - 17) / 2;
    sliderInfo.superView = this;
    slider_ = new TPainterSlider(sliderInfo, kSliderID, 0, 0, kSteps);
    slider_->FinishCreate();
    // Listening starts after FinishCreate, as field_ is still null here and ListenToMessage uses
    // both sides.
    slider_->AddListener(this);

    SPaneInfo fieldInfo;
    fieldInfo.paneID = kFieldID;
    fieldInfo.width = editWidth;
    fieldInfo.height = size.height;
    fieldInfo.left = size.width - editWidth;
    fieldInfo.top = 0;
    fieldInfo.superView = this;
    field_ = new SliderNumberField(fieldInfo, digits, gDefaultSuperCommander, *this);
    field_->FinishCreate();
    field_->AddListener(this);
}

void TEditableSlider::SetMinimum(double minimum)
{
    minimum_ = minimum;
    step_ = (maximum_ - minimum_) / kSteps;
}

void TEditableSlider::SetMaximum(double maximum)
{
    maximum_ = maximum;
    step_ = (maximum_ - minimum_) / kSteps;
}

void TEditableSlider::SetRangeAndValue(double value, double minimum, double maximum)
{
    SetMinimum(minimum);
    SetMaximum(maximum);
    SetValue(value);
}

double TEditableSlider::LimitToRange(double value) const
{
    // std::clamp is undefined when the lower bound exceeds the upper.
    if (minimum_ > maximum_) {
        return value;
    }
    return std::clamp(value, minimum_, maximum_);
}

std::int32_t TEditableSlider::StepOf(double value) const
{
    if (maximum_ == minimum_) {
        return 0;
    }
    // With a range of -10 to 10, the value 0 gives 10 * 1000 / 20 = step 500.
    const double step = std::trunc((value - minimum_) * kSteps / (maximum_ - minimum_));
    if (std::isnan(step)) {
        return 0;
    }
    if (step <= 0.0) {
        return 0;
    }
    if (step >= kSteps) {
        return kSteps;
    }
    return static_cast<std::int32_t>(step);
}

void TEditableSlider::SetValue(double value)
{
    const FlagSetter syncing(syncing_);
    field_->SetValue(value);
    slider_->SetValue(StepOf(value));
}

// The const overload below answers a whole number, so the type a caller gets depends on whether
// its object is const. Reading may also beep and rewrite the field.
double TEditableSlider::GetValue()
{
    return ReadFieldAsDouble(*field_);
}

void TEditableSlider::SetValue(std::int32_t value)
{
    SetValue(static_cast<double>(value));
}

std::int32_t TEditableSlider::GetValue() const
{
    const double shown = std::round(ReadFieldAsDouble(*field_));
    if (std::isnan(shown)) {
        return 0;
    }
    return static_cast<std::int32_t>(std::clamp(shown, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                 static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

LPane* TEditableSlider::FindDeepSubPaneContaining(std::int32_t, std::int32_t)
{
    return nullptr;
}

std::int32_t TEditableSlider::CauseOf(void* param)
{
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(param));
}

void TEditableSlider::BroadcastCause(std::int32_t cause)
{
    // The integer travels in the pointer itself, so listeners must decode it with CauseOf and not
    // dereference it.
    BroadcastMessage(GetPaneID(), reinterpret_cast<void*>(static_cast<std::intptr_t>(cause)));
}

void TEditableSlider::ListenToMessage(std::int32_t message, void* param)
{
    // Without this, 3.337 typed in a range of 0 to 10 would move the slider to step 333, whose
    // echo would replace the text with 3.33.
    if (syncing_) {
        return;
    }
    if (message == kMsgSliderTracking || message == kSliderID) {
        // In a range of 0 to 50, step_ is 0.05, so position 250 gives 12.5. Rounding in step_ can
        // carry position 1000 slightly past the maximum, hence the cap.
        double value = step_ * *static_cast<const std::int32_t*>(param) + minimum_;
        if (value > maximum_) {
            value = maximum_;
        }
        {
            const FlagSetter syncing(syncing_);
            field_->SetValue(value);
        }
        field_->Draw(nullptr);
        BroadcastCause(message);
        // Drawing the field may have moved the drawing focus, so it returns to the slider that
        // sent the message.
        slider_->FocusDraw();
    } else if (message == kFieldID) {
        const double typed = ReadFieldAsDouble(*field_);
        {
            const FlagSetter syncing(syncing_);
            slider_->SetValue(StepOf(typed));
        }
        BroadcastCause(kFieldID);
        field_->FocusDraw();
    }
}
