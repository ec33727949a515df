#include <algorithm>

#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/screen_geometry.h"
#include "platform/screen_metrics.h"

// Where a window lies on the screen: the content area, the size box,
// framework moves and resizes, zooming and full screen.

namespace {

std::int16_t Clamp16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp(value, std::int32_t {-32768}, std::int32_t {32767}));
}

platform::ToolboxRect ToToolboxRect(const platform::DeviceRect& rect)
{
    return {Clamp16(rect.top), Clamp16(rect.left), Clamp16(rect.bottom), Clamp16(rect.right)};
}

} // namespace

platform::ToolboxRect LWindow::GetContentRectOnScreen() const
{
    return host_ != nullptr ? ToToolboxRect(host_->ContentRectOnScreen()) : platform::ToolboxRect {};
}

void LWindow::GlobalToPortPoint(platform::ToolboxPoint& point) const
{
    if (host_ != nullptr) {
        const platform::DevicePoint port = host_->GlobalToPort({point.h, point.v});
        point = {Clamp16(port.y), Clamp16(port.x)};
    }
}

void LWindow::PortToGlobalPoint(platform::ToolboxPoint& point) const
{
    if (host_ != nullptr) {
        const platform::DevicePoint global = host_->PortToGlobal({point.h, point.v});
        point = {Clamp16(global.y), Clamp16(global.x)};
    }
}

bool LWindow::PointInSizeBox(std::int16_t screenH, std::int16_t screenV) const
{
    if (!HasAttribute(kAttrSizeBox)) {
        return false;
    }
    platform::ToolboxPoint point {screenV, screenH};
    GlobalToPortPoint(point);
    platform::ToolboxRect frame {};
    CalcPortFrameRect(frame);
    return point.h >= frame.right - kSizeBoxSide && point.h <= frame.right && point.v >= frame.bottom - kSizeBoxSide
        && point.v <= frame.bottom;
}

void LWindow::InvalSizeBoxOf(const platform::ToolboxRect& frame)
{
    InvalPortRect({static_cast<std::int16_t>(frame.bottom - kSizeBoxSide),
                   static_cast<std::int16_t>(frame.right - kSizeBoxSide), frame.bottom, frame.right},
                  false);
}

void LWindow::ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh)
{
    platform::ToolboxRect oldFrame {};
    CalcPortFrameRect(oldFrame);
    LPane::ResizeFrameBy(dw, dh, false);
    CalcRevealedRect();
    OutOfFocus(this);
    platform::ToolboxRect newFrame {};
    if (refresh && CalcPortFrameRect(newFrame)) {
        const platform::RegionOwner added(platform::NewRegion());
        const platform::RegionOwner old(platform::NewRegion());
        platform::SetRectRegion(added.Get(), newFrame);
        platform::SetRectRegion(old.Get(), oldFrame);
        platform::SubtractRegions(added.Get(), old.Get(), added.Get());
        InvalPortRgn(added.Get(), false);
        if (HasAttribute(kAttrSizeBox)) {
            InvalSizeBoxOf(oldFrame);
            InvalSizeBoxOf(newFrame);
        }
    }
    const LPointerArray& subPanes = GetSubPanes();
    for (std::int32_t i = 1; i <= subPanes.Count(); ++i) {
        LPane* pane = nullptr;
        subPanes.GetItem(i, &pane);
        pane->AdaptToSuperFrameSize(dw, dh, refresh);
    }
}

void LWindow::ResizeWindowTo(std::int16_t width, std::int16_t height)
{
    ResizeFrameTo(width, height, true);
    SDimension16 size;
    GetFrameSize(size);
    ResizeImageTo(size.width, size.height, false);
    RememberBounds();
}

void LWindow::DoSetPosition(platform::ToolboxPoint screenPoint)
{
    if (host_ == nullptr) {
        return;
    }
    const platform::ToolboxRect before = GetContentRectOnScreen();
    host_->MoveContentTo(screenPoint.h, screenPoint.v);
    const platform::ToolboxRect after = GetContentRectOnScreen();
    const std::int32_t dh = after.left - before.left;
    const std::int32_t dv = after.top - before.top;
    rememberedBounds_ = {Clamp16(rememberedBounds_.top + dv), Clamp16(rememberedBounds_.left + dh),
                         Clamp16(rememberedBounds_.bottom + dv), Clamp16(rememberedBounds_.right + dh)};
}

void LWindow::DoSetBounds(const platform::ToolboxRect& bounds)
{
    if (host_ == nullptr) {
        return;
    }
    host_->SetContentRect({bounds.left, bounds.top, bounds.right, bounds.bottom});
    ResizeWindowTo(static_cast<std::int16_t>(bounds.right - bounds.left),
                   static_cast<std::int16_t>(bounds.bottom - bounds.top));
}

bool LWindow::CalcStandardBounds(platform::ToolboxRect& bounds) const
{
    const platform::DeviceRect frame = host_ != nullptr ? host_->FrameRectOnScreen() : platform::AvailableScreenArea();
    CalcStandardBoundsForScreen(ToToolboxRect(platform::AvailableGeometryOfScreenAt(frame)), bounds);
    return bounds == GetContentRectOnScreen();
}

void LWindow::CalcStandardBoundsForScreen(const platform::ToolboxRect& screen, platform::ToolboxRect& bounds) const
{
    const platform::ToolboxRect content = GetContentRectOnScreen();
    platform::DeviceRect frame {content.left, content.top, content.right, content.bottom};
    if (host_ != nullptr) {
        frame = host_->FrameRectOnScreen();
    }
    const std::int32_t leftBorder = content.left - frame.left;
    const std::int32_t rightBorder = frame.right - content.right;
    const std::int32_t topBorder = content.top - frame.top;
    const std::int32_t bottomBorder = frame.bottom - content.bottom;
    const std::int32_t availableWidth = screen.right - screen.left - 4;
    const std::int32_t availableHeight = screen.bottom - screen.top - 4;
    const std::int32_t width = std::min<std::int32_t>(standardSize_.width, availableWidth - (leftBorder + rightBorder));
    const std::int32_t height =
            std::min<std::int32_t>(standardSize_.height, availableHeight - (topBorder + bottomBorder));
    std::int32_t left = content.left;
    if (left < screen.left + leftBorder + 2) {
        left = screen.left + leftBorder + 2;
    } else if (left > screen.right - width - rightBorder - 2) {
        left = screen.right - width - rightBorder - 2;
    }
    std::int32_t top = content.top;
    if (top < screen.top + topBorder + 2) {
        top = screen.top + topBorder + 2;
    } else if (top > screen.bottom - height - bottomBorder - 2) {
        top = screen.bottom - height - bottomBorder - 2;
    }
    bounds = {Clamp16(top), Clamp16(left), Clamp16(top + height), Clamp16(left + width)};
}

void LWindow::DoZoom(bool toStandard)
{
    if (!HasAttribute(kAttrZoomable)) {
        platform::ThrowCode(platform::kErrCannotZoom);
    }
    platform::ToolboxRect target {};
    if (toStandard) {
        if (CalcStandardBounds(target)) {
            return;
        }
        // Zooming back returns here, not to the standard bounds that the
        // move below makes the remembered ones.
        zoomReturnBounds_ = rememberedBounds_;
    } else {
        target = zoomReturnBounds_.value_or(rememberedBounds_);
        zoomReturnBounds_.reset();
    }
    DoSetBounds(target);
}

void LWindow::SetFullScreen(bool fullScreen)
{
    if (host_ != nullptr) {
        host_->SetFullScreen(fullScreen);
    }
}

bool LWindow::IsFullScreen() const
{
    return host_ != nullptr && host_->IsFullScreen();
}

void LWindow::SetMenuBarShown(bool shown)
{
    if (host_ != nullptr) {
        host_->SetMenuBarShown(shown);
    }
}

bool LWindow::IsMenuBarShown() const
{
    return host_ != nullptr && host_->IsMenuBarShown();
}
