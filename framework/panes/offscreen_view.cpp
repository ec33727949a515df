#include "framework/panes/offscreen_view.h"

#include <exception>
#include <memory>

#include "framework/core/attachment.h"
#include "framework/drawing/draw_context.h"
#include "framework/ports/offscreen_image.h"
#include "platform/host_window.h"
#include "platform/port_to_screen.h"
#include "platform/regions.h"

namespace {

// Passed on to DrawOffscreen by the first try; the framework does not read it.
constexpr std::int16_t kFirstTryMode = 4;
constexpr std::int16_t kSecondTryMode = 0;

} // namespace

LOffscreenView::LOffscreenView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

LOffscreenView::LOffscreenView(LStream& stream) : LView(stream) {}

void LOffscreenView::Draw(platform::RegionHandle region)
{
    // A failed try has released its image, so the second one may find the
    // memory the first did not.
    for (const std::int16_t mode : {kFirstTryMode, kSecondTryMode}) {
        try {
            DrawOffscreen(region, mode);
            return;
        } catch (const std::exception&) {
        }
    }
    LView::Draw(region);
}

void LOffscreenView::DrawOffscreen(platform::RegionHandle region, std::int16_t mode)
{
    static_cast<void>(mode);
    if (!IsVisible() || !FocusDraw()) {
        return;
    }
    const platform::RegionOwner update(platform::NewRegion());
    platform::SetRectRegion(update.Get(), GetRevealedRect());
    if (region != nullptr) {
        platform::IntersectRegions(update.Get(), region, update.Get());
    }
    if (platform::IsRegionEmpty(update.Get())) {
        return;
    }

    // The image covers the update region's bounding box, in local
    // coordinates of the window's port as this view focuses it.
    platform::ToolboxPoint origin;
    GetPortOrigin(origin);
    platform::ToolboxRect area = platform::RegionBounds(update.Get());
    area = {static_cast<std::int16_t>(area.top + origin.v), static_cast<std::int16_t>(area.left + origin.h),
            static_cast<std::int16_t>(area.bottom + origin.v), static_cast<std::int16_t>(area.right + origin.h)};
    const platform::ToolboxRect portRect = platform::CurrentPort()->bounds;
    platform::ToolboxRect screenArea = area;
    platform::RectLocalToGlobal(screenArea);
    const platform::ToolboxPoint originOnScreen = platform::LocalToGlobal(platform::CurrentPort(), {0, 0});

    const std::unique_ptr<TOffscreenImageInterface> image = MakeOffscreenImage();
    if (!image->SetUp(TOffscreenImageInterface::kModeAllocate, screenArea, originOnScreen, nullptr)) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    image->BeginDrawing();
    gDrawContext.GetGWorld(&offscreenPort_, &offscreenDevice_);
    if (offscreenPort_ != nullptr) {
        offscreenPort_->bounds = portRect;
    }
    drawingOffscreen_ = true;
    try {
        DrawIntoImage(*image, update.Get(), area);
    } catch (...) {
        StopDrawingOffscreen(*image);
        throw;
    }
    StopDrawingOffscreen(*image);
    image->CopyToWindow(nullptr);
}

void LOffscreenView::DrawIntoImage(TOffscreenImageInterface& image, platform::RegionHandle update, const platform::ToolboxRect& area)
{
    // Focused again, now on the offscreen port; the viewport origin puts what
    // is drawn at the same place in the image as it would be in the window.
    OutOfFocus(nullptr);
    FocusDraw();
    platform::ToolboxPoint origin;
    GetPortOrigin(origin);
    image.SetViewportOrigin(static_cast<std::int16_t>(origin.h - area.left), static_cast<std::int16_t>(origin.v - area.top));

    platform::ToolboxRect frame {};
    if (CalcLocalFrameRect(frame) && ExecuteAttachments(kMsgAttachDraw, &frame)) {
        DrawSelf();
    }
    // Fetched by position each time: a subpane may leave while another draws.
    LPane* pane = nullptr;
    for (std::int32_t index = 1; GetSubPanes().GetItem(index, &pane); ++index) {
        pane->Draw(update);
    }
}

void LOffscreenView::StopDrawingOffscreen(TOffscreenImageInterface& image)
{
    OutOfFocus(nullptr);
    FocusDraw();
    image.SetViewportOrigin(0, 0);
    drawingOffscreen_ = false;
    image.EndDrawing();
    offscreenPort_ = nullptr;
    offscreenDevice_ = nullptr;
    // The window's port is current again but has not been focused for this
    // view: the next FocusDraw must set its origin and clip up.
    OutOfFocus(nullptr);
}

bool LOffscreenView::EstablishPort()
{
    if (!drawingOffscreen_) {
        return LView::EstablishPort();
    }
    gDrawContext.SetDC(nullptr, offscreenDevice_);
    if (offscreenPort_ != nullptr) {
        gDrawContext.SetGWorld(offscreenPort_, offscreenDevice_);
    }
    return offscreenPort_ != nullptr;
}

void LOffscreenView::SubImageChanged(LView* subView)
{
    if (GetSuperView() != nullptr) {
        GetSuperView()->SubImageChanged(subView);
    }
}
