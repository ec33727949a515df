#include "framework/widgets/slider_control.h"

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_helpers.h"
#include "framework/panes/view.h"

TSliderControl::TSliderControl(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                               std::int32_t minValue, std::int32_t maxValue)
    : LControl(info, valueMessage, value, minValue, maxValue)
{
}

TSliderControl::TSliderControl(LStream& stream) : LControl(stream) {}

void TSliderControl::TrackEnds(std::int16_t& left, std::int16_t& right) const
{
    platform::ToolboxRect frame;
    CalcLocalFrameRect(frame);
    left = static_cast<std::int16_t>(frame.left + inset_);
    right = static_cast<std::int16_t>(frame.right - inset_);
}

std::int16_t TSliderControl::ValueToPosition(std::int32_t value) const
{
    std::int16_t left = 0;
    std::int16_t right = 0;
    TrackEnds(left, right);
    const std::int64_t minValue = GetMinValue();
    const std::int64_t maxValue = GetMaxValue();
    if (value < minValue) {
        return left;
    }
    if (value > maxValue) {
        return right;
    }
    if (maxValue == minValue) {
        return left;
    }
    const std::int64_t offset = (value - minValue) * (right - left) / (maxValue - minValue);
    return static_cast<std::int16_t>(left + offset);
}

std::int32_t TSliderControl::PositionToValue(std::int16_t h) const
{
    std::int16_t left = 0;
    std::int16_t right = 0;
    TrackEnds(left, right);
    const std::int64_t minValue = GetMinValue();
    const std::int64_t maxValue = GetMaxValue();
    if (h < left) {
        return GetMinValue();
    }
    if (h > right) {
        return GetMaxValue();
    }
    if (right == left) {
        return GetMinValue();
    }
    return static_cast<std::int32_t>(minValue + (h - left) * (maxValue - minValue) / (right - left));
}

void TSliderControl::SetValue(std::int32_t value)
{
    if (IsVisible() && FocusDraw()) {
        DrawTrack(value);
        DrawThumb(value);
    }
    LControl::SetValue(value);
}

void TSliderControl::DrawSelf()
{
    gDrawContext.ResetPen();
    DrawTrack(GetValue());
    DrawThumb(GetValue());
}

void TSliderControl::EnableSelf()
{
    Draw(nullptr);
}

void TSliderControl::DisableSelf()
{
    Draw(nullptr);
}

std::int16_t TSliderControl::FindHotSpot(platform::ToolboxPoint local)
{
    return PointInHotSpot(local, 1) ? 1 : 0;
}

bool TSliderControl::PointInHotSpot(platform::ToolboxPoint local, std::int16_t)
{
    platform::ToolboxRect thumb;
    CalcThumbRect(GetValue(), thumb);
    thumb.left = static_cast<std::int16_t>(thumb.left - 1);
    thumb.right = static_cast<std::int16_t>(thumb.right + 1);
    return PointInQDRect(local, thumb);
}

bool TSliderControl::TrackHotSpot(std::int16_t hotSpot, platform::ToolboxPoint local)
{
    gDrawContext.ResetPen();
    // The control's tracking loop; whether the release is over the thumb
    // does not matter to a slider.
    LControl::TrackHotSpot(hotSpot, local);
    // A fast release may come at a place the loop never saw as a move: the
    // value is the one under the release point.
    platform::ToolboxPoint mouse = local;
    if (!GetReleasePointLocal(mouse)) {
        GetMouseLocal(mouse);
    }
    TrackTo(mouse.h);
    return true;
}

void TSliderControl::HotSpotAction(std::int16_t, bool, bool)
{
    platform::ToolboxPoint mouse;
    GetMouseLocal(mouse);
    TrackTo(mouse.h);
}

void TSliderControl::TrackTo(std::int16_t h)
{
    if (!dragging_) {
        dragging_ = true;
        trackingValue_ = GetValue();
    }
    std::int32_t value = PositionToValue(h);
    if (value != trackingValue_) {
        // A listener of the last step may have drawn elsewhere (a caption
        // refreshed with the tracking value): the drawing comes back here.
        FocusDraw();
        DrawTrack(value);
        DrawThumb(value);
        trackingValue_ = value;
        BroadcastMessage(kMsgSliderTracking, &value);
    }
}

void TSliderControl::HotSpotResult(std::int16_t)
{
    // Only the part of the thumb's square inside the frame is ever drawn on
    // (the thumb shows in the square's lower half): invalidating the rest
    // would have the panes above the slider drawn again for nothing.
    platform::ToolboxRect thumb;
    CalcThumbRect(trackingValue_, thumb);
    LocalToPortRect(thumb);
    platform::ToolboxRect frame;
    platform::ToolboxRect shown;
    if (CalcPortFrameRect(frame) && platform::IntersectRects(thumb, frame, shown)) {
        InvalPortRect(shown);
    }
    LView::OutOfFocus(nullptr);
    FocusDraw();
    const std::int32_t released = dragging_ ? trackingValue_ : GetValue();
    dragging_ = false;
    trackingValue_ = kNotTracking;
    SetValue(released);
    BroadcastValueMessage();
}
