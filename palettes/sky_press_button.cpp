#include "palettes/sky_press_button.h"

#include "graphics/offscreen_image.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

TSkyPressButton::TSkyPressButton(const SPaneInfo& info, std::int32_t valueMessage, platform::FourCC graphicType,
                                 std::int16_t normalID, std::int16_t pushedID)
    : LGraphicButton(info, valueMessage, graphicType, normalID, pushedID)
{
}

TSkyPressButton::TSkyPressButton(LStream& stream) : LGraphicButton(stream) {}

bool TSkyPressButton::SetUpImage(TSkyView& view, std::int16_t mode)
{
    platform::ToolboxRect screen = skyRect_;
    view.LocalToPortRect(screen);
    view.PortToGlobalRect(screen);
    const platform::ToolboxPoint originOnScreen {static_cast<std::int16_t>(screen.top - skyRect_.top),
                                                 static_cast<std::int16_t>(screen.left - skyRect_.left)};
    return view.GetOffscreenImage().SetUp(mode, screen, originOnScreen, nullptr);
}

bool TSkyPressButton::TrackHotSpot(std::int16_t hotSpot, platform::ToolboxPoint local)
{
    TSkyView* view = ActiveSkyView();
    if (view == nullptr || !view->FocusDraw()) {
        return false;
    }
    view->GetSkyRect(skyRect_);
    view->PortToLocalRect(skyRect_);
    if (!SetUpImage(*view, TOffscreenImage::kModeAllocate)) {
        return false;
    }
    BeginPress(*view);
    view_ = view;
    pace_.Start(platform::Ticks());
    const bool releasedInside = LGraphicButton::TrackHotSpot(hotSpot, local);
    view_ = nullptr;
    view->GetSkyStateObject().SetChanged(true);
    view->FocusDraw();
    SetUpImage(*view, TOffscreenImage::kModeRelease);
    view->InvalidateSky();
    EndPress(*view);
    return releasedInside;
}

void TSkyPressButton::HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside)
{
    LGraphicButton::HotSpotAction(hotSpot, currInside, prevInside);
    if (view_ == nullptr) {
        return;
    }
    if (IsEnabled() && pace_.TakeStep(platform::Ticks(), currInside)) {
        MakeStep();
    } else {
        WaitForNextPass();
    }
}

void TSkyPressButton::WaitForNextPass()
{
    platform::Delay(1);
}

void TSkyPressButton::MakeStep()
{
    TSkyView& view = *view_;
    Step(view);
    if (view.FocusDraw()) {
        view.DrawSky(skyRect_, kDrawFast);
    }
    RedrawIndicator();
    FocusDraw();
}
