#pragma once

#include <cstdint>
#include <memory>

#include "platform/draw_device.h"

namespace platform {

// Pixel layouts of an image device over memory of its owner: 32-bit pixels
// (channels in bits 0-23), 16-bit 5-5-5 and 5-6-5 pixels, little-endian.
enum class PixelLayout : std::uint8_t { Rgb32, Rgb555, Rgb565 };

// The drawing device over a 32-bit image (Format_RGB32 unless made from an
// image of another format). It keeps one painter open between drawing calls;
// the painter ends only when the image is read (image_device_qt.h), so long
// runs of small drawing calls stay fast.
//
// A new device starts with a black one-pixel pen, a white solid brush, no
// font (the default one), black text colour on a white background, the
// opaque background mode, the copy operation, the even-odd fill rule, the
// whole image as its clip and the position (0, 0).
class ImageDevice final : public DrawDevice {
public:
    // A new image of that size filled with white. A size below 1 or too big to
    // allocate gives an empty device that draws nothing (IsNull).
    ImageDevice(std::int32_t width, std::int32_t height);
    // A device over pixel memory that the caller owns and keeps in place for
    // the device's life, rows `stride` bytes apart; the pixels are not
    // cleared. The device draws into that memory and never into a copy.
    ImageDevice(std::uint8_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride, PixelLayout layout);
    ~ImageDevice() override;
    ImageDevice(const ImageDevice&) = delete;
    ImageDevice& operator=(const ImageDevice&) = delete;

    bool IsNull() const;
    PixelLayout Layout() const;

    // Moves every later drawing call and the device's clip by (dx, dy)
    // pixels; (0, 0) at the start. Pixel reads are not moved.
    void SetViewportOrigin(std::int32_t dx, std::int32_t dy);
    // Ends the open painter, if any, before the owner of the pixel memory
    // reads or writes it directly.
    void FinishPainting();

    // The colour of the pixel (top byte cleared); 0 outside the image.
    DeviceColour PixelAt(std::int32_t x, std::int32_t y);
    // The whole 32-bit pixel, top byte included (a 16-bit pixel as it is).
    std::uint32_t RawPixelAt(std::int32_t x, std::int32_t y);
    // Every pixel to one colour (copy, ignoring every clip).
    void Fill(DeviceColour colour);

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
    // The line and its end pixel under one look at the clip.
    void DrawLineWithEnd(std::int32_t x, std::int32_t y, DeviceColour endColour) override;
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
    // In the image's own coordinates (not moved by the viewport origin).
    Bitmap ReadPixels(const DeviceRect& rect) override;
    // Onto a 32-bit image, in one pass from the source's pixels to this
    // image's; onto another layout, through a copy.
    void CopyPixelsFrom(ImageDevice& source, const DeviceRect& from, std::int32_t x, std::int32_t y) override;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
