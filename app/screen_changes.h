#pragma once

#include "graphics/screen_regions.h"

// The program's view of the screens, kept current while it lives: the
// screen regions are built at once, and whenever a screen comes, goes or
// changes its geometry the screen's pixel format is probed afresh, the
// regions are built again and gScreenDepth takes the screen's depth.
class TScreenWatch {
public:
    TScreenWatch();
    // Stops listening to the screens.
    ~TScreenWatch();
    TScreenWatch(const TScreenWatch&) = delete;
    TScreenWatch& operator=(const TScreenWatch&) = delete;

    // What a change of the screens does.
    void ScreensChanged();

    TScreenRegions& Regions() { return regions_; }

private:
    TScreenRegions regions_;
};
