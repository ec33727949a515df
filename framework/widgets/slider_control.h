#pragma once

#include <cstdint>

#include "framework/controls/control.h"

// Broadcast by a slider while its thumb is dragged, with a pointer to the
// value under the thumb.
constexpr std::int32_t kMsgSliderTracking = 12111;

// A horizontal control the program draws itself: a track and a thumb the
// user drags. Values map to positions between the frame's ends, less an
// inset at both. While the thumb is dragged only the drawing and the
// tracking broadcasts follow the mouse; the value changes once, at the
// release, which then sends the value message once more.
class TSliderControl : public LControl {
public:
    static constexpr std::int32_t kNotTracking = -1;

    TSliderControl(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
                   std::int32_t maxValue);
    explicit TSliderControl(LStream& stream);

    // Below the minimum the left end, above the maximum the right end. An
    // empty range or track answers the left end.
    std::int16_t ValueToPosition(std::int32_t value) const;
    // Left of the track the minimum, right of it the maximum. An empty track
    // answers the minimum.
    std::int32_t PositionToValue(std::int16_t h) const;
    void SetInset(std::int16_t inset) { inset_ = inset; }
    // The value under the thumb while dragging, else kNotTracking.
    std::int32_t GetTrackingValue() const { return trackingValue_; }

    // Draws the track and the thumb at the value as given, then stores it
    // clamped (broadcasting when it changed).
    void SetValue(std::int32_t value) override;
    void DrawSelf() override;
    void EnableSelf() override;
    void DisableSelf() override;
    // Only the thumb takes a press: the track has no paging.
    std::int16_t FindHotSpot(platform::ToolboxPoint local) override;
    // The thumb's rectangle at the current value, one pixel wider on both
    // sides.
    bool PointInHotSpot(platform::ToolboxPoint local, std::int16_t hotSpot) override;
    // Follows the mouse until the button is released, wherever that is.
    bool TrackHotSpot(std::int16_t hotSpot, platform::ToolboxPoint local) override;
    // Moves the thumb to the mouse's horizontal position and broadcasts each
    // new value under it.
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void HotSpotResult(std::int16_t hotSpot) override;

    virtual void DrawTrack(std::int32_t value) = 0;
    virtual void DrawThumb(std::int32_t value) = 0;
    virtual void CalcThumbRect(std::int32_t value, platform::ToolboxRect& rect) = 0;

private:
    void TrackEnds(std::int16_t& left, std::int16_t& right) const;
    // Moves the thumb to the value at h, broadcasting it when it is new.
    void TrackTo(std::int16_t h);

    std::int32_t trackingValue_ = kNotTracking;
    // A drag is under way. Kept apart from the tracking value, which may be
    // -1 itself in a range reaching below zero.
    bool dragging_ = false;
    std::int16_t inset_ = 0;
};

// The drawn slider: a framed band, dark grey up to the thumb and light grey
// after it (a grey pattern when disabled), and the thumb icon. The layout
// record is the plain control record.
class TPainterSlider : public TSliderControl {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("PSli");
    static constexpr std::int16_t kThumbIconID = 2200;

    TPainterSlider(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, std::int32_t minValue,
                   std::int32_t maxValue);
    explicit TPainterSlider(LStream& stream);

    void DrawTrack(std::int32_t value) override;
    void DrawThumb(std::int32_t value) override;
    // A 32 x 32 square centred on the value's position and on the frame's
    // top edge.
    void CalcThumbRect(std::int32_t value, platform::ToolboxRect& rect) override;
};
