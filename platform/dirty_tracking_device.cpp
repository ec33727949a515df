#include "platform/dirty_tracking_device.h"

#include <algorithm>
#include <utility>

#include "platform/bitmap.h"

namespace platform {

DirtyTrackingDevice::DirtyTrackingDevice(ImageDevice& target, Marker marker) : target_(target), marker_(std::move(marker)) {}

void DirtyTrackingDevice::Touch(const DeviceRect& rect, std::int32_t margin)
{
    const DeviceRect whole = target_.Bounds();
    const DeviceRect cut {std::max(whole.left, std::min(rect.left, rect.right) - margin),
            std::max(whole.top, std::min(rect.top, rect.bottom) - margin),
            std::min(whole.right, std::max(rect.left, rect.right) + margin),
            std::min(whole.bottom, std::max(rect.top, rect.bottom) + margin)};
    if (cut.left < cut.right && cut.top < cut.bottom) {
        marker_(cut);
    }
}

std::int32_t DirtyTrackingDevice::PenMargin() const
{
    const DevicePen pen = target_.Pen();
    return pen.null ? 1 : std::max<std::int32_t>(pen.width, 1) + 1;
}

DeviceRect DirtyTrackingDevice::Bounds() const { return target_.Bounds(); }
DevicePen DirtyTrackingDevice::SelectPen(const DevicePen& pen) { return target_.SelectPen(pen); }
DevicePen DirtyTrackingDevice::Pen() const { return target_.Pen(); }
DeviceBrush DirtyTrackingDevice::SelectBrush(const DeviceBrush& brush) { return target_.SelectBrush(brush); }
DeviceBrush DirtyTrackingDevice::Brush() const { return target_.Brush(); }
FontHandle DirtyTrackingDevice::SelectFont(FontHandle font) { return target_.SelectFont(font); }
FontHandle DirtyTrackingDevice::Font() const { return target_.Font(); }
DeviceColour DirtyTrackingDevice::SetTextColour(DeviceColour colour) { return target_.SetTextColour(colour); }
DeviceColour DirtyTrackingDevice::TextColour() const { return target_.TextColour(); }
DeviceColour DirtyTrackingDevice::SetBackgroundColour(DeviceColour colour) { return target_.SetBackgroundColour(colour); }
DeviceColour DirtyTrackingDevice::BackgroundColour() const { return target_.BackgroundColour(); }
BackgroundMode DirtyTrackingDevice::SetBackgroundMode(BackgroundMode mode) { return target_.SetBackgroundMode(mode); }
BackgroundMode DirtyTrackingDevice::GetBackgroundMode() const { return target_.GetBackgroundMode(); }
RasterOp DirtyTrackingDevice::SetRasterOp(RasterOp op) { return target_.SetRasterOp(op); }
RasterOp DirtyTrackingDevice::GetRasterOp() const { return target_.GetRasterOp(); }
FillRule DirtyTrackingDevice::SetFillRule(FillRule rule) { return target_.SetFillRule(rule); }
FillRule DirtyTrackingDevice::GetFillRule() const { return target_.GetFillRule(); }
void DirtyTrackingDevice::SetClip(RegionHandle deviceRegion) { target_.SetClip(deviceRegion); }
void DirtyTrackingDevice::ClipToRect(const DeviceRect& rect) { target_.ClipToRect(rect); }
void DirtyTrackingDevice::CopyClip(RegionHandle to) const { target_.CopyClip(to); }
int DirtyTrackingDevice::SaveState() { return target_.SaveState(); }
bool DirtyTrackingDevice::RestoreState(int level) { return target_.RestoreState(level); }
void DirtyTrackingDevice::SetPosition(std::int32_t x, std::int32_t y) { target_.SetPosition(x, y); }
DevicePoint DirtyTrackingDevice::Position() const { return target_.Position(); }

void DirtyTrackingDevice::DrawLine(std::int32_t x, std::int32_t y)
{
    const DevicePoint from = target_.Position();
    Touch({from.x, from.y, x, y}, PenMargin());
    target_.DrawLine(x, y);
}

void DirtyTrackingDevice::PutPixel(std::int32_t x, std::int32_t y, DeviceColour colour)
{
    Touch({x, y, x + 1, y + 1});
    target_.PutPixel(x, y, colour);
}

void DirtyTrackingDevice::DrawRectangle(const DeviceRect& rect)
{
    Touch(rect, PenMargin());
    target_.DrawRectangle(rect);
}

void DirtyTrackingDevice::DrawEllipse(const DeviceRect& rect)
{
    Touch(rect, PenMargin());
    target_.DrawEllipse(rect);
}

void DirtyTrackingDevice::DrawPolygon(const DevicePoint* points, std::int32_t count)
{
    if (points != nullptr && count > 0) {
        DeviceRect box {points[0].x, points[0].y, points[0].x, points[0].y};
        for (std::int32_t i = 1; i < count; ++i) {
            box = {std::min(box.left, points[i].x), std::min(box.top, points[i].y), std::max(box.right, points[i].x),
                    std::max(box.bottom, points[i].y)};
        }
        Touch(box, PenMargin());
    }
    target_.DrawPolygon(points, count);
}

void DirtyTrackingDevice::PaintRegionArea(RegionHandle deviceRegion)
{
    if (deviceRegion != nullptr) {
        Touch(RegionDeviceBounds(deviceRegion));
    }
    target_.PaintRegionArea(deviceRegion);
}

void DirtyTrackingDevice::FillRectangle(const DeviceRect& rect, const DeviceBrush& brush)
{
    Touch(rect);
    target_.FillRectangle(rect, brush);
}

void DirtyTrackingDevice::InvertRectangle(const DeviceRect& rect)
{
    Touch(rect);
    target_.InvertRectangle(rect);
}

void DirtyTrackingDevice::DrawTextAt(std::int32_t x, std::int32_t y, std::string_view bytes)
{
    // Antialiased glyphs may reach a few pixels past their advance.
    const FontMetricsInfo metrics = target_.MeasureFont();
    const std::int32_t height = metrics.ascent + metrics.descent + metrics.leading;
    Touch({x, y, x + target_.MeasureText(bytes), y + height}, 4 + metrics.widest / 2);
    target_.DrawTextAt(x, y, bytes);
}

std::int32_t DirtyTrackingDevice::MeasureText(std::string_view bytes) const { return target_.MeasureText(bytes); }
FontMetricsInfo DirtyTrackingDevice::MeasureFont() const { return target_.MeasureFont(); }

void DirtyTrackingDevice::DrawImageScaled(const Bitmap& image, const DeviceRect& rect)
{
    Touch(rect);
    target_.DrawImageScaled(image, rect);
}

void DirtyTrackingDevice::CopyImage(const Bitmap& image, std::int32_t x, std::int32_t y)
{
    Touch({x, y, x + image.Width(), y + image.Height()});
    target_.CopyImage(image, x, y);
}

void DirtyTrackingDevice::ScrollPixels(const DeviceRect& rect, std::int32_t dx, std::int32_t dy, RegionHandle uncovered)
{
    Touch(rect);
    target_.ScrollPixels(rect, dx, dy, uncovered);
}

Bitmap DirtyTrackingDevice::ReadPixels(const DeviceRect& rect)
{
    return target_.ReadPixels(rect);
}

void DirtyTrackingDevice::CopyPixelsFrom(ImageDevice& source, const DeviceRect& from, std::int32_t x, std::int32_t y)
{
    Touch({x, y, x + (from.right - from.left), y + (from.bottom - from.top)});
    target_.CopyPixelsFrom(source, from, x, y);
}

} // namespace platform
