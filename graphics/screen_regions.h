#pragma once

#include <cstdint>

#include "platform/regions.h"

// The screen in global coordinates as three regions: the menu-bar strip
// across the top of the main screen, the whole desktop (every screen), and
// the desktop without the menu bar. The application builds it at start and
// again when the screens change.
class TScreenRegions {
public:
    TScreenRegions() = default;
    TScreenRegions(const TScreenRegions&) = delete;
    TScreenRegions& operator=(const TScreenRegions&) = delete;
    // NoteChange, then Dispose.
    ~TScreenRegions();

    // Makes the three regions again from the screens as they are now.
    void Build();
    // Releases the regions while the toolbox is running; forgets them in
    // every case.
    void Dispose();
    // Whether a global point lies in the menu bar.
    bool PtInMenuBar(platform::ToolboxPoint point) const;
    // Called when windows move or the screens change; nothing to do.
    void NoteChange() {}

    std::int16_t GetMenuBarHeight() const { return menuBarHeight_; }
    platform::RegionHandle GetMenuBarRegion() const { return menuBarRegion_; }
    platform::RegionHandle GetDesktopRegion() const { return desktopRegion_; }
    platform::RegionHandle GetWorkRegion() const { return workRegion_; }

private:
    std::int16_t menuBarHeight_ = 0;
    platform::RegionHandle menuBarRegion_ = nullptr;
    platform::RegionHandle desktopRegion_ = nullptr;
    platform::RegionHandle workRegion_ = nullptr;
};

// The window code calls it when the screen changes; nothing to do.
inline void NoteScreenChange() {}
