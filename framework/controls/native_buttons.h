#pragma once

#include <cstdint>

#include "framework/controls/native_control.h"
#include "framework/core/pascal_string.h"

// The record that push buttons, check boxes and radio buttons share after
// the control record: kind (16-bit, read and ignored), text traits id
// (16-bit), title (length-prefixed, Mac characters) and reference value
// (32-bit).
struct SNativeButtonInfo {
    std::int16_t textTraitsID = 0;
    LPascalString255 title;
    std::int32_t referenceValue = 0;
};

// A native push button. A click broadcasts its value message; a default
// button has the platform's default look and takes the keyboard focus.
class LPushButton : public LNativeControl {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("gpsh");
    // The hot spot that a click on the widget reports.
    static constexpr std::int16_t kWidgetHotSpot = 10;
    // The reference value that makes a layout's button the default one.
    static constexpr std::int32_t kDefaultReferenceValue = 100;

    LPushButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
                std::int32_t maxValue, const LPascalString& title, std::int16_t textTraitsID, bool isDefault);
    explicit LPushButton(LStream& stream);

    // Nothing when the flag has this value already.
    virtual void SetDefault(bool isDefault, bool refresh);
    bool IsDefault() const { return default_; }

    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void HotSpotResult(std::int16_t hotSpot) override;
    void NativeControlClicked() override;

private:
    bool default_ = false;
};

// A native check box: values 0, 1 and 2 are accepted, and only 1 shows the
// check mark, which changes only through SetValue. A click toggles between
// 0 and 1.
class LCheckBox : public LNativeControl {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("gchk");

    LCheckBox(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
              std::int32_t maxValue, const LPascalString& title, std::int16_t textTraitsID);
    explicit LCheckBox(LStream& stream);

    void SetValue(std::int32_t value) override;
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void NativeControlClicked() override;
};

// A native radio button: as a check box, but a click turns it on, and
// turning on broadcasts kMsgRadioTurnedOn after the value message.
class LRadioButton : public LNativeControl {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("grad");

    LRadioButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
                 std::int32_t maxValue, const LPascalString& title, std::int16_t textTraitsID);
    explicit LRadioButton(LStream& stream);

    void SetValue(std::int32_t value) override;
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void NativeControlClicked() override;
};
