/*
 * Runs the press, repeat and release behaviour of the self-drawn buttons. TrackHotSpot starts the
 * repeat clock and hands over to the control's tracking, HotSpotAction updates the look and sends
 * repeats, and HotSpotResult applies the outcome according to the button type. While the mouse is
 * held the looks are drawn directly, without touching the value; DrawSelf picks the look from the
 * enabled state and the value.
 */
#include "framework/widgets/z_base_button.h"

#include "framework/drawing/draw_state_savers.h"
#include "framework/io/stream.h"
#include "platform/ticks.h"

ZBaseButton::ZBaseButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                         platform::FourCC buttonType, bool wantsRepeats)
    : LControl(info, valueMessage, value, 0, 1),
      buttonType_(buttonType),
      wantsRepeats_(wantsRepeats),
      nextRepeatTime_(platform::Ticks() + kRepeatDelay)
{
}

ZBaseButton::ZBaseButton(LStream& stream) : LControl(stream)
{
    buttonType_ = stream.ReadInt32();
    wantsRepeats_ = stream.ReadUInt8() != 0;
    nextRepeatTime_ = platform::Ticks() + repeatDelay_;
}

void ZBaseButton::SetValue(std::int32_t value)
{
    // Read before the base stores the new value, since afterwards a change could no longer be
    // told.
    const std::int32_t before = GetValue();
    LControl::SetValue(value);
    // Only a change announces the radio button: clicking one that is on
    // already must leave its group alone.
    if (buttonType_ == kRadioButton && GetValue() == 1 && before != 1) {
        // Sent as an LControl pointer, so a listener must read the parameter as that type.
        BroadcastMessage(kMsgRadioTurnedOn, static_cast<LControl*>(this));
    }
    Refresh();
}

void ZBaseButton::DrawSelf()
{
    platform::ToolboxRect frame;
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    DrawStateSaver saved;
    if (GetEnabledState() == kStateOn) {
        if (GetValue() == 1) {
            DrawFramePressed(frame);
            DrawContentPressed(frame);
        } else {
            DrawFrameNormal(frame);
            DrawContentNormal(frame);
        }
    } else {
        DrawFrameDisabled(frame);
        DrawContentDisabled(frame);
    }
}

void ZBaseButton::EnableSelf()
{
    Draw(nullptr);
}

void ZBaseButton::DisableSelf()
{
    Draw(nullptr);
}

bool ZBaseButton::TrackHotSpot(std::int16_t hotSpot, platform::ToolboxPoint local)
{
    // Restarts the delay at each press; with the time left from construction, a later press would
    // repeat at once.
    nextRepeatTime_ = platform::Ticks() + repeatDelay_;
    return LControl::TrackHotSpot(hotSpot, local);
}

void ZBaseButton::DrawLook(bool pressed)
{
    platform::ToolboxRect frame;
    if (!FocusDraw() || !CalcLocalFrameRect(frame)) {
        return;
    }
    DrawStateSaver saved;
    if (pressed) {
        DrawFramePressed(frame);
        DrawContentPressed(frame);
    } else {
        DrawFrameNormal(frame);
        DrawContentNormal(frame);
    }
}

void ZBaseButton::HotSpotAction(std::int16_t, bool currInside, bool prevInside)
{
    // A radio button that is on shows no pressing and never repeats.
    if (buttonType_ == kRadioButton && GetValue() == 1) {
        return;
    }
    // Draws only when the mouse crosses the edge, not on every pass of the loop.
    if (GetEnabledState() == kStateOn && currInside != prevInside) {
        DrawLook(currInside);
    }
    if (currInside && wantsRepeats_ && platform::Ticks() >= nextRepeatTime_) {
        // Counted from this broadcast, not from the time that was due. A press at tick 1000
        // repeats at 1060 at the earliest; if that one goes out at 1063, the next is due at 1071.
        nextRepeatTime_ = platform::Ticks() + kRepeatInterval;
        BroadcastValueMessage();
        // A listener may have drawn elsewhere, so the drawing focus is taken back.
        FocusDraw();
    }
}

void ZBaseButton::HotSpotResult(std::int16_t hotSpot)
{
    if (buttonType_ == kRadioButton) {
        SetValue(1);
    } else if (buttonType_ == kCheckBox) {
        // Flips the value: 0 becomes 1 and 1 becomes 0.
        SetValue(1 - GetValue());
        BroadcastValueMessage();
    } else {
        // Plays the mouse leaving the button, which brings back the normal look when enabled; with
        // currInside false it cannot send a repeat.
        HotSpotAction(hotSpot, false, true);
        BroadcastValueMessage();
    }
}

// Empty rather than pure, so a subclass overrides only the parts it draws.
void ZBaseButton::DrawFrameNormal(const platform::ToolboxRect&) {}
void ZBaseButton::DrawContentNormal(const platform::ToolboxRect&) {}
void ZBaseButton::DrawFrameDisabled(const platform::ToolboxRect&) {}
void ZBaseButton::DrawContentDisabled(const platform::ToolboxRect&) {}
void ZBaseButton::DrawFramePressed(const platform::ToolboxRect&) {}
void ZBaseButton::DrawContentPressed(const platform::ToolboxRect&) {}
