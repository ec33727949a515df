/*
 * Supplies the frame half of the looks ZBaseButton chooses between and leaves the content half
 * empty. The base decides when each look is drawn; this class only maps it to an icon.
 */
#include "framework/widgets/repeat_icon_button.h"

#include "framework/drawing/draw_context.h"

// The pressed icon comes before the normal one, and both are 16-bit numbers, so swapped arguments
// still compile.
TRepeatIconButton::TRepeatIconButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                                     platform::FourCC buttonType, std::int16_t pressedIconID,
                                     std::int16_t normalIconID, bool wantsRepeats)
    : ZBaseButton(info, valueMessage, value, buttonType, wantsRepeats),
      normalIconID_(normalIconID),
      pressedIconID_(pressedIconID)
{
}

void TRepeatIconButton::DrawIconAt(std::int16_t iconID, const platform::ToolboxRect& frame)
{
    // The frame gives only the top left corner: top 10 and left 40 give a square ending at 42 and
    // 72, whatever the frame's size.
    const platform::ToolboxRect square {frame.top, frame.left, static_cast<std::int16_t>(frame.top + 32),
                                        static_cast<std::int16_t>(frame.left + 32)};
    gDrawContext.DrawIcon(iconID, square);
}

void TRepeatIconButton::DrawFrameNormal(const platform::ToolboxRect& frame)
{
    gDrawContext.SetForeColor(TRGBColour {0, 0, 0});
    DrawIconAt(normalIconID_, frame);
}

void TRepeatIconButton::DrawFrameDisabled(const platform::ToolboxRect& frame)
{
    DrawIconAt(normalIconID_, frame);
}

void TRepeatIconButton::DrawFramePressed(const platform::ToolboxRect& frame)
{
    DrawIconAt(pressedIconID_, frame);
}
