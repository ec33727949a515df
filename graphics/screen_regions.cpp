/*
 * Builds the menu-bar, desktop and work-area regions from the platform's list of screen rectangles
 * and owns their handles. Build releases the old regions before it makes new ones, so a handle
 * taken from a getter must be fetched again after a Build.
 */
#include "graphics/screen_regions.h"

#include <vector>

#include "framework/ports/toolbox_state.h"
#include "platform/screen_geometry.h"

TScreenRegions::~TScreenRegions()
{
    NoteChange();
    Dispose();
}

void TScreenRegions::Build()
{
    NoteChange();
    Dispose();
    menuBarHeight_ = platform::MenuBarHeight();
    const std::vector<platform::DeviceRect> screens = platform::ScreenRectangles();
    platform::DeviceRect menuBar;
    // The first screen listed carries the menu bar; without screens the strip stays a default
    // rectangle and nothing is merged into the desktop.
    if (!screens.empty()) {
        menuBar = screens.front();
        menuBar.bottom = menuBar.top + menuBarHeight_;
    }
    menuBarRegion_ = platform::NewRegion();
    platform::SetDeviceRectRegion(menuBarRegion_, menuBar);
    desktopRegion_ = platform::NewRegion();
    // One scratch region takes each screen's rectangle in turn.
    platform::RegionOwner screen(platform::NewRegion());
    for (const platform::DeviceRect& rect : screens) {
        platform::SetDeviceRectRegion(screen.Get(), rect);
        platform::UnionRegions(desktopRegion_, screen.Get(), desktopRegion_);
    }
    workRegion_ = platform::NewRegion();
    platform::SubtractRegions(desktopRegion_, menuBarRegion_, workRegion_);
}

void TScreenRegions::Dispose()
{
    if (gToolboxActive) {
        platform::DisposeRegion(menuBarRegion_);
        platform::DisposeRegion(desktopRegion_);
        platform::DisposeRegion(workRegion_);
    }
    // Null handles make PtInMenuBar answer false until the next Build, and keep a second Dispose
    // from releasing the same regions again.
    menuBarRegion_ = nullptr;
    desktopRegion_ = nullptr;
    workRegion_ = nullptr;
}

bool TScreenRegions::PtInMenuBar(platform::ToolboxPoint point) const
{
    return menuBarRegion_ != nullptr && platform::RegionContainsPixel(menuBarRegion_, point.h, point.v);
}
