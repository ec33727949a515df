/*
 * Keeps a bounded value and turns a mouse press into feedback and a result. ClickSelf finds the
 * hot spot, TrackHotSpot follows the pointer and tells HotSpotAction of each pass, and
 * HotSpotResult runs only after a release inside. The increment and limit setters go through
 * SetValue, the one place that clamps and broadcasts.
 */
#include "framework/controls/control.h"

#include "framework/io/stream.h"
#include "platform/input_events.h"

LControl::LControl(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
                   std::int32_t maxValue)
    : LPane(info), valueMessage_(valueMessage), value_(value), minValue_(minValue), maxValue_(maxValue)
{
}

LControl::LControl(LStream& stream) : LPane(stream)
{
    // The reads must keep the record's order; the value is stored unclamped here too.
    valueMessage_ = stream.ReadSInt32();
    value_ = stream.ReadSInt32();
    minValue_ = stream.ReadSInt32();
    maxValue_ = stream.ReadSInt32();
}

LControl::~LControl() = default;

std::int32_t LControl::GetValue() const
{
    return value_;
}

void LControl::SetValue(std::int32_t value)
{
    if (value < minValue_) {
        value = minValue_;
    } else if (value > maxValue_) {
        value = maxValue_;
    }
    if (value != value_) {
        value_ = value;
        BroadcastValueMessage();
    }
}

void LControl::IncrementValue(std::int32_t delta)
{
    SetValue(static_cast<std::int32_t>(static_cast<std::int64_t>(value_) + delta));
}

void LControl::SetMinValue(std::int32_t minValue)
{
    // The bound is stored first because SetValue clamps against it. With value 3, a new minimum of
    // 5 stores and broadcasts 5; with value 7 nothing is sent.
    minValue_ = minValue;
    if (value_ < minValue) {
        SetValue(minValue);
    }
}

void LControl::SetMaxValue(std::int32_t maxValue)
{
    maxValue_ = maxValue;
    if (value_ > maxValue) {
        SetValue(maxValue);
    }
}

void LControl::BroadcastValueMessage()
{
    if (valueMessage_ != 0) {
        std::int32_t value = value_;
        BroadcastMessage(valueMessage_, &value);
    }
}

void LControl::ClickSelf(const MouseDownRecord& record)
{
    const std::int16_t hotSpot = FindHotSpot(record.localPoint);
    if (hotSpot > 0) {
        FocusDraw();
        if (TrackHotSpot(hotSpot, record.localPoint)) {
            HotSpotResult(hotSpot);
        }
    }
}

std::int16_t LControl::FindHotSpot(platform::ToolboxPoint)
{
    return 1;
}

bool LControl::PointInHotSpot(platform::ToolboxPoint local, std::int16_t)
{
    // The point is a by-value copy, so converting it to port coordinates leaves the caller's point
    // local.
    LocalToPortPoint(local);
    return PointIsInFrame(local.h, local.v);
}

bool LControl::TrackHotSpot(std::int16_t hotSpot, platform::ToolboxPoint local)
{
    // Sent before the loop, so even a click released at once shows its pressed look.
    HotSpotAction(hotSpot, true, false);
    platform::ToolboxPoint mouse = local;
    bool inside = true;
    while (platform::StillDown()) {
        GetMouseLocal(mouse);
        const bool prevInside = inside;
        inside = PointInHotSpot(mouse, hotSpot);
        HotSpotAction(hotSpot, inside, prevInside);
    }
    // The release point decides, not the loop's last reading. No HotSpotAction follows, so
    // clearing the pressed look after a release inside is left to HotSpotResult.
    GetReleasePointLocal(mouse);
    return PointInHotSpot(mouse, hotSpot);
}

void LControl::HotSpotAction(std::int16_t, bool, bool) {}

void LControl::HotSpotResult(std::int16_t) {}

void LControl::SimulateHotSpotClick(std::int16_t hotSpot)
{
    if (!IsEnabled()) {
        return;
    }
    HotSpotAction(hotSpot, true, false);
    platform::Delay(kSimulatedClickTicks);
    HotSpotAction(hotSpot, false, true);
    HotSpotResult(hotSpot);
}
