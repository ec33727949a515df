#pragma once

#include <cstdint>

#include "framework/controls/graphic_button.h"
#include "palettes/paced_press.h"
#include "platform/toolbox_geometry.h"

class TSkyView;

// A graphic button that acts on the active sky view while it is held: each
// step changes the view and draws its sky at once in the fast mode into the
// view's offscreen image, set up once for the whole press; the release
// redraws the sky in full once and records the whole press as one undoable
// action. Steps follow the pace of TPressPace; a pass that makes no step
// waits one tick. Without an active sky view, or when the view cannot be
// focused or its image cannot be set up, a press changes nothing.
//
// The direction comes from the pane's user constant: 1 for up or in, any
// other value for down or out.
class TSkyPressButton : public LGraphicButton {
public:
    TSkyPressButton(const SPaneInfo& info, std::int32_t valueMessage, platform::FourCC graphicType,
                    std::int16_t normalID, std::int16_t pushedID);
    explicit TSkyPressButton(LStream& stream);

    // The press; answers whether it was released inside.
    bool TrackHotSpot(std::int16_t hotSpot, platform::ToolboxPoint local) override;
    // One pass: the pressed look, then a step when one is due, else a wait.
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;

    bool IsUpward() const { return GetUserCon() == 1; }

protected:
    // Remembers what the undoable action restores and plays the press's
    // sound.
    virtual void BeginPress(TSkyView& view) = 0;
    // Changes the view by one step, before its sky is drawn.
    virtual void Step(TSkyView& view) = 0;
    // Redraws the palette's indicator of what the step changed.
    virtual void RedrawIndicator() = 0;
    // Posts the press's undoable action.
    virtual void EndPress(TSkyView& view) = 0;
    // Waits between two passes that make no step: one tick, letting only
    // screen updates through.
    virtual void WaitForNextPass();

private:
    void MakeStep();
    bool SetUpImage(TSkyView& view, std::int16_t mode);

    TSkyView* view_ = nullptr;
    platform::ToolboxRect skyRect_ {};
    TPressPace pace_;
};
