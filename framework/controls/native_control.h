#pragma once

#include <cstdint>
#include <string_view>

#include "framework/controls/control.h"
#include "platform/native_control.h"

namespace platform {
class NativeChild;
}

// A control over a native widget of its window: the widget is made hidden
// and disabled, placed at the pane's frame, and shown and enabled by the
// pane's own states. The widget's user actions come back through the
// platform client interface; the link is cut first thing when the pane dies.
class LNativeControl : public LControl, public platform::NativeControlClient {
public:
    LNativeControl(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
                   std::int32_t maxValue);
    explicit LNativeControl(LStream& stream);
    ~LNativeControl() override;

    // A bound set to the value it has already does nothing; otherwise the
    // control's operation, then RangeChanged.
    void SetMinValue(std::int32_t minValue) override;
    void SetMaxValue(std::int32_t maxValue) override;
    virtual void RangeChanged();

    std::int32_t GetReferenceValue() const { return referenceValue_; }
    // The native widget, or null when the pane has no window to hold it.
    platform::NativeChild* GetNativeControl() const { return control_; }

protected:
    // Makes the widget in the pane's window (nothing without one) and gives
    // it to the pane as its native child.
    void MakeNativeControl(platform::NativeControlKind kind, std::string_view title, std::int16_t textTraitsID);
    void SetReferenceValue(std::int32_t value) { referenceValue_ = value; }
    bool GetScaledRange() const { return scaledRange_; }
    void SetScaledRange(bool scaled) { scaledRange_ = scaled; }

private:
    std::int32_t referenceValue_ = 0;
    bool scaledRange_ = false;
    platform::NativeChild* control_ = nullptr;
};
