#pragma once

#include <functional>

#include "platform/draw_device.h"
#include "platform/image_device.h"

namespace platform {

// A drawing device that draws through an image device and reports, for every
// drawing call, a rectangle holding every pixel the call may change (cut to
// the image). A window uses it to learn what must reach the screen.
class DirtyTrackingDevice final : public DrawDevice {
public:
    using Marker = std::function<void(const DeviceRect& touched)>;

    DirtyTrackingDevice(ImageDevice& target, Marker marker);

    DeviceRect Bounds() const override;
    DevicePen SelectPen(const DevicePen& pen) override;
    DevicePen Pen() const override;
    DeviceBrush SelectBrush(const DeviceBrush& brush) override;
    DeviceBrush Brush() const override;
    FontHandle SelectFont(FontHandle font) override;
    FontHandle Font() const override;
    DeviceColour SetTextColour(DeviceColour colour) override;
    DeviceColour TextColour() const override;
    DeviceColour SetBackgroundColour(DeviceColour colour) override;
    DeviceColour BackgroundColour() const override;
    BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
    BackgroundMode GetBackgroundMode() const override;
    RasterOp SetRasterOp(RasterOp op) override;
    RasterOp GetRasterOp() const override;
    FillRule SetFillRule(FillRule rule) override;
    FillRule GetFillRule() const override;
    void SetClip(RegionHandle deviceRegion) override;
    void ClipToRect(const DeviceRect& rect) override;
    void CopyClip(RegionHandle to) const override;
    int SaveState() override;
    bool RestoreState(int level) override;
    void SetPosition(std::int32_t x, std::int32_t y) override;
    DevicePoint Position() const override;
    void DrawLine(std::int32_t x, std::int32_t y) override;
    void PutPixel(std::int32_t x, std::int32_t y, DeviceColour colour) override;
    void DrawRectangle(const DeviceRect& rect) override;
    void DrawEllipse(const DeviceRect& rect) override;
    void DrawPolygon(const DevicePoint* points, std::int32_t count) override;
    void PaintRegionArea(RegionHandle deviceRegion) override;
    void FillRectangle(const DeviceRect& rect, const DeviceBrush& brush) override;
    void InvertRectangle(const DeviceRect& rect) override;
    void DrawTextAt(std::int32_t x, std::int32_t y, std::string_view bytes) override;
    std::int32_t MeasureText(std::string_view bytes) const override;
    FontMetricsInfo MeasureFont() const override;
    void DrawImageScaled(const Bitmap& image, const DeviceRect& rect) override;
    void CopyImage(const Bitmap& image, std::int32_t x, std::int32_t y) override;
    void ScrollPixels(const DeviceRect& rect, std::int32_t dx, std::int32_t dy, RegionHandle uncovered) override;
    Bitmap ReadPixels(const DeviceRect& rect) override;
    void CopyPixelsFrom(ImageDevice& source, const DeviceRect& from, std::int32_t x, std::int32_t y) override;

private:
    // Reports the rectangle grown by `margin` on every side.
    void Touch(const DeviceRect& rect, std::int32_t margin = 0);
    std::int32_t PenMargin() const;

    ImageDevice& target_;
    Marker marker_;
};

} // namespace platform
