#pragma once

#include <cstdint>
#include <string_view>

#include "platform/regions.h"
#include "platform/toolbox_geometry.h"

namespace platform {

class Bitmap;
class DeviceFont;
class ImageDevice;
using FontHandle = DeviceFont*;

// How a pen, rectangle, ellipse or polygon combines with the pixels under it
// (S = the drawing colour, D = the pixel). Only the colour channels change;
// the top byte of a pixel always keeps what the image format expects.
enum class RasterOp : std::uint8_t {
    Copy,               // S
    SourceAndDest,      // S & D
    NotSourceXorDest,   // ~(S ^ D)
    NotSourceOrDest,    // ~S | D
    NotSource,          // ~S
    NotSourceAndDest,   // ~S & D
    SourceXorDest,      // S ^ D
    SourceOrDest,       // S | D
    Nothing,            // nothing is drawn
    DestMinusSource,    // max(0, D - S) per channel: darkens, pinned at black
};

// How polygons decide their inside.
enum class FillRule : std::uint8_t { Winding, EvenOdd };

// Whether text first fills its cell with the background colour.
enum class BackgroundMode : std::uint8_t { Transparent, Opaque };

// The pen that outlines shapes and draws lines. Width 0 and 1 draw one-pixel
// lines; wider pens are round-capped and centred on the outline.
struct DevicePen {
    bool null = true;          // a null pen draws nothing
    DeviceColour colour = 0;
    std::int32_t width = 1;

    friend bool operator==(const DevicePen&, const DevicePen&) = default;
};

// The brush that fills shapes. A pattern brush repeats its 8x8 bits aligned
// to device pixel (0, 0): a 0 bit paints the device's text colour and a 1 bit
// its background colour, both read when the brush draws, so a brush of all 0
// bits paints solid in the text colour. Pattern brushes always paint both
// colours (the background mode does not apply).
struct DeviceBrush {
    enum class Kind : std::uint8_t { Null, Solid, Patterned };
    Kind kind = Kind::Null;
    DeviceColour colour = 0;   // Solid
    Pattern bits {};           // Patterned

    static DeviceBrush Solid(DeviceColour colour) { return {Kind::Solid, colour, {}}; }
    static DeviceBrush WithPattern(const Pattern& bits) { return {Kind::Patterned, 0, bits}; }

    friend bool operator==(const DeviceBrush&, const DeviceBrush&) = default;
};

// Text metrics of a font, in pixels.
struct FontMetricsInfo {
    std::int16_t ascent = 0;
    std::int16_t descent = 0;
    std::int16_t widest = 0;    // the widest character
    std::int16_t leading = 0;   // extra space between lines

    friend bool operator==(const FontMetricsInfo&, const FontMetricsInfo&) = default;
};

// A drawing target (a window's backing image, a graphics world, later a
// printer page) with the drawing state selected into it. All coordinates are
// device coordinates.
//
// Clipping: every drawing call reaches only pixels inside the device's own
// clip, intersected with the current port's clip region and visible region
// (moved from local to device coordinates by that port's origin).
//
// Pixel rules (aliased drawing):
//  - DrawLine draws from the current position to the point, leaving out the
//    end pixel, and moves the current position there.
//  - DrawRectangle and DrawEllipse with a pen cover [left, right-1] x [top, bottom-1];
//    with the null pen, the fill covers one pixel less on the right and bottom.
//  - FillRectangle and InvertRectangle cover [left, right) x [top, bottom).
// The raster operation applies to lines, rectangles, ellipses and polygons;
// PutPixel, FillRectangle, text and images always copy.
class DrawDevice {
public:
    virtual ~DrawDevice() = default;

    // The whole target, (0, 0, width, height).
    virtual DeviceRect Bounds() const = 0;

    // Selected state. Each setter answers the value it replaced.
    virtual DevicePen SelectPen(const DevicePen& pen) = 0;
    virtual DevicePen Pen() const = 0;
    virtual DeviceBrush SelectBrush(const DeviceBrush& brush) = 0;
    virtual DeviceBrush Brush() const = 0;
    virtual FontHandle SelectFont(FontHandle font) = 0;   // null: the default font
    virtual FontHandle Font() const = 0;
    virtual DeviceColour SetTextColour(DeviceColour colour) = 0;
    virtual DeviceColour TextColour() const = 0;
    virtual DeviceColour SetBackgroundColour(DeviceColour colour) = 0;
    virtual DeviceColour BackgroundColour() const = 0;
    virtual BackgroundMode SetBackgroundMode(BackgroundMode mode) = 0;
    virtual BackgroundMode GetBackgroundMode() const = 0;
    virtual RasterOp SetRasterOp(RasterOp op) = 0;
    virtual RasterOp GetRasterOp() const = 0;
    virtual FillRule SetFillRule(FillRule rule) = 0;
    virtual FillRule GetFillRule() const = 0;

    // The device's own clip; it starts as the whole target. A null region
    // resets it to the whole target; otherwise the region is copied.
    virtual void SetClip(RegionHandle deviceRegion) = 0;
    virtual void ClipToRect(const DeviceRect& rect) = 0;
    virtual void CopyClip(RegionHandle to) const = 0;

    // Saves the whole selected state (pen, brush, font, colours, modes, clip,
    // current position) and answers its level (1 for the first save).
    // RestoreState takes a level (that save; later saves are dropped) or a
    // negative count back from the newest (-1: the newest). False, changing
    // nothing, for a level that is not saved.
    virtual int SaveState() = 0;
    virtual bool RestoreState(int level) = 0;

    // Lines.
    virtual void SetPosition(std::int32_t x, std::int32_t y) = 0;
    virtual DevicePoint Position() const = 0;
    virtual void DrawLine(std::int32_t x, std::int32_t y) = 0;
    virtual void PutPixel(std::int32_t x, std::int32_t y, DeviceColour colour) = 0;
    // DrawLine to the point and then, under the copy operation, PutPixel of
    // its end pixel in the colour: a line with both its ends, in one call.
    virtual void DrawLineWithEnd(std::int32_t x, std::int32_t y, DeviceColour endColour)
    {
        DrawLine(x, y);
        if (GetRasterOp() == RasterOp::Copy) {
            PutPixel(x, y, endColour);
        }
    }

    // Shapes: outlined with the pen, filled with the brush.
    virtual void DrawRectangle(const DeviceRect& rect) = 0;
    virtual void DrawEllipse(const DeviceRect& rect) = 0;
    virtual void DrawPolygon(const DevicePoint* points, std::int32_t count) = 0;
    // Fills a device region with the brush under the raster operation; no outline.
    virtual void PaintRegionArea(RegionHandle deviceRegion) = 0;

    virtual void FillRectangle(const DeviceRect& rect, const DeviceBrush& brush) = 0;
    virtual void InvertRectangle(const DeviceRect& rect) = 0;   // inverts the colour channels

    // Text in the selected font and the text colour, antialiased, from
    // Windows-1252 bytes (Greek letters for the "Symbol" font). (x, y) is the
    // top-left of the text cell: the baseline lies at y + ascent. With the
    // opaque background mode the cell is first filled with the background
    // colour.
    virtual void DrawTextAt(std::int32_t x, std::int32_t y, std::string_view bytes) = 0;
    // Measured through the text-measure seam with the selected font.
    virtual std::int32_t MeasureText(std::string_view bytes) const = 0;
    virtual FontMetricsInfo MeasureFont() const = 0;

    // Images: scaled smoothly into rect, blending by alpha; copied unscaled
    // with its top-left at (x, y).
    virtual void DrawImageScaled(const Bitmap& image, const DeviceRect& rect) = 0;
    virtual void CopyImage(const Bitmap& image, std::int32_t x, std::int32_t y) = 0;

    // Moves the pixels inside rect by (dx, dy); pixels moved out of rect are
    // dropped. uncovered (when not null) receives the part of rect that no
    // moved pixel covers.
    virtual void ScrollPixels(const DeviceRect& rect, std::int32_t dx, std::int32_t dy, RegionHandle uncovered) = 0;

    // A copy of the pixels inside rect, opaque; parts outside the target are
    // white. Devices that cannot be read give an empty bitmap. CopyImage puts
    // such a copy back.
    virtual Bitmap ReadPixels(const DeviceRect& rect) = 0;

    // Puts the pixels of `source` inside `from` (the source's own
    // coordinates) with their top-left at (x, y), exactly as
    // CopyImage(source.ReadPixels(from), x, y) does. Devices that can read
    // the source's pixels in place override it to skip the copy between.
    virtual void CopyPixelsFrom(ImageDevice& source, const DeviceRect& from, std::int32_t x, std::int32_t y);
};

} // namespace platform
