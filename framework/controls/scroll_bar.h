#pragma once

#include <cstdint>

#include "framework/controls/native_control.h"

class LScrollBar;

// The owner of a scroll bar (its scroller), told of the user's actions on
// the bar. The bar then shows the position of its value, whatever the
// platform widget computed.
class LScrollBarOwner {
public:
    virtual void ScrollBarAction(LScrollBar& bar, platform::ScrollBarPart part, std::int32_t position) = 0;

protected:
    ~LScrollBarOwner() = default;
};

// A native scroll bar, built in code only. Its widget positions are 16-bit:
// a range that does not fit is scaled into 0 ... 32767, and a new range goes
// to the widget together with the position of the value. The widget is
// enabled only while minimum and maximum differ.
class LScrollBar : public LNativeControl {
public:
    static constexpr std::int32_t kLargestPosition = 32767;

    // Vertical when the frame is at least as high as wide.
    LScrollBar(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
               std::int32_t maxValue, LScrollBarOwner* owner);

    // Clamps; a changed value moves the widget, then is stored and broadcast.
    void SetValue(std::int32_t value) override;
    void RangeChanged() override;
    virtual void SetPageSize(std::int32_t pageSize);
    void EnableNativeWindow() override;
    void NativeScrollBarAction(platform::ScrollBarPart part, std::int32_t position) override;

    LScrollBarOwner* GetOwner() const { return owner_; }
    // The widget position of a value.
    std::int32_t ScaledPosition(std::int32_t value) const;

private:
    LScrollBarOwner* owner_ = nullptr;
};
