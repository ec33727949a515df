#pragma once

#include <cstdint>

#include "framework/core/broadcaster.h"
#include "framework/panes/pane.h"

// Broadcast by a radio button turned on, with the button (as an LControl*)
// as parameter: its radio group turns the others off.
constexpr std::int32_t kMsgRadioTurnedOn = 203;

// A pane that holds a signed 32-bit value between a minimum and a maximum,
// broadcasts its value message whenever the value changes, and turns a mouse
// press into a tracked interaction over its hot spots (highlight while the
// pointer is inside, act when the button is released inside).
//
// The layout record is the pane record followed by 16 bytes: value message,
// initial value, minimum and maximum (signed 32-bit each). The class id
// 'cntl' has no creator of its own: a layout names a subclass for it.
class LControl : public LPane, public LBroadcaster {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("cntl");
    // Ticks that a simulated click shows the pressed look.
    static constexpr std::uint32_t kSimulatedClickTicks = 8;

    // The value is stored as given, without clamping.
    LControl(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
             std::int32_t maxValue);
    explicit LControl(LStream& stream);
    ~LControl() override;

    std::int32_t GetValue() const override;
    // Clamps (the minimum is tested first); a changed value is stored and
    // broadcast. The base does not redraw.
    void SetValue(std::int32_t value) override;
    void ClickSelf(const MouseDownRecord& record) override;

    virtual void IncrementValue(std::int32_t delta);
    virtual void SetMinValue(std::int32_t minValue);
    virtual void SetMaxValue(std::int32_t maxValue);
    // Only while the control is enabled: the pressed look for
    // kSimulatedClickTicks, the normal look again, then the result.
    virtual void SimulateHotSpotClick(std::int16_t hotSpot);
    // The hot spot under a local point; 0 or less is none. The base is one
    // hot spot, 1.
    virtual std::int16_t FindHotSpot(platform::ToolboxPoint local);
    virtual bool PointInHotSpot(platform::ToolboxPoint local, std::int16_t hotSpot);
    // Follows the mouse until the button is released; true when released
    // inside the hot spot. Calls HotSpotAction on every pass, also when
    // nothing changed.
    virtual bool TrackHotSpot(std::int16_t hotSpot, platform::ToolboxPoint local);
    // Feedback: must do nothing when the two flags are equal.
    virtual void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside);
    virtual void HotSpotResult(std::int16_t hotSpot);
    // The value message with a pointer to a copy of the value, valid only
    // during the broadcast; nothing when the message is 0.
    virtual void BroadcastValueMessage();

    std::int32_t GetValueMessage() const { return valueMessage_; }
    std::int32_t GetMinValue() const { return minValue_; }
    std::int32_t GetMaxValue() const { return maxValue_; }

protected:
    // Stores the value and the bounds as given, without broadcasting, for
    // subclasses that set their range up themselves.
    void StoreValue(std::int32_t value) { value_ = value; }
    void StoreRange(std::int32_t minValue, std::int32_t maxValue)
    {
        minValue_ = minValue;
        maxValue_ = maxValue;
    }

private:
    std::int32_t valueMessage_ = 0;
    std::int32_t value_ = 0;
    std::int32_t minValue_ = 0;
    std::int32_t maxValue_ = 0;
};
