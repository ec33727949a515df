#include "framework/drawing/draw_context.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "platform/draw_port.h"
#include "platform/input_events.h"
#include "platform/toolbox_event_codes.h"

// Invalidating, painting and clicking a window.

void LWindow::InvalPortRect(const platform::ToolboxRect& rect, bool erase)
{
    if (host_ == nullptr) {
        return;
    }
    FocusDraw();
    host_->InvalidateRect(rect);
    if (erase) {
        const platform::RegionOwner area(platform::NewRegion());
        platform::SetRectRegion(area.Get(), rect);
        platform::UnionRegions(eraseRegion_, area.Get(), eraseRegion_);
    }
}

void LWindow::InvalPortRgn(platform::RegionHandle region, bool erase)
{
    InvalPortRect(platform::RegionBounds(region), erase);
}

void LWindow::ValidPortRect(const platform::ToolboxRect& rect)
{
    if (host_ == nullptr) {
        return;
    }
    FocusDraw();
    host_->ValidateRect(rect);
    const platform::RegionOwner area(platform::NewRegion());
    platform::SetRectRegion(area.Get(), rect);
    platform::SubtractRegions(eraseRegion_, area.Get(), eraseRegion_);
}

void LWindow::ValidPortRgn(platform::RegionHandle region)
{
    ValidPortRect(platform::RegionBounds(region));
}

void LWindow::UpdatePort()
{
    if (host_ == nullptr) {
        return;
    }
    platform::Port* const saved = gDrawContext.GetPort();
    OutOfFocus(nullptr);
    if (!host_->RunPaintCycle()) {
        return;   // the window went during its own drawing
    }
    gDrawContext.SetPort(saved);
    OutOfFocus(nullptr);
}

void LWindow::EraseBackground(platform::RegionHandle region)
{
    if (host_ == nullptr || platform::IsRegionEmpty(eraseRegion_)) {
        return;
    }
    const platform::RegionOwner area(platform::NewRegion());
    platform::IntersectRegions(eraseRegion_, region, area.Get());
    platform::SubtractRegions(eraseRegion_, area.Get(), eraseRegion_);
    if (!platform::IsRegionEmpty(area.Get())) {
        platform::DrawDevice* device = host_->Device();
        const int level = device->SaveState();
        device->SetClip(area.Get());
        device->FillRectangle(platform::RegionDeviceBounds(area.Get()),
                              platform::DeviceBrush::Solid(host_->BackgroundColour()));
        device->RestoreState(level);
        gDrawContext.InvalidateBrush();
    }
}

void LWindow::DrawSelf()
{
    if (HasAttribute(kAttrEraseOnUpdate) && host_ != nullptr) {
        // Only the area being updated is erased: the panes outside it are
        // not drawn again in this pass and must keep their pixels.
        const platform::RegionOwner savedClip(platform::NewRegion());
        platform::CopyClipRegion(savedClip.Get());
        const platform::RegionOwner area(GetLocalUpdateRgn());
        platform::IntersectRegions(area.Get(), savedClip.Get(), area.Get());
        platform::SetClipRegion(area.Get());
        ApplyForeAndBackColors();
        gDrawContext.EraseRect(host_->GetPort()->bounds);
        platform::SetClipRegion(savedClip.Get());
    }
    DrawSizeBox();
}

void LWindow::DrawSizeBox()
{
    if (!HasAttribute(kAttrSizeBox) || host_ == nullptr) {
        return;
    }
    FocusDraw();
    if (statusBar_ != nullptr && statusBar_->IsVisible()) {
        return;
    }
    platform::ToolboxRect frame {};
    if (CalcPortFrameRect(frame)) {
        host_->PaintSizeGrip({static_cast<std::int16_t>(frame.bottom - kSizeBoxSide),
                              static_cast<std::int16_t>(frame.right - kSizeBoxSide), frame.bottom, frame.right});
    }
}
