/*
 * Supplies what TAnimatedMove needs from the view: an image to draw in, frames, zoom steps and the
 * panning speed. Setting up and releasing the image both take its place from GetScreenFrame.
 */
#include "astro/ports/sky_application.h"
#include "framework/ports/offscreen_image.h"
#include "graphics/offscreen_image.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

// What the animated moves and zooms ask of the view: every step is drawn fast
// into the offscreen image, which stays set up over the frame from the first
// step to the last.

void TSkyView::GetScreenFrame(platform::ToolboxRect& screen, platform::ToolboxPoint& originOnScreen) const
{
    platform::ToolboxRect frame;
    GetFrameRect16(frame);
    screen = frame;
    LocalToScreenRect(screen);
    // The difference is where the local point (0, 0) falls on the screen: a frame top of 10
    // locally and 110 on the screen gives 100.
    originOnScreen = {static_cast<std::int16_t>(screen.top - frame.top),
                      static_cast<std::int16_t>(screen.left - frame.left)};
}

bool TSkyView::FocusForMove()
{
    return FocusDraw();
}

bool TSkyView::SetUpMoveImage()
{
    platform::ToolboxRect screen;
    platform::ToolboxPoint originOnScreen;
    GetScreenFrame(screen, originOnScreen);
    return offscreenImage_->SetUp(TOffscreenImage::kModeAllocate, screen, originOnScreen, nullptr);
}

void TSkyView::ReleaseMoveImage()
{
    platform::ToolboxRect screen;
    platform::ToolboxPoint originOnScreen;
    GetScreenFrame(screen, originOnScreen);
    offscreenImage_->SetUp(TOffscreenImage::kModeRelease, screen, originOnScreen, nullptr);
}

void TSkyView::DrawMoveFrame()
{
    platform::ToolboxRect frame;
    GetFrameRect16(frame);
    // Draws the whole frame, since each step shifts or scales everything in it.
    DrawSky(frame, kDrawFast);
}

bool TSkyView::ZoomMoveStep(bool zoomIn)
{
    // Leaves out the big step and the zoom rectangles, but Shift and Alt still change the step
    // because ZoomStep reads the keys itself.
    return ZoomStep(zoomIn, false, false);
}

void TSkyView::RedrawFieldOfViewIndicator()
{
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->RedrawFieldOfViewIndicator();
    }
}

void TSkyView::RaiseDrawingStamp()
{
    skyState_.RaiseDrawingStamp();
}

double TSkyView::GetPanningSpeed()
{
    const TSkyApplicationInterface* application = SkyApplication();
    // Without an application object the default speed applies.
    return application != nullptr ? application->panningSpeed : kDefaultPanningSpeed;
}
