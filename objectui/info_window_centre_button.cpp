#include "objectui/info_window_centre_button.h"

#include <cstdlib>

#include "objectui/info_window.h"
#include "palettes/dialog_support.h"
#include "platform/drag_drop.h"
#include "platform/input_events.h"
#include "skyview/ports/drag_support.h"

namespace {

SPaneInfo CentreButtonPaneInfo(TInfoWindow& window)
{
    const SPaneInfo info = DialogPaneInfo(
            static_cast<std::int32_t>(TInfoCentreButton::kPaneID),
            {TInfoCentreButton::kLeft, TInfoCentreButton::kTop, TInfoCentreButton::kSide, TInfoCentreButton::kSide},
            &window);
    return info;
}

// Whether the mouse went from one global point to the other far enough to
// start a drag.
bool CentreButtonMovedFarEnough(platform::ToolboxPoint from, platform::ToolboxPoint to)
{
    const int moved = std::abs(to.h - from.h) + std::abs(to.v - from.v);
    return moved >= platform::StartDragDistance();
}

} // namespace

TInfoCentreButton::TInfoCentreButton(TInfoWindow& window)
    : ZIconButton(CentreButtonPaneInfo(window), 0, 0, kPushButton, kIconID), window_(window)
{
}

void TInfoCentreButton::ClickSelf(const MouseDownRecord& /*record*/)
{
    // The last mouse event seen is the press.
    const platform::ToolboxPoint pressedAt = platform::GlobalMousePosition();
    while (platform::StillDown()) {
        if (gDragSupported && CentreButtonMovedFarEnough(pressedAt, platform::GlobalMousePosition())) {
            StartSourceDrag(*this, kCentreFlavour, *this);
            return;
        }
    }
    CentreInOwnWindow(platform::IsAltKeyDown());
}

void TInfoCentreButton::CentreInOwnWindow(bool magnify)
{
    const TSkyObjectSelection* object = DragObject();
    if (object != nullptr && window_.AcceptsCentreDrop(object)) {
        window_.CentreDropped(*object, magnify);
    }
}

TSkyObjectSelection* TInfoCentreButton::DragObject()
{
    return window_.GetObject();
}
