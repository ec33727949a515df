/*
 * Draws buttons from numbered graphics and ties the pressed state and the value to the graphic
 * shown. The plain button swaps graphics as the pointer enters or leaves and broadcasts its
 * unchanged value on a click. The radio button sets its value to 1 instead, and SetValue then does
 * the broadcasting and refreshing.
 */
#include "framework/controls/graphic_button.h"

#include "framework/drawing/draw_context.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/io/stream.h"

void DrawButtonGraphic(platform::FourCC type, std::int16_t id, const platform::ToolboxRect& frame)
{
    gDrawContext.ResetPen();
    if (type == kGraphicTypeIconList || type == kGraphicTypeIcon) {
        gDrawContext.DrawIcon(id, frame);
    } else if (type == kGraphicTypePicture) {
        gDrawContext.DrawBitmapResource(id, frame);
    }
}

// Graphic button.

LGraphicButton::LGraphicButton(const SPaneInfo& info, std::int32_t valueMessage, platform::FourCC graphicType,
                               std::int16_t normalID, std::int16_t pushedID)
    : LControl(info, valueMessage, 0, 0, 1), graphicType_(graphicType), normalID_(normalID), pushedID_(pushedID)
{
}

LGraphicButton::LGraphicButton(LStream& stream) : LControl(stream)
{
    graphicType_ = stream.ReadInt32();
    normalID_ = stream.ReadSInt16();
    pushedID_ = stream.ReadSInt16();
}

void LGraphicButton::DrawSelf()
{
    DrawGraphic(normalID_);
}

void LGraphicButton::HotSpotAction(std::int16_t, bool currInside, bool prevInside)
{
    // TrackHotSpot reports every pass, so without this test the button would be redrawn for as
    // long as the mouse is held.
    if (currInside != prevInside) {
        FocusDraw();
        DrawGraphic(currInside ? pushedID_ : normalID_);
    }
}

void LGraphicButton::HotSpotResult(std::int16_t hotSpot)
{
    // False after true counts as a change, so the normal graphic is back before listeners hear of
    // the click.
    HotSpotAction(hotSpot, false, true);
    // Sent directly because the value stays the same, and SetValue is silent without a change.
    BroadcastValueMessage();
}

void LGraphicButton::DrawGraphic(std::int16_t id)
{
    platform::ToolboxRect frame;
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    // Tested before the graphic type, so the placeholder box appears for any type and this id is
    // not looked up as a resource.
    if (id == kNoGraphicID) {
        gDrawContext.ResetPen();
        gDrawContext.FillRectWithPattern(frame, CurrentDrawingGlobals().lightGray);
        gDrawContext.FrameRect(frame);
        return;
    }
    DrawButtonGraphic(graphicType_, id, frame);
}

// Graphic radio button.

LGraphicRadioButton::LGraphicRadioButton(const SPaneInfo& info, std::int32_t valueMessage,
                                         platform::FourCC graphicType, std::int16_t normalID, std::int16_t pushedID)
    : LGraphicButton(info, valueMessage, graphicType, normalID, pushedID)
{
}

LGraphicRadioButton::LGraphicRadioButton(LStream& stream) : LGraphicButton(stream) {}

void LGraphicRadioButton::DrawSelf()
{
    DrawGraphic(GetValue() != 0 ? GetPushedID() : GetNormalID());
}

void LGraphicRadioButton::SetValue(std::int32_t value)
{
    LGraphicButton::SetValue(value);
    // Tests the value asked for, not a change: setting 1 on a button already on sends the radio
    // message again, but no value message.
    if (value == 1) {
        BroadcastMessage(kMsgRadioTurnedOn, static_cast<LControl*>(this));
    }
    Refresh();
}

void LGraphicRadioButton::HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside)
{
    // A button that is on already shows its pushed graphic; dragging out of it would otherwise
    // draw the normal one while the value is still 1.
    if (currInside != prevInside && GetValue() != 1) {
        LGraphicButton::HotSpotAction(hotSpot, currInside, prevInside);
    }
}

void LGraphicRadioButton::HotSpotResult(std::int16_t)
{
    // From 0 this sends the value message, then the radio message, then refreshes. The pressed
    // look needs no clearing, as the on state uses the same graphic.
    SetValue(1);
}
