/*
 * Draws a title as a button and gives it radio behaviour. A press inverts the frame through
 * HotSpotAction; a completed click undoes that in HotSpotResult and calls SetValue(1), whose
 * broadcast lets a listening LRadioGroup switch the previous button off.
 */
#include "framework/controls/text_button.h"

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/io/stream.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_traits.h"

LTextButton::LTextButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                         std::int32_t minValue, std::int32_t maxValue, const LPascalString& title,
                         std::int16_t textTraitsID, std::uint8_t onStyle)
    : LControl(info, valueMessage, value, minValue, maxValue), textTraitsID_(textTraitsID), onStyle_(onStyle)
{
    title_ = title;
}

LTextButton::LTextButton(LStream& stream) : LControl(stream)
{
    stream.ReadPString(title_);
    textTraitsID_ = static_cast<std::int16_t>(stream.ReadInt32() & 0xFFFF);
    onStyle_ = static_cast<std::uint8_t>(stream.ReadInt16());
}

void LTextButton::DrawSelf()
{
    platform::ToolboxRect frame;
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    TextStateSaver textState;
    DrawStateSaver drawState;
    const std::int16_t justification = SetTextTraits(textTraitsID_);
    if (GetValue() != 0) {
        const platform::Port* port = GetCurrentPort();
        const std::uint8_t face = port != nullptr ? port->textFace : 0;
        // The face is read after SetTextTraits, so the toggle applies to the traits' own style:
        // bit 1 set in both gives 0, set only in onStyle_ gives 1.
        gDrawContext.SetTextFace(static_cast<std::uint8_t>(onStyle_ ^ face));
    }
    DrawTextBox(title_.TextPtr(), title_.Length(), frame, justification);
}

void LTextButton::SetValue(std::int32_t value)
{
    const std::int32_t before = GetValue();
    LControl::SetValue(value);
    // Compares the value asked for, not the one LControl stored.
    if (value != before) {
        Refresh();
    }
    // Sent even if the button was already on; LRadioGroup ignores a repeat from its current
    // control. The cast matters because the pointer travels as void* and the group casts it back
    // to LControl*.
    if (value == 1) {
        BroadcastMessage(kMsgRadioTurnedOn, static_cast<LControl*>(this));
    }
}

void LTextButton::HotSpotAction(std::int16_t, bool currInside, bool prevInside)
{
    platform::ToolboxRect frame;
    // Inverting twice restores the pixels, so only a real crossing of the edge may invert.
    if (currInside != prevInside && CalcLocalFrameRect(frame)) {
        FocusDraw();
        gDrawContext.InvertRect(frame);
    }
}

void LTextButton::HotSpotResult(std::int16_t hotSpot)
{
    // The inversion reaches one pixel past the frame on the right and at the
    // bottom, where the redraw of a button turned on does not: inverting
    // again takes exactly that away.
    HotSpotAction(hotSpot, true, false);
    // A click never turns a button off; that takes a SetValue call from elsewhere, such as the
    // group's.
    if (GetValue() == 0) {
        SetValue(1);
    }
}

void LTextButton::GetDescriptor(LPascalString& text) const
{
    text = title_;
}

void LTextButton::SetDescriptor(const LPascalString& text)
{
    title_ = text;
    Refresh();
}
