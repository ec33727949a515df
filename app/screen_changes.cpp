/*
 * Runs the same refresh for every screen change reported while the watch lives.
 */
#include "app/screen_changes.h"

#include "app/display_depth.h"
#include "graphics/pixel_format.h"
#include "platform/screen_geometry.h"

TScreenWatch::TScreenWatch()
{
    regions_.Build();
    platform::SetScreensChangedHandler([this] { ScreensChanged(); });
}

TScreenWatch::~TScreenWatch()
{
    platform::SetScreensChangedHandler({});
}

void TScreenWatch::ScreensChanged()
{
    // The reset must come first, so that the next call probes afresh.
    ResetScreenPixelFormat();
    GetScreenPixelFormat();
    regions_.Build();
    CheckDisplayDepth();
}
