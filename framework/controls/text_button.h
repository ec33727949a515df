#pragma once

#include <cstdint>

#include "framework/controls/control.h"
#include "framework/core/pascal_string.h"

// A button drawn as its title wrapped into the frame, with radio behaviour: a
// click turns it on, turning on broadcasts kMsgRadioTurnedOn with the button,
// and while on the title is drawn with the on-style face bits toggled. The
// frame shows inverted while the button is pressed.
//
// Layout record after the control record: title (length-prefixed), text
// traits id (32-bit, the low 16 bits are used), on-style (16-bit face bits).
class LTextButton : public LControl {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("txbt");

    LTextButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
                std::int32_t maxValue, const LPascalString& title, std::int16_t textTraitsID, std::uint8_t onStyle);
    explicit LTextButton(LStream& stream);

    void DrawSelf() override;
    // Refreshes when the value asked for differs from the old one; a value
    // of 1 asked for broadcasts kMsgRadioTurnedOn.
    void SetValue(std::int32_t value) override;
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void HotSpotResult(std::int16_t hotSpot) override;
    void GetDescriptor(LPascalString& text) const override;
    void SetDescriptor(const LPascalString& text) override;

    std::int16_t GetTextTraitsID() const { return textTraitsID_; }
    std::uint8_t GetOnStyle() const { return onStyle_; }

private:
    LPascalString255 title_;
    std::int16_t textTraitsID_ = 0;
    std::uint8_t onStyle_ = 0;
};
