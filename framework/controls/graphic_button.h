#pragma once

#include <cstdint>

#include "framework/controls/control.h"

// Graphic types of the drawn buttons.
constexpr platform::FourCC kGraphicTypeIconList = platform::MakeFourCC("ICN#");
constexpr platform::FourCC kGraphicTypeIcon = platform::MakeFourCC("ICON");
constexpr platform::FourCC kGraphicTypePicture = platform::MakeFourCC("PICT");

// The graphic id that means "no graphic" in the drawn buttons' records.
constexpr std::int16_t kNoGraphicID = 0x7FFF;

// Draws a graphic of a drawn button into a local frame with a normal pen: an
// icon type draws the colour icon of that id scaled into the frame, the
// picture type the bitmap of that id at its own size from the frame's
// top-left corner, any other type nothing.
void DrawButtonGraphic(platform::FourCC type, std::int16_t id, const platform::ToolboxRect& frame);

// A button drawn from two graphics, the normal one and the one shown while it
// is pressed. A click broadcasts the value message with the unchanged value.
// The hit test is the frame. Id kNoGraphicID draws a light-grey framed box.
//
// Layout record after the control record: graphic type (32-bit code), normal
// and pushed graphic ids (16-bit each).
class LGraphicButton : public LControl {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("butn");

    // Value 0, minimum 0, maximum 1.
    LGraphicButton(const SPaneInfo& info, std::int32_t valueMessage, platform::FourCC graphicType,
                   std::int16_t normalID, std::int16_t pushedID);
    explicit LGraphicButton(LStream& stream);

    void DrawSelf() override;
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void HotSpotResult(std::int16_t hotSpot) override;

    virtual void DrawGraphic(std::int16_t id);

    platform::FourCC GetGraphicType() const { return graphicType_; }
    std::int16_t GetNormalID() const { return normalID_; }
    std::int16_t GetPushedID() const { return pushedID_; }

private:
    platform::FourCC graphicType_ = kGraphicTypeIconList;
    std::int16_t normalID_ = 0;
    std::int16_t pushedID_ = 0;
};

// A graphic button that behaves as a radio button: a click turns it on, and
// turning on broadcasts kMsgRadioTurnedOn with the button. While on it shows
// its pushed graphic.
class LGraphicRadioButton : public LGraphicButton {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("TeRa");

    LGraphicRadioButton(const SPaneInfo& info, std::int32_t valueMessage, platform::FourCC graphicType,
                        std::int16_t normalID, std::int16_t pushedID);
    explicit LGraphicRadioButton(LStream& stream);

    void DrawSelf() override;
    // Refreshes in every case; a value of 1 asked for broadcasts
    // kMsgRadioTurnedOn.
    void SetValue(std::int32_t value) override;
    // Nothing while the button is on.
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void HotSpotResult(std::int16_t hotSpot) override;
};
