#pragma once

#include <cstdint>

#include "framework/controls/control.h"
#include "framework/controls/graphic_button.h"

// A two-state button drawn from graphics (value 1 = on): a click switches the
// state, first showing the transition graphic for kTransitionTicks when one is
// set. The pressed look is the pushed graphic of the current state. The hit
// test is the frame. Id kNoGraphicID means "none"; id -1 draws nothing.
//
// Layout record after the control record: graphic type (32-bit code), then
// five 16-bit ids: on normal, on pushed, off normal, off pushed, transition.
class LToggleButton : public LControl {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("tbut");
    static constexpr std::uint32_t kTransitionTicks = 6;
    static constexpr std::int16_t kNothingID = -1;

    struct GraphicIDs {
        std::int16_t onNormal = kNoGraphicID;
        std::int16_t onPushed = kNoGraphicID;
        std::int16_t offNormal = kNoGraphicID;
        std::int16_t offPushed = kNoGraphicID;
        std::int16_t transition = kNoGraphicID;
    };

    // Value 0, minimum 0, maximum 1.
    LToggleButton(const SPaneInfo& info, std::int32_t valueMessage, platform::FourCC graphicType,
                  const GraphicIDs& ids);
    explicit LToggleButton(LStream& stream);

    void DrawSelf() override;
    // A changed value is stored (broadcast) and the button refreshed.
    void SetValue(std::int32_t value) override;
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void HotSpotResult(std::int16_t hotSpot) override;

    virtual void DrawGraphic(std::int16_t id);

    platform::FourCC GetGraphicType() const { return graphicType_; }
    const GraphicIDs& GetGraphicIDs() const { return ids_; }

private:
    platform::FourCC graphicType_ = kGraphicTypeIconList;
    GraphicIDs ids_;
};
