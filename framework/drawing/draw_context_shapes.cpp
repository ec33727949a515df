/*
 * Draws shapes, icons and bitmaps on the device from rectangles in local coordinates. Outlines
 * realise a stale pen and switch the brush off for the call; painted shapes realise a stale brush
 * and switch the pen off. Erasing, inverting and pattern fills bypass the selected objects, so
 * they leave the stale flags as they are. Shapes use the rectangle grown by one pixel, images the
 * one that is merely moved.
 */
#include "framework/drawing/draw_context.h"

#include "framework/drawing/bitmap_cache.h"
#include "framework/drawing/draw_helpers.h"
#include "platform/bitmap.h"
#include "platform/pictures.h"
#include "platform/regions.h"
#include "platform/screen_depth.h"

namespace {

// Selects a pen or brush for one call and puts the previous one back.
class ScopedNullPen {
public:
    // Selecting returns the object selected before, which is kept for the destructor.
    explicit ScopedNullPen(platform::DrawDevice& device) : device_(device), previous_(device.SelectPen({})) {}
    // Putting the pen back keeps penStale_ truthful: when it is false, the realised pen must still
    // be selected after the call.
    ~ScopedNullPen() { device_.SelectPen(previous_); }
    ScopedNullPen(const ScopedNullPen&) = delete;
    ScopedNullPen& operator=(const ScopedNullPen&) = delete;

private:
    platform::DrawDevice& device_;
    platform::DevicePen previous_;
};

class ScopedNullBrush {
public:
    // Make this after RealisePen or RealiseBrush. A brush realised during its life would be
    // replaced by the older one at the end, with brushStale_ already false.
    explicit ScopedNullBrush(platform::DrawDevice& device) : device_(device), previous_(device.SelectBrush({})) {}
    ~ScopedNullBrush() { device_.SelectBrush(previous_); }
    ScopedNullBrush(const ScopedNullBrush&) = delete;
    ScopedNullBrush& operator=(const ScopedNullBrush&) = delete;

private:
    platform::DrawDevice& device_;
    platform::DeviceBrush previous_;
};

platform::DeviceRect WinRect(const platform::ToolboxRect& rect)
{
    platform::DeviceRect winRect;
    QDRectToWinRect(rect, winRect);
    return winRect;
}

// The rectangle moved by the port origin, without growing it.
platform::DeviceRect DeviceRectOf(const platform::ToolboxRect& rect)
{
    platform::ToolboxPoint origin;
    GetPortOrigin(origin);
    // With the origin at left 10, a rectangle from 30 to 50 becomes 20 to 40 here, but 20 to 41
    // through WinRect.
    return {rect.left - origin.h, rect.top - origin.v, rect.right - origin.h, rect.bottom - origin.v};
}

} // namespace

void LDrawContext::FrameRect(const platform::ToolboxRect& rect)
{
    if (device_ == nullptr) {
        return;
    }
    if (penStale_) {
        RealisePen();
    }
    const platform::DeviceRect r = WinRect(rect);
    ScopedNullBrush noBrush(*device_);
    // Taking one off undoes the growth of WinRect: at origin 0 a rectangle from 10 to 20 is framed
    // as 10 to 20, while PaintRect passes 10 to 21 to the same device call.
    device_->DrawRectangle({r.left, r.top, r.right - 1, r.bottom - 1});
}

void LDrawContext::PaintRect(const platform::ToolboxRect& rect)
{
    if (device_ == nullptr) {
        return;
    }
    if (brushStale_) {
        RealiseBrush();
    }
    ScopedNullPen noPen(*device_);
    device_->DrawRectangle(WinRect(rect));
}

void LDrawContext::EraseRect(const platform::ToolboxRect& rect)
{
    if (device_ == nullptr) {
        return;
    }
    // The window's background colour goes before the device's, so SetBackColor affects erasing
    // just when no window is set.
    const platform::DeviceColour colour = window_ != nullptr ? window_->BackgroundColour() : device_->BackgroundColour();
    device_->FillRectangle(WinRect(rect), platform::DeviceBrush::Solid(colour));
}

void LDrawContext::InvertRect(const platform::ToolboxRect& rect)
{
    if (device_ != nullptr) {
        device_->InvertRectangle(WinRect(rect));
    }
}

void LDrawContext::FillRectWithPattern(const platform::ToolboxRect& rect, const platform::Pattern& pattern)
{
    if (device_ == nullptr) {
        return;
    }
    // The brush lives for this one fill. The port's pattern and the selected brush stay as they
    // were, so counts_.brushes does not rise.
    ++counts_.patternBrushes;
    device_->FillRectangle(WinRect(rect), platform::DeviceBrush::WithPattern(PatternToBitmap(pattern)));
}

void LDrawContext::PaintOval(const platform::ToolboxRect& rect)
{
    if (device_ == nullptr) {
        return;
    }
    if (brushStale_) {
        RealiseBrush();
    }
    // The brush is realised first and then stays selected after the call; just the pen is put
    // back.
    ScopedNullPen noPen(*device_);
    device_->DrawEllipse(WinRect(rect));
}

void LDrawContext::FrameOval(const platform::ToolboxRect& rect)
{
    if (device_ == nullptr) {
        return;
    }
    if (penStale_) {
        RealisePen();
    }
    ScopedNullBrush noBrush(*device_);
    device_->DrawEllipse(WinRect(rect));
}

void LDrawContext::DrawIcon(std::int16_t resourceId, const platform::ToolboxRect& rect)
{
    // At 8 bits or fewer and without a window the toolbox draws the icon. This comes before the
    // device test, so it works without a device, and rect stays in local coordinates because the
    // port is drawn into directly.
    if (GetScreenDepth(rect) <= 8 && window_ == nullptr) {
        const platform::ColourIconOwner icon(platform::LoadColourIcon(resourceId));
        if (icon.Get() != nullptr) {
            platform::DrawColourIcon(icon.Get(), rect);
        }
        return;
    }
    if (device_ == nullptr) {
        return;
    }
    const platform::Bitmap icon = CachedResourceBitmap(platform::kColourIconResourceType, resourceId);
    if (!icon.IsNull()) {
        // The image is stretched to exactly this size, so the ungrown rectangle is used: 32 wide
        // stays 32, where WinRect would make it 33.
        device_->DrawImageScaled(icon, DeviceRectOf(rect));
    }
}

void LDrawContext::DrawBitmapResource(std::int16_t resourceId, const platform::ToolboxRect& rect)
{
    if (device_ == nullptr) {
        return;
    }
    const platform::Bitmap bitmap = CachedResourceBitmap(platform::kBitmapResourceType, resourceId);
    if (bitmap.IsNull()) {
        return;
    }
    // Only the rectangle's width and height of the bitmap are copied.
    const platform::DeviceRect target = DeviceRectOf(rect);
    // The target gives both the position and the clip. A bitmap 100 wide in a rectangle 60 wide
    // shows its left 60 columns, unscaled.
    CopyImageWithin(*device_, bitmap, target, target.left, target.top);
}

void LDrawContext::ScrollRect(const platform::ToolboxRect& rect, std::int16_t dh, std::int16_t dv)
{
    if (device_ == nullptr) {
        return;
    }
    const platform::RegionOwner uncovered(platform::NewRegion());
    // The offsets are negated: dh 5 moves the pixels 5 to the left. The rectangle already is in
    // device coordinates, so no origin is subtracted. The device reports the bared area in the
    // region, which is then passed to the window and must live until that call is done.
    device_->ScrollPixels({rect.left, rect.top, rect.right, rect.bottom}, -dh, -dv, uncovered.Get());
    if (window_ != nullptr) {
        window_->Invalidate(uncovered.Get());
    }
}

// The points already are device coordinates, as LineTo records them, so they are passed on
// unchanged. Both branches realise their object before the scoped one hides the other.
void LDrawContext::DrawPolygonPoints(const platform::DevicePoint* points, std::int32_t count, bool paint)
{
    if (device_ == nullptr) {
        return;
    }
    if (paint) {
        if (brushStale_) {
            RealiseBrush();
        }
        ScopedNullPen noPen(*device_);
        device_->DrawPolygon(points, count);
    } else {
        if (penStale_) {
            RealisePen();
        }
        ScopedNullBrush noBrush(*device_);
        device_->DrawPolygon(points, count);
    }
}
