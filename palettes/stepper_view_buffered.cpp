#include "palettes/stepper_view.h"

#include "framework/core/attachment.h"
#include "framework/drawing/draw_context.h"
#include "graphics/offscreen_image.h"
#include "platform/host_window.h"
#include "platform/port_to_screen.h"
#include "platform/regions.h"
#include "platform/screen_depth.h"

TBufferedStepperView::TBufferedStepperView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool hasArrows,
                                           std::int16_t arrowH, std::int16_t arrowV)
    : TStepperView(paneInfo, viewInfo, hasArrows, arrowH, arrowV), offscreenImage_(std::make_unique<TOffscreenImage>())
{
}

TBufferedStepperView::~TBufferedStepperView() = default;

void TBufferedStepperView::Draw(platform::RegionHandle region)
{
    if (!IsVisible() || !FocusDraw()) {
        return;
    }
    platform::ToolboxRect frame {};
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    platform::ToolboxRect screenFrame = frame;
    platform::RectLocalToGlobal(screenFrame);
    const platform::ToolboxPoint originOnScreen = platform::LocalToGlobal(platform::CurrentPort(), {0, 0});
    const bool rebuilt = RebuildImageWhenStale(screenFrame, originOnScreen);
    if (!offscreenImage_->IsOn()) {
        // Without an image the view still shows, drawn straight into the
        // window; the next drawing tries to build the image again.
        LView::Draw(region);
        return;
    }

    // A new image is white: all of it is drawn before it is copied.
    const platform::RegionOwner update(platform::NewRegion());
    platform::SetRectRegion(update.Get(), GetRevealedRect());
    if (region != nullptr && !rebuilt) {
        platform::IntersectRegions(update.Get(), region, update.Get());
    }
    if (platform::IsRegionEmpty(update.Get())) {
        return;
    }
    const platform::ToolboxRect portRect = platform::CurrentPort()->bounds;
    offscreenImage_->BeginDrawing();
    gDrawContext.GetGWorld(&offscreenPort_, &offscreenDevice_);
    if (offscreenPort_ != nullptr) {
        offscreenPort_->bounds = portRect;
    }
    drawingOffscreen_ = true;
    try {
        DrawIntoImage(update.Get(), frame);
    } catch (...) {
        StopDrawingOffscreen();
        throw;
    }
    StopDrawingOffscreen();
    offscreenImage_->CopyToWindow(nullptr);
    OutOfFocus(nullptr);
}

bool TBufferedStepperView::RebuildImageWhenStale(const platform::ToolboxRect& screenFrame,
                                                 platform::ToolboxPoint originOnScreen)
{
    const auto depth = static_cast<std::int16_t>(GetScreenDepth(screenFrame));
    SDimension16 size;
    GetFrameSize(size);
    if (depth == lastDepth_ && size == imageFrameSize_) {
        return false;
    }
    lastDepth_ = depth;
    imageFrameSize_ = size;
    offscreenImage_->SetUp(TOffscreenImageInterface::kModeRelease, screenFrame, originOnScreen, nullptr);
    if (!offscreenImage_->SetUp(TOffscreenImageInterface::kModeAllocate, screenFrame, originOnScreen, nullptr)) {
        lastDepth_ = kNoDepth;
    }
    return true;
}

void TBufferedStepperView::DrawIntoImage(platform::RegionHandle update, const platform::ToolboxRect& frame)
{
    // Focused again, now on the image's port; the viewport origin puts the
    // frame's top-left corner at the image's.
    OutOfFocus(nullptr);
    FocusDraw();
    platform::ToolboxPoint origin;
    GetPortOrigin(origin);
    offscreenImage_->SetViewportOrigin(static_cast<std::int16_t>(origin.h - frame.left),
                                       static_cast<std::int16_t>(origin.v - frame.top));
    platform::ToolboxRect drawFrame = frame;
    if (ExecuteAttachments(kMsgAttachDraw, &drawFrame)) {
        DrawSelf();
    }
    // Fetched by position each time: a subpane may leave while another draws.
    LPane* pane = nullptr;
    for (std::int32_t index = 1; GetSubPanes().GetItem(index, &pane); ++index) {
        pane->Draw(update);
    }
}

void TBufferedStepperView::StopDrawingOffscreen()
{
    OutOfFocus(nullptr);
    FocusDraw();
    offscreenImage_->SetViewportOrigin(0, 0);
    drawingOffscreen_ = false;
    offscreenImage_->EndDrawing();
    offscreenPort_ = nullptr;
    offscreenDevice_ = nullptr;
    // The window's port is current again but not focused for this view.
    OutOfFocus(nullptr);
}

bool TBufferedStepperView::EstablishPort()
{
    if (!drawingOffscreen_) {
        return TStepperView::EstablishPort();
    }
    gDrawContext.SetDC(nullptr, offscreenDevice_);
    if (offscreenPort_ != nullptr) {
        gDrawContext.SetGWorld(offscreenPort_, offscreenDevice_);
    }
    return offscreenPort_ != nullptr;
}
