#pragma once

#include "framework/widgets/z_buttons.h"
#include "skyview/sky_drag_sources.h"

class TInfoWindow;

// The centre button of an information window: a small icon button that is
// the source of its object's centre drags. Dragged beyond the window
// system's drag distance it offers the object to any sky (the drag carries
// its serial, so a drop after the window closed finds nothing); pressed and
// released within that distance it centres the object in its own window,
// magnified while Alt is held at the release.
class TInfoCentreButton : public ZIconButton, public TCentreDragSource {
public:
    static constexpr platform::FourCC kPaneID = platform::MakeFourCC("Cntr");
    static constexpr std::int16_t kIconID = 7701;
    static constexpr std::int16_t kLeft = 17;
    static constexpr std::int16_t kTop = 14;
    static constexpr std::int16_t kSide = 16;

    explicit TInfoCentreButton(TInfoWindow& window);

    void ClickSelf(const MouseDownRecord& record) override;
    // The press and release of a click: the window's own centre drop.
    void CentreInOwnWindow(bool magnify);

    // TCentreDragSource
    TSkyObjectSelection* DragObject() override;

private:
    TInfoWindow& window_;
};
