/*
 * Draws an icon by resource id into the pane's frame, greyed when the user constant says so.
 */
#include "framework/panes/icon_pane.h"

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/io/stream.h"

namespace {

constexpr std::uint16_t kGreyLevel = 0xCAA9;

} // namespace

LIconPane::LIconPane(const SPaneInfo& info, std::int16_t iconID) : LPane(info), iconID_(iconID) {}

LIconPane::LIconPane(LStream& stream) : LPane(stream)
{
    // The base constructor must have read the pane record first, since the id follows it in the
    // stream.
    iconID_ = stream.ReadSInt16();
}

void LIconPane::DrawSelf()
{
    platform::ToolboxRect frame;
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    // Saved before the grey is set, so that it does not carry over into later drawing.
    ColourStateSaver colours;
    if (GetUserCon() == kGreyedUserCon) {
        gDrawContext.SetForeColor(TRGBColour {kGreyLevel, kGreyLevel, kGreyLevel});
    }
    gDrawContext.DrawIcon(iconID_, frame);
}

void LIconPane::SetIconID(std::int16_t iconID)
{
    iconID_ = iconID;
    Refresh();
}
