/*
 * Shows one of five graphics according to the value and the state of the press. HotSpotAction
 * swaps normal and pushed graphics during tracking, and HotSpotResult plays the optional
 * transition before SetValue stores the flipped state and refreshes. All drawing ends in
 * DrawGraphic, which fits the graphic to the local frame.
 */
#include "framework/controls/toggle_button.h"

#include "framework/io/stream.h"
#include "platform/input_events.h"

LToggleButton::LToggleButton(const SPaneInfo& info, std::int32_t valueMessage, platform::FourCC graphicType,
                             const GraphicIDs& ids)
    : LControl(info, valueMessage, 0, 0, 1), graphicType_(graphicType), ids_(ids)
{
}

LToggleButton::LToggleButton(LStream& stream) : LControl(stream)
{
    graphicType_ = stream.ReadInt32();
    ids_.onNormal = stream.ReadSInt16();
    ids_.onPushed = stream.ReadSInt16();
    ids_.offNormal = stream.ReadSInt16();
    ids_.offPushed = stream.ReadSInt16();
    ids_.transition = stream.ReadSInt16();
}

void LToggleButton::DrawSelf()
{
    DrawGraphic(GetValue() == 1 ? ids_.onNormal : ids_.offNormal);
}

void LToggleButton::SetValue(std::int32_t value)
{
    if (value != GetValue()) {
        LControl::SetValue(value);
        Refresh();
    }
}

void LToggleButton::HotSpotAction(std::int16_t, bool currInside, bool prevInside)
{
    if (currInside == prevInside) {
        return;
    }
    const bool on = GetValue() == 1;
    // With value 1, entering picks onPushed and leaving picks onNormal; with any other value the
    // off pair is used.
    const std::int16_t id = currInside ? (on ? ids_.onPushed : ids_.offPushed) : (on ? ids_.onNormal : ids_.offNormal);
    if (id != kNoGraphicID) {
        FocusDraw();
        DrawGraphic(id);
    }
}

void LToggleButton::HotSpotResult(std::int16_t)
{
    const bool on = GetValue() == 1;
    if (ids_.transition != kNoGraphicID) {
        FocusDraw();
        DrawGraphic(ids_.transition);
        platform::Delay(kTransitionTicks);
        // The value has not changed yet, so the pushed graphic of the coming state is chosen by
        // hand: a button that was on shows offPushed.
        DrawGraphic(on ? ids_.offPushed : ids_.onPushed);
    }
    SetValue(on ? 0 : 1);
}

void LToggleButton::DrawGraphic(std::int16_t id)
{
    platform::ToolboxRect frame;
    if (id != kNothingID && CalcLocalFrameRect(frame)) {
        DrawButtonGraphic(graphicType_, id, frame);
    }
}
