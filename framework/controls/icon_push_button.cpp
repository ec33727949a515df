/*
 * Draws a button from two colour icons and repaints it as a press moves in and out of it. DrawSelf
 * draws the normal icon straight from its id, while press tracking runs through HotSpotAction,
 * which keeps the loaded handles in the members. HotSpotResult ends a press, and the destructor
 * releases the handles.
 */
#include "framework/controls/icon_push_button.h"

#include "framework/drawing/draw_context.h"
#include "framework/io/stream.h"

LIconPushButton::LIconPushButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                                 std::int32_t minValue, std::int32_t maxValue, std::int16_t normalID,
                                 std::int16_t pushedID)
    : LControl(info, valueMessage, value, minValue, maxValue)
    , normalID_(normalID)
    , pushedID_(pushedID)
{
}

LIconPushButton::LIconPushButton(LStream& stream) : LControl(stream)
{
    normalID_ = ResolveIconID(stream.ReadSInt16());
    pushedID_ = ResolveIconID(stream.ReadSInt16());
}

LIconPushButton::~LIconPushButton()
{
    DisposeIcons();
}

std::int16_t LIconPushButton::ResolveIconID(std::int16_t id)
{
    // A layout id of 1 becomes 3001, while 128 stays 128. The constructor without a stream stores
    // its ids without this step.
    switch (id) {
    case 0: return kStopIconID;
    case 1: return kNoteIconID;
    case 2: return kCautionIconID;
    default: return id;
    }
}

void LIconPushButton::DrawSelf()
{
    platform::ToolboxRect frame;
    if (CalcLocalFrameRect(frame)) {
        gDrawContext.DrawIcon(normalID_, frame);
    }
}

void LIconPushButton::HotSpotAction(std::int16_t, bool currInside, bool prevInside)
{
    if (currInside == prevInside) {
        return;
    }
    // The reference makes the load below store into the member, so later presses reuse the handle.
    // A load that gives null is tried again at the next change.
    platform::ColourIconHandle& icon = currInside ? pushedIcon_ : normalIcon_;
    if (icon == nullptr) {
        icon = platform::LoadColourIcon(currInside ? pushedID_ : normalID_);
    }
    platform::ToolboxRect frame;
    if (icon != nullptr && CalcLocalFrameRect(frame)) {
        FocusDraw();
        gDrawContext.ResetPen();
        platform::DrawColourIcon(icon, frame);
    }
}

void LIconPushButton::HotSpotResult(std::int16_t hotSpot)
{
    // Reporting "was inside, now outside" brings the normal icon back before any listener runs.
    HotSpotAction(hotSpot, false, true);
    BroadcastValueMessage();
}

void LIconPushButton::DisposeIcons()
{
    platform::DisposeColourIcon(normalIcon_);
    platform::DisposeColourIcon(pushedIcon_);
    normalIcon_ = nullptr;
    pushedIcon_ = nullptr;
}
