#include "platform/image_device.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygon>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/qt/bitmap_qt.h"
#include "platform/qt/drawing_internal.h"
#include "platform/qt/fonts_qt.h"
#include "platform/qt/image_device_qt.h"
#include "platform/qt/pixel_rows.h"
#include "platform/qt/polygon_spans.h"
#include "platform/saved_device_states.h"
#include "platform/text_measure.h"

namespace platform {

namespace {

// A device colour as the colour channels of a 32-bit pixel.
std::uint32_t PixelChannels(DeviceColour colour)
{
    return (static_cast<std::uint32_t>(RedOf(colour)) << 16) | (static_cast<std::uint32_t>(GreenOf(colour)) << 8) | BlueOf(colour);
}

DeviceColour ColourOfPixel(std::uint32_t pixel)
{
    return MakeDeviceColour(static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8), static_cast<std::uint8_t>(pixel));
}

// Whether pixels lie in a clip region: plain comparisons when the region is
// one rectangle, as it nearly always is, so that lines test each pixel
// cheaply.
class PixelClip {
public:
    // single and bounds as the region's own, known beforehand.
    PixelClip(const QRegion& region, bool single, const QRect& bounds) : region_(region), single_(single), bounds_(bounds) {}
    bool Contains(int x, int y) const
    {
        if (single_) {
            return x >= bounds_.left() && x <= bounds_.right() && y >= bounds_.top() && y <= bounds_.bottom();
        }
        return region_.contains(QPoint(x, y));
    }
    // Whether every pixel of the box from (left, top) to (right, bottom),
    // both included, lies in the clip.
    bool ContainsBox(int left, int top, int right, int bottom) const
    {
        return single_ && left >= bounds_.left() && right <= bounds_.right() && top >= bounds_.top() &&
               bottom <= bounds_.bottom();
    }

private:
    const QRegion& region_;
    bool single_;
    QRect bounds_;
};

// One step of a one-pixel line with the error term and the lengths dx and
// dy: across() moves along x and down() along y, each when the error term
// says so.
template <typename Across, typename Down>
[[gnu::always_inline]] inline void StepLine(int& error, int dx, int dy, Across across, Down down)
{
    const int twice = 2 * error;
    if (twice > -dy) {
        error -= dy;
        across();
    }
    if (twice < dx) {
        error += dx;
        down();
    }
}

// The pixels of a one-pixel line from its start towards its end, the end
// pixel left out: a step moves along the longer axis, and along the other
// whenever the error term says so.
class LineWalk {
public:
    LineWalk(int x0, int y0, int x1, int y1)
        : x_(x0), y_(y0), endX_(x1), endY_(y1), dx_(std::abs(x1 - x0)), dy_(std::abs(y1 - y0)),
          stepX_(x0 < x1 ? 1 : -1), stepY_(y0 < y1 ? 1 : -1), error_(dx_ - dy_)
    {
    }
    bool Done() const { return x_ == endX_ && y_ == endY_; }
    int X() const { return x_; }
    int Y() const { return y_; }
    void Step()
    {
        StepLine(error_, dx_, dy_, [this] { x_ += stepX_; }, [this] { y_ += stepY_; });
    }

private:
    int x_;
    int y_;
    int endX_;
    int endY_;
    int dx_;
    int dy_;
    int stepX_;
    int stepY_;
    int error_;
};

// Sets the colour channels of the 32-bit pixel at `pixel` as three byte
// stores, leaving its top byte in memory untouched: nothing is read, so a
// pixel whose memory is not in the cache costs no wait for it.
void StoreChannels(std::uint8_t* pixel, std::uint32_t channels)
{
    static_assert(std::endian::native == std::endian::little, "channels are the first three bytes of a pixel");
    const auto low = static_cast<std::uint16_t>(channels);
    std::memcpy(pixel, &low, sizeof low);
    pixel[2] = static_cast<std::uint8_t>(channels >> 16);
}

// Each colour channel of the destination less the source's, pinned at 0.
std::uint32_t SubtractChannels(std::uint32_t dest, std::uint32_t source)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t d = (dest >> shift) & 0xFFu;
        const std::uint32_t s = (source >> shift) & 0xFFu;
        result |= (d > s ? d - s : 0u) << shift;
    }
    return result;
}

// Combines source channels with a pixel; the pixel's top byte stays.
std::uint32_t Combine(RasterOp op, std::uint32_t source, std::uint32_t pixel)
{
    const std::uint32_t d = pixel & 0x00FFFFFFu;
    std::uint32_t result = d;
    switch (op) {
    case RasterOp::Copy: result = source; break;
    case RasterOp::SourceAndDest: result = source & d; break;
    case RasterOp::NotSourceXorDest: result = ~(source ^ d); break;
    case RasterOp::NotSourceOrDest: result = ~source | d; break;
    case RasterOp::NotSource: result = ~source; break;
    case RasterOp::NotSourceAndDest: result = ~source & d; break;
    case RasterOp::SourceXorDest: result = source ^ d; break;
    case RasterOp::SourceOrDest: result = source | d; break;
    case RasterOp::Nothing: break;
    case RasterOp::DestMinusSource: result = SubtractChannels(d, source); break;
    }
    return (pixel & 0xFF000000u) | (result & 0x00FFFFFFu);
}

// A 16-bit pixel as the colour channels of a 32-bit one (each channel's
// bits repeated into the low bits), and back (each channel truncated).
std::uint32_t ExpandPixel16(std::uint32_t pixel, PixelLayout layout)
{
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    if (layout == PixelLayout::Rgb565) {
        red = (pixel >> 11) & 0x1Fu;
        green = (pixel >> 5) & 0x3Fu;
        green = (green << 2) | (green >> 4);
    } else {
        red = (pixel >> 10) & 0x1Fu;
        green = (pixel >> 5) & 0x1Fu;
        green = (green << 3) | (green >> 2);
    }
    std::uint32_t blue = pixel & 0x1Fu;
    red = (red << 3) | (red >> 2);
    blue = (blue << 3) | (blue >> 2);
    return (red << 16) | (green << 8) | blue;
}

std::uint16_t PackPixel16(std::uint32_t channels, PixelLayout layout)
{
    const std::uint32_t red = (channels >> 19) & 0x1Fu;
    const std::uint32_t blue = (channels >> 3) & 0x1Fu;
    if (layout == PixelLayout::Rgb565) {
        return static_cast<std::uint16_t>((red << 11) | (((channels >> 10) & 0x3Fu) << 5) | blue);
    }
    return static_cast<std::uint16_t>((red << 10) | (((channels >> 11) & 0x1Fu) << 5) | blue);
}

QImage::Format QtFormatOf(PixelLayout layout)
{
    switch (layout) {
    case PixelLayout::Rgb555: return QImage::Format_RGB555;
    case PixelLayout::Rgb565: return QImage::Format_RGB16;
    case PixelLayout::Rgb32: break;
    }
    return QImage::Format_RGB32;
}

QRegion EllipseArea(int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0) {
        return {};
    }
    return QRegion(QRect(left, top, width, height), QRegion::Ellipse);
}

// The pixels a pen of `width` (above 1) covers along a path, round-capped.
QRegion StrokeArea(const QPainterPath& path, int width, bool closed)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(closed ? Qt::MiterJoin : Qt::RoundJoin);
    const QPainterPath outline = stroker.createStroke(path).simplified();
    QRegion area;
    for (const QPolygonF& polygon : outline.toFillPolygons()) {
        area += QRegion(polygon.toPolygon(), Qt::WindingFill);
    }
    return area;
}

} // namespace

struct ImageDevice::Impl {
    QImage image;
    QPainter painter;
    uchar* bits = nullptr;
    qsizetype stride = 0;
    PixelLayout layout = PixelLayout::Rgb32;
    uchar* ownerPixels = nullptr;   // pixel memory the device's owner keeps in place
    QPoint origin;                  // the viewport origin
    QRegion movedClip;              // the composed clip moved by a non-zero origin
    std::uint64_t movedClipSerial = 0;
    DeviceState state;
    SavedDeviceStates<DeviceState> saved;

    ComposedClip composedClip;
    // The outline of the polygon being drawn and its scan conversion, kept
    // between polygons so that filling one allocates nothing.
    std::vector<QPoint> polygonChain;
    PolygonSpans polygonSpans;
    std::uint64_t painterClipSerial = 0;   // the composed clip the painter holds
    // CurrentPixelClip's summary of the composed clip of pixelClipSerial.
    std::uint64_t pixelClipSerial = 0;
    bool pixelClipSingle = false;
    QRect pixelClipBounds;
    // The text font and colour the painter holds, set only by drawing text,
    // so that a run of labels in one font and colour sets them once: the
    // painter resolves a font anew each time it is given one.
    bool painterHasText = false;
    QFont painterFont;
    QColor painterTextColour;

    explicit Impl(QImage target) : image(std::move(target)) {}

    QRect Whole() const { return image.rect(); }

    void EndPainting()
    {
        if (painter.isActive()) {
            painter.end();
        }
        bits = nullptr;
    }

    void Prepare()
    {
        if (bits == nullptr) {
            // Memory of the owner is used in place: the device never takes a
            // copy of it, whoever shares the image.
            bits = ownerPixels != nullptr ? ownerPixels : image.bits();
            stride = image.bytesPerLine();
        }
    }

    bool Deep() const { return layout == PixelLayout::Rgb32; }
    QRect Moved(const QRect& rect) const { return rect.translated(origin); }
    DeviceRect Moved(const DeviceRect& rect) const
    {
        return {rect.left + origin.x(), rect.top + origin.y(), rect.right + origin.x(), rect.bottom + origin.y()};
    }

    QPainter& Painter()
    {
        Prepare();
        if (!painter.isActive()) {
            painter.begin(&image);
            painterClipSerial = 0;
            painterHasText = false;
        }
        return painter;
    }

    // In the image's coordinates: the caller's clip moved by the origin.
    const QRegion& Clip()
    {
        if (origin.isNull()) {
            return composedClip.Of(state, Whole());
        }
        const QRegion& composed = composedClip.Of(state, Whole().translated(-origin));
        if (movedClipSerial != composedClip.Serial()) {
            movedClip = composed.translated(origin);
            movedClipSerial = composedClip.Serial();
        }
        return movedClip;
    }

    QPainter& ClippedPainter()
    {
        const QRegion& clip = Clip();
        QPainter& p = Painter();
        if (painterClipSerial != composedClip.Serial()) {
            p.setClipRegion(clip);
            painterClipSerial = composedClip.Serial();
        }
        return p;
    }

    // Clip() as a PixelClip. Whether the clip is one rectangle, and its
    // bounds, are kept until the clip changes: lines and pixels come in long
    // runs of small calls under one clip.
    PixelClip CurrentPixelClip()
    {
        const QRegion& clip = Clip();
        if (pixelClipSerial != composedClip.Serial()) {
            pixelClipSingle = clip.rectCount() == 1;
            pixelClipBounds = clip.boundingRect();
            pixelClipSerial = composedClip.Serial();
        }
        return PixelClip(clip, pixelClipSingle, pixelClipBounds);
    }

    std::uint32_t* Row(int y) { return reinterpret_cast<std::uint32_t*>(bits + stride * y); }
    std::uint16_t* Row16(int y) { return reinterpret_cast<std::uint16_t*>(bits + stride * y); }

    // One pixel of a shallow image through the raster operation.
    void Combine16(std::uint16_t& pixel, RasterOp op, std::uint32_t source)
    {
        pixel = PackPixel16(Combine(op, source, ExpandPixel16(pixel, layout)), layout);
    }

    // The pixel's colour channels (a 32-bit pixel whole, top byte included).
    std::uint32_t Load(int x, int y)
    {
        return Deep() ? Row(y)[x] : ExpandPixel16(Row16(y)[x], layout);
    }

    // One pixel through the raster operation, when inside the clip.
    void Plot(int x, int y, std::uint32_t source, RasterOp op)
    {
        Prepare();
        if (CurrentPixelClip().Contains(x, y)) {
            PlotPrepared(x, y, source, op);
        }
    }

    // One pixel through the raster operation, the pixels prepared and the
    // clip tested.
    void PlotPrepared(int x, int y, std::uint32_t source, RasterOp op)
    {
        if (Deep() && op == RasterOp::Copy) {
            StoreChannels(bits + stride * y + 4 * static_cast<qsizetype>(x), source);
        } else if (Deep()) {
            std::uint32_t& pixel = Row(y)[x];
            pixel = Combine(op, source, pixel);
        } else {
            Combine16(Row16(y)[x], op, source);
        }
    }

    // Fills a rectangle (already clipped) with a brush under an operation.
    void FillArea(const QRect& r, const DeviceBrush& brush, RasterOp op)
    {
        if (brush.kind == DeviceBrush::Kind::Null || op == RasterOp::Nothing || r.isEmpty()) {
            return;
        }
        const std::uint32_t solid = PixelChannels(brush.kind == DeviceBrush::Kind::Solid ? brush.colour : state.textColour);
        const std::uint32_t back = PixelChannels(state.backgroundColour);
        if (!Deep()) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                std::uint16_t* row = Row16(y);
                const std::uint8_t bitsRow = brush.bits[static_cast<std::size_t>(y & 7)];
                for (int x = r.left(); x <= r.right(); ++x) {
                    const bool one = brush.kind == DeviceBrush::Kind::Patterned && ((bitsRow >> (7 - (x & 7))) & 1) != 0;
                    Combine16(row[x], op, one ? back : solid);
                }
            }
            return;
        }
        // Rows are independent: a large area is filled in bands on the
        // drawing pool.
        ForRowBands(r.top(), r.bottom(), r.width(), [&](int first, int last) {
            for (int y = first; y <= last; ++y) {
                FillRow(y, r.left(), r.right(), brush, op, solid, back);
            }
        });
    }

    // One row of FillArea in a 32-bit image, columns left to right.
    void FillRow(int y, int left, int right, const DeviceBrush& brush, RasterOp op, std::uint32_t solid,
                 std::uint32_t back)
    {
        std::uint32_t* row = Row(y);
        const std::uint8_t bitsRow = brush.kind == DeviceBrush::Kind::Solid ? 0 : brush.bits[static_cast<std::size_t>(y & 7)];
        if (op == RasterOp::Copy && (bitsRow == 0 || bitsRow == 0xFF)) {
            // A row of one colour copied, the common fill: the operation and
            // the pattern are taken out of the loop.
            FillRowChannels(row + left, right - left + 1, bitsRow == 0 ? solid : back);
            return;
        }
        for (int x = left; x <= right; ++x) {
            const bool one = ((bitsRow >> (7 - (x & 7))) & 1) != 0;
            row[x] = Combine(op, one ? back : solid, row[x]);
        }
    }

    // The pixels of a region.
    static std::int64_t RegionPixels(const QRegion& area)
    {
        std::int64_t pixels = 0;
        for (const QRect& r : area) {
            pixels += static_cast<std::int64_t>(r.width()) * r.height();
        }
        return pixels;
    }

    void FillRegion(const QRegion& area, const DeviceBrush& brush, RasterOp op)
    {
        if (brush.kind == DeviceBrush::Kind::Null || op == RasterOp::Nothing || area.isEmpty()) {
            return;
        }
        Prepare();
        const QRegion& clip = Clip();
        if (clip.rectCount() == 1) {
            // One clip rectangle: each of the area's rectangles is cut to it,
            // which fills the same pixels as the regions' intersection
            // without building it.
            const QRect bounds = clip.boundingRect();
            const QRect extent = area.boundingRect().intersected(bounds);
            if (extent.isEmpty()) {
                return;
            }
            // A region of many thin rectangles (the sky outside a round
            // field has two a row) is filled in bands of rows on the
            // drawing pool as one area, each band taking the rectangles it
            // crosses: the rectangles are sorted by rows.
            const int rowPixels = static_cast<int>(RegionPixels(area) / extent.height());
            ForRowBands(extent.top(), extent.bottom(), rowPixels, [&](int first, int last) {
                const QRect rows(bounds.left(), first, bounds.width(), last - first + 1);
                auto r = std::lower_bound(area.begin(), area.end(), first,
                                          [](const QRect& rect, int row) { return rect.bottom() < row; });
                for (; r != area.end() && r->top() <= last; ++r) {
                    FillArea(r->intersected(rows), brush, op);
                }
            });
            return;
        }
        const QRegion clipped = area.intersected(clip);
        for (const QRect& r : clipped) {
            FillArea(r, brush, op);
        }
    }

    // Fills runs of pixels (already clipped, in rows from the top down, none
    // overlapping) with a brush under an operation: the pixels FillRegion
    // fills for the region the runs make up.
    void FillSpans(const std::vector<PixelSpan>& spans, const DeviceBrush& brush, RasterOp op)
    {
        if (brush.kind == DeviceBrush::Kind::Null || op == RasterOp::Nothing || spans.empty()) {
            return;
        }
        Prepare();
        if (!Deep()) {
            for (const PixelSpan& span : spans) {
                FillArea(QRect(QPoint(span.left, span.y), QPoint(span.right, span.y)), brush, op);
            }
            return;
        }
        const std::uint32_t solid = PixelChannels(brush.kind == DeviceBrush::Kind::Solid ? brush.colour : state.textColour);
        const std::uint32_t back = PixelChannels(state.backgroundColour);
        std::int64_t pixels = 0;
        for (const PixelSpan& span : spans) {
            pixels += span.right - span.left + 1;
        }
        const int top = spans.front().y;
        const int bottom = spans.back().y;
        const auto rowPixels = static_cast<int>(pixels / (bottom - top + 1));
        // As FillArea, a large fill is split into bands of rows on the
        // drawing pool.
        ForRowBands(top, bottom, rowPixels, [&](int first, int last) {
            auto span = std::lower_bound(spans.begin(), spans.end(), first,
                                         [](const PixelSpan& s, int row) { return s.y < row; });
            for (; span != spans.end() && span->y <= last; ++span) {
                FillRow(span->y, span->left, span->right, brush, op, solid, back);
            }
        });
    }

    void FillRect(const QRect& rect, const DeviceBrush& brush, RasterOp op)
    {
        if (brush.kind == DeviceBrush::Kind::Null || op == RasterOp::Nothing || rect.isEmpty()) {
            return;
        }
        Prepare();
        const QRegion& clip = Clip();
        if (clip.rectCount() == 1) {
            FillArea(rect.intersected(clip.boundingRect()), brush, op);
        } else {
            for (const QRect& r : clip) {
                FillArea(rect.intersected(r), brush, op);
            }
        }
    }

    DeviceBrush PenBrush() const { return DeviceBrush::Solid(state.pen.colour); }
    bool PenDraws() const { return !state.pen.null && state.rasterOp != RasterOp::Nothing; }
    int PenWidth() const { return std::max(1, state.pen.width); }

    // A one-pixel line leaving out its end pixel. A line copied into a
    // 32-bit image and lying wholly inside a one-rectangle clip, as grid
    // lines nearly always are, writes its pixels without testing each one.
    void ThinLine(int x0, int y0, int x1, int y1)
    {
        Prepare();
        const PixelClip clip = CurrentPixelClip();
        const std::uint32_t source = PixelChannels(state.pen.colour);
        const RasterOp op = state.rasterOp;
        if (Deep() && op == RasterOp::Copy &&
            clip.ContainsBox(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1))) {
            CopyThinLine(x0, y0, x1, y1, source);
            return;
        }
        for (LineWalk walk(x0, y0, x1, y1); !walk.Done(); walk.Step()) {
            if (clip.Contains(walk.X(), walk.Y())) {
                PlotPrepared(walk.X(), walk.Y(), source, op);
            }
        }
    }

    // The pixels of LineWalk from (x0, y0) to (x1, y1) in a 32-bit image, all
    // inside it, set to the channels: the walk takes max(dx, dy) steps and
    // moves a pixel address instead of coordinates. No pixel is read
    // (StoreChannels): a line crosses a new cache line at nearly every
    // pixel, and reading each would wait for memory.
    void CopyThinLine(int x0, int y0, int x1, int y1, std::uint32_t channels)
    {
        const int dx = std::abs(x1 - x0);
        const int dy = std::abs(y1 - y0);
        const std::ptrdiff_t stepX = x0 < x1 ? 4 : -4;
        const std::ptrdiff_t stepY = y0 < y1 ? stride : -stride;
        uchar* pixel = bits + stride * y0 + 4 * static_cast<qsizetype>(x0);
        int error = dx - dy;
        for (int steps = std::max(dx, dy); steps > 0; --steps) {
            StoreChannels(pixel, channels);
            StepLine(error, dx, dy, [&] { pixel += stepX; }, [&] { pixel += stepY; });
        }
    }

    // Line, then the end pixel set to the channels when the operation is
    // copy, as PutPixel sets it. A one-pixel copied line in a 32-bit image
    // whose box lies inside a one-rectangle clip writes both without a
    // second look at the clip.
    void LineWithEnd(int x0, int y0, int x1, int y1, std::uint32_t endChannels)
    {
        if (PenDraws() && PenWidth() <= 1 && state.rasterOp == RasterOp::Copy && Deep()) {
            Prepare();
            if (CurrentPixelClip().ContainsBox(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                                               std::max(y0, y1))) {
                CopyThinLine(x0, y0, x1, y1, PixelChannels(state.pen.colour));
                StoreChannels(bits + stride * y1 + 4 * static_cast<qsizetype>(x1), endChannels);
                return;
            }
        }
        Line(x0, y0, x1, y1);
        if (state.rasterOp == RasterOp::Copy && Whole().contains(x1, y1)) {
            Plot(x1, y1, endChannels, RasterOp::Copy);
        }
    }

    void Line(int x0, int y0, int x1, int y1)
    {
        if (!PenDraws()) {
            return;
        }
        if (PenWidth() <= 1) {
            ThinLine(x0, y0, x1, y1);
            return;
        }
        QPainterPath path(QPointF(x0 + 0.5, y0 + 0.5));
        path.lineTo(x1 + 0.5, y1 + 0.5);
        FillRegion(StrokeArea(path, PenWidth(), false), PenBrush(), state.rasterOp);
    }

    // The outline of a closed chain of points.
    void Outline(const std::vector<QPoint>& points)
    {
        if (PenWidth() <= 1) {
            for (std::size_t i = 0; i < points.size(); ++i) {
                const QPoint& from = points[i];
                const QPoint& to = points[(i + 1) % points.size()];
                if (from == to && points.size() > 1) {
                    continue;
                }
                if (from == to) {
                    Plot(from.x(), from.y(), PixelChannels(state.pen.colour), state.rasterOp);
                } else {
                    ThinLine(from.x(), from.y(), to.x(), to.y());
                }
            }
            return;
        }
        QPainterPath path;
        path.moveTo(points.front().x() + 0.5, points.front().y() + 0.5);
        for (std::size_t i = 1; i < points.size(); ++i) {
            path.lineTo(points[i].x() + 0.5, points[i].y() + 0.5);
        }
        path.closeSubpath();
        FillRegion(StrokeArea(path, PenWidth(), true), PenBrush(), state.rasterOp);
    }
};

ImageDevice::ImageDevice(std::int32_t width, std::int32_t height)
{
    QImage image;
    if (width > 0 && height > 0 && static_cast<std::int64_t>(width) * height <= (std::int64_t {1} << 28)) {
        image = QImage(width, height, QImage::Format_RGB32);
        if (!image.isNull()) {
            image.fill(Qt::white);
        }
    }
    impl_ = std::make_unique<Impl>(std::move(image));
}

ImageDevice::~ImageDevice()
{
    impl_->EndPainting();
}

ImageDevice::ImageDevice(std::uint8_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
                         PixelLayout layout)
{
    QImage image;
    if (pixels != nullptr && width > 0 && height > 0) {
        image = QImage(pixels, width, height, stride, QtFormatOf(layout));
    }
    impl_ = std::make_unique<Impl>(std::move(image));
    impl_->layout = layout;
    impl_->ownerPixels = impl_->image.isNull() ? nullptr : pixels;
}

QImage& ImageOf(ImageDevice& device)
{
    device.impl().EndPainting();
    return device.impl().image;
}

bool ImageDevice::IsNull() const
{
    return impl_->image.isNull();
}

PixelLayout ImageDevice::Layout() const
{
    return impl_->layout;
}

void ImageDevice::SetViewportOrigin(std::int32_t dx, std::int32_t dy)
{
    impl_->origin = QPoint(dx, dy);
}

void ImageDevice::FinishPainting()
{
    impl_->EndPainting();
}

Bitmap ImageDevice::ReadPixels(const DeviceRect& rect)
{
    const QRect area = ToQRect(rect);
    if (IsNull() || area.isEmpty()) {
        return {};
    }
    impl_->EndPainting();
    // Opaque pixels in the bitmap's own format, so that making the bitmap
    // does not convert them again; white only where the area leaves the
    // image.
    QImage copy(area.size(), QImage::Format_ARGB32_Premultiplied);
    const QRect inside = area.intersected(impl_->Whole());
    if (inside != area) {
        copy.fill(Qt::white);
    }
    impl_->Prepare();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto* to = reinterpret_cast<std::uint32_t*>(copy.scanLine(y - area.top()));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            to[x - area.left()] = 0xFF000000u | impl_->Load(x, y);
        }
    }
    return BitmapFromQtImage(copy);
}

void ImageDevice::CopyPixelsFrom(ImageDevice& source, const DeviceRect& from, std::int32_t x, std::int32_t y)
{
    const QRect area = ToQRect(from);
    if (IsNull() || source.IsNull() || area.isEmpty()) {
        return;
    }
    if (!impl_->Deep() || &source == this) {
        CopyImage(source.ReadPixels(from), x, y);
        return;
    }
    // What the copy would hold, opaque and white where `from` leaves the
    // source, goes straight into the pixels under the clip.
    Impl& s = source.impl();
    s.EndPainting();
    s.Prepare();
    Impl& d = *impl_;
    d.Prepare();
    const QPoint shift = QPoint(x, y) + d.origin - area.topLeft();
    const QRect target = area.translated(shift).intersected(d.Whole());
    const QRect inside = s.Whole().translated(shift);
    constexpr std::uint32_t kOpaque = 0xFF000000u;
    constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
    for (const QRect& clipRect : d.Clip()) {
        const QRect part = clipRect.intersected(target);
        if (part.isEmpty()) {
            continue;
        }
        const QRect copied = part.intersected(inside);
        // Rows are independent: a large copy, as of a whole frame to its
        // window, runs in bands on the drawing pool.
        ForRowBands(part.top(), part.bottom(), part.width(), [&](int first, int last) {
            for (int row = first; row <= last; ++row) {
                std::uint32_t* to = d.Row(row);
                if (copied.isEmpty() || row < copied.top() || row > copied.bottom()) {
                    std::fill(to + part.left(), to + part.right() + 1, kOpaqueWhite);
                    continue;
                }
                std::fill(to + part.left(), to + copied.left(), kOpaqueWhite);
                std::fill(to + copied.right() + 1, to + part.right() + 1, kOpaqueWhite);
                const int sourceRow = row - shift.y();
                if (s.Deep()) {
                    CopyRowOpaque(to + copied.left(), s.Row(sourceRow) + (copied.left() - shift.x()), copied.width());
                } else {
                    for (int column = copied.left(); column <= copied.right(); ++column) {
                        to[column] = kOpaque | s.Load(column - shift.x(), sourceRow);
                    }
                }
            }
        });
    }
}

DeviceColour ImageDevice::PixelAt(std::int32_t x, std::int32_t y)
{
    const std::uint32_t raw = RawPixelAt(x, y);
    return ColourOfPixel(impl_->Deep() ? raw : ExpandPixel16(raw, impl_->layout));
}

std::uint32_t ImageDevice::RawPixelAt(std::int32_t x, std::int32_t y)
{
    if (!impl_->Whole().contains(x, y)) {
        return 0;
    }
    impl_->Prepare();
    return impl_->Deep() ? impl_->Row(y)[x] : impl_->Row16(y)[x];
}

void ImageDevice::Fill(DeviceColour colour)
{
    if (IsNull()) {
        return;
    }
    impl_->Prepare();
    const QRect whole = impl_->Whole();
    impl_->FillArea(whole, DeviceBrush::Solid(colour), RasterOp::Copy);
}

DeviceRect ImageDevice::Bounds() const
{
    return {0, 0, impl_->image.width(), impl_->image.height()};
}

DevicePen ImageDevice::SelectPen(const DevicePen& pen)
{
    return std::exchange(impl_->state.pen, pen);
}

DevicePen ImageDevice::Pen() const
{
    return impl_->state.pen;
}

DeviceBrush ImageDevice::SelectBrush(const DeviceBrush& brush)
{
    return std::exchange(impl_->state.brush, brush);
}

DeviceBrush ImageDevice::Brush() const
{
    return impl_->state.brush;
}

FontHandle ImageDevice::SelectFont(FontHandle font)
{
    return std::exchange(impl_->state.font, font);
}

FontHandle ImageDevice::Font() const
{
    return impl_->state.font;
}

DeviceColour ImageDevice::SetTextColour(DeviceColour colour)
{
    return std::exchange(impl_->state.textColour, colour & 0xFFFFFFu);
}

DeviceColour ImageDevice::TextColour() const
{
    return impl_->state.textColour;
}

DeviceColour ImageDevice::SetBackgroundColour(DeviceColour colour)
{
    return std::exchange(impl_->state.backgroundColour, colour & 0xFFFFFFu);
}

DeviceColour ImageDevice::BackgroundColour() const
{
    return impl_->state.backgroundColour;
}

BackgroundMode ImageDevice::SetBackgroundMode(BackgroundMode mode)
{
    return std::exchange(impl_->state.backgroundMode, mode);
}

BackgroundMode ImageDevice::GetBackgroundMode() const
{
    return impl_->state.backgroundMode;
}

RasterOp ImageDevice::SetRasterOp(RasterOp op)
{
    return std::exchange(impl_->state.rasterOp, op);
}

RasterOp ImageDevice::GetRasterOp() const
{
    return impl_->state.rasterOp;
}

FillRule ImageDevice::SetFillRule(FillRule rule)
{
    return std::exchange(impl_->state.fillRule, rule);
}

FillRule ImageDevice::GetFillRule() const
{
    return impl_->state.fillRule;
}

void ImageDevice::SetClip(RegionHandle deviceRegion)
{
    impl_->state.clipWhole = deviceRegion == nullptr;
    impl_->state.clip = deviceRegion != nullptr ? deviceRegion->area : QRegion();
    impl_->state.clipSerial = NextRegionSerial();
}

void ImageDevice::ClipToRect(const DeviceRect& rect)
{
    impl_->state.clipWhole = false;
    impl_->state.clip = QRegion(ToQRect(rect));
    impl_->state.clipSerial = NextRegionSerial();
}

void ImageDevice::CopyClip(RegionHandle to) const
{
    to->area = impl_->state.clipWhole ? QRegion(impl_->Whole()) : impl_->state.clip;
    to->serial = NextRegionSerial();
}

int ImageDevice::SaveState()
{
    return impl_->saved.Save(impl_->state);
}

bool ImageDevice::RestoreState(int level)
{
    return impl_->saved.Restore(level, impl_->state);
}

void ImageDevice::SetPosition(std::int32_t x, std::int32_t y)
{
    impl_->state.position = {x, y};
}

DevicePoint ImageDevice::Position() const
{
    return impl_->state.position;
}

void ImageDevice::DrawLine(std::int32_t x, std::int32_t y)
{
    const DevicePoint from = impl_->state.position;
    impl_->state.position = {x, y};
    if (!IsNull()) {
        const QPoint o = impl_->origin;
        impl_->Line(from.x + o.x(), from.y + o.y(), x + o.x(), y + o.y());
    }
}

void ImageDevice::DrawLineWithEnd(std::int32_t x, std::int32_t y, DeviceColour endColour)
{
    // The start is read a coordinate at a time: SetPosition has most often
    // just stored it so, and one load of both would wait until those stores
    // reach the cache instead of taking their values straight from them.
    const std::int32_t fromX = impl_->state.position.x;
    const std::int32_t fromY = impl_->state.position.y;
    impl_->state.position = {x, y};
    if (!IsNull()) {
        const QPoint o = impl_->origin;
        impl_->LineWithEnd(fromX + o.x(), fromY + o.y(), x + o.x(), y + o.y(), PixelChannels(endColour));
    }
}

void ImageDevice::PutPixel(std::int32_t givenX, std::int32_t givenY, DeviceColour colour)
{
    const std::int32_t x = givenX + impl_->origin.x();
    const std::int32_t y = givenY + impl_->origin.y();
    if (IsNull() || !impl_->Whole().contains(x, y)) {
        return;
    }
    impl_->Prepare();
    impl_->Plot(x, y, PixelChannels(colour), RasterOp::Copy);
}

void ImageDevice::DrawRectangle(const DeviceRect& given)
{
    const DeviceRect rect = impl_->Moved(given);
    if (IsNull() || rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    Impl& d = *impl_;
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right - 1;   // last column a pen covers
    const int b = rect.bottom - 1;
    if (!d.PenDraws()) {
        d.FillRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)), d.state.brush, d.state.rasterOp);
        return;
    }
    const int w = d.PenWidth();
    const int inset = w / 2 + 1;
    d.FillRect(QRect(QPoint(l + inset, t + inset), QPoint(r - inset, b - inset)), d.state.brush, d.state.rasterOp);
    if (w <= 1) {
        const DeviceBrush pen = d.PenBrush();
        d.FillRect(QRect(QPoint(l, t), QPoint(r, t)), pen, d.state.rasterOp);
        if (b > t) {
            d.FillRect(QRect(QPoint(l, b), QPoint(r, b)), pen, d.state.rasterOp);
        }
        if (b - 1 > t) {
            d.FillRect(QRect(QPoint(l, t + 1), QPoint(l, b - 1)), pen, d.state.rasterOp);
            if (r > l) {
                d.FillRect(QRect(QPoint(r, t + 1), QPoint(r, b - 1)), pen, d.state.rasterOp);
            }
        }
        return;
    }
    d.Outline({QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b)});
}

void ImageDevice::DrawEllipse(const DeviceRect& given)
{
    const DeviceRect rect = impl_->Moved(given);
    if (IsNull() || rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    Impl& d = *impl_;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!d.PenDraws()) {
        d.FillRegion(EllipseArea(rect.left, rect.top, width - 1, height - 1), d.state.brush, d.state.rasterOp);
        return;
    }
    const int w = d.PenWidth();
    const int outside = (w - 1) / 2;
    const int inside = w - outside;
    const QRegion outer = EllipseArea(rect.left - outside, rect.top - outside, width + 2 * outside, height + 2 * outside);
    const QRegion inner = EllipseArea(rect.left + inside, rect.top + inside, width - 2 * inside, height - 2 * inside);
    d.FillRegion(inner, d.state.brush, d.state.rasterOp);
    d.FillRegion(outer.subtracted(inner), d.PenBrush(), d.state.rasterOp);
}

void ImageDevice::DrawPolygon(const DevicePoint* points, std::int32_t count)
{
    if (IsNull() || points == nullptr || count < 2) {
        return;
    }
    Impl& d = *impl_;
    std::vector<QPoint>& chain = d.polygonChain;
    chain.clear();
    // Repeated points, and a last point that closes the polygon again, change
    // nothing about the shape; dropping them makes every way of recording the
    // same polygon draw the same pixels.
    for (std::int32_t i = 0; i < count; ++i) {
        const QPoint point = QPoint(points[i].x, points[i].y) + d.origin;
        if (chain.empty() || chain.back() != point) {
            chain.push_back(point);
        }
    }
    while (chain.size() > 1 && chain.back() == chain.front()) {
        chain.pop_back();
    }
    const auto chainCount = static_cast<int>(chain.size());
    if (!d.PenDraws() && PolygonSpans::Takes(chain.data(), chainCount)) {
        // A fill alone, the common case, is scan converted straight into runs
        // of pixels: the same pixels as through the region, without building
        // it. Under a clip of one rectangle only the clipped rows are
        // converted.
        d.Prepare();
        const QRegion& clip = d.Clip();
        if (clip.rectCount() == 1) {
            d.FillSpans(d.polygonSpans.Convert(chain.data(), chainCount, d.state.fillRule, clip.boundingRect()),
                        d.state.brush, d.state.rasterOp);
            return;
        }
    }
    // The outline starts at its top-left-most point, whichever point the
    // caller gave first.
    const auto first = std::min_element(chain.begin(), chain.end(), [](const QPoint& a, const QPoint& b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    std::rotate(chain.begin(), first, chain.end());
    QPolygon polygon;
    for (const QPoint& point : chain) {
        polygon << point;
    }
    const Qt::FillRule rule = d.state.fillRule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill;
    QRegion fill(polygon, rule);
    if (d.PenDraws() && chain.size() == 1) {
        d.Plot(chain[0].x(), chain[0].y(), PixelChannels(d.state.pen.colour), d.state.rasterOp);
        return;
    }
    if (d.PenDraws()) {
        // The outline's pixels are drawn once, by the pen.
        QRegion outline;
        if (d.PenWidth() > 1) {
            QPainterPath path;
            path.addPolygon(QPolygonF(polygon));
            path.closeSubpath();
            outline = StrokeArea(path, d.PenWidth(), true);
            fill -= outline;
        }
        d.FillRegion(fill, d.state.brush, d.state.rasterOp);
        if (d.PenWidth() > 1) {
            d.FillRegion(outline, d.PenBrush(), d.state.rasterOp);
        } else {
            d.Outline(chain);
        }
        return;
    }
    d.FillRegion(fill, d.state.brush, d.state.rasterOp);
}

void ImageDevice::PaintRegionArea(RegionHandle deviceRegion)
{
    if (IsNull() || deviceRegion == nullptr) {
        return;
    }
    impl_->FillRegion(deviceRegion->area.translated(impl_->origin), impl_->state.brush, impl_->state.rasterOp);
}

void ImageDevice::FillRectangle(const DeviceRect& rect, const DeviceBrush& brush)
{
    if (!IsNull()) {
        impl_->FillRect(impl_->Moved(ToQRect(rect)), brush, RasterOp::Copy);
    }
}

void ImageDevice::InvertRectangle(const DeviceRect& rect)
{
    if (!IsNull()) {
        impl_->FillRect(impl_->Moved(ToQRect(rect)), DeviceBrush::Solid(MakeDeviceColour(0xFF, 0xFF, 0xFF)),
                        RasterOp::SourceXorDest);
    }
}

void ImageDevice::DrawTextAt(std::int32_t givenX, std::int32_t givenY, std::string_view bytes)
{
    const std::int32_t x = givenX + impl_->origin.x();
    const std::int32_t y = givenY + impl_->origin.y();
    if (IsNull() || bytes.empty()) {
        return;
    }
    Impl& d = *impl_;
    const FontMetricsInfo metrics = MeasureFont();
    if (d.state.backgroundMode == BackgroundMode::Opaque) {
        const QRect cell(x, y, MeasureText(bytes), metrics.ascent + metrics.descent);
        d.FillRect(cell, DeviceBrush::Solid(d.state.backgroundColour), RasterOp::Copy);
    }
    const std::int32_t baseline = y + metrics.ascent;
    // A text wholly outside the clip is not laid out at all: its cell as Qt
    // draws it, widened by the widest character and a line's height for
    // glyphs that overhang it, misses the clip.
    const FontMetricsInfo drawn = QtFontMetrics(d.state.font);
    const std::int32_t lineHeight = drawn.ascent + drawn.descent;
    const QRect reach(x - drawn.widest, baseline - drawn.ascent - lineHeight,
                      QtTextWidth(d.state.font, bytes) + 2 * drawn.widest, 3 * lineHeight);
    if (!reach.intersects(d.Clip().boundingRect())) {
        return;
    }
    QPainter& painter = d.ClippedPainter();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont& font = QtFontOf(d.state.font);
    const QColor colour = QtColour(d.state.textColour);
    if (!d.painterHasText || !d.painterFont.isCopyOf(font)) {
        painter.setFont(font);
        d.painterFont = font;
    }
    if (!d.painterHasText || d.painterTextColour != colour) {
        painter.setPen(colour);
        d.painterTextColour = colour;
    }
    d.painterHasText = true;
    if (const QStaticText* layout = QtTextLayout(d.state.font, bytes)) {
        painter.drawStaticText(QPointF(x, baseline - QtLayoutAscent(d.state.font)), *layout);
        return;
    }
    painter.drawText(QPoint(x, baseline), TextForFont(d.state.font, bytes));
}

std::int32_t ImageDevice::MeasureText(std::string_view bytes) const
{
    return MeasureTextWidth(impl_->state.font, bytes);
}

FontMetricsInfo ImageDevice::MeasureFont() const
{
    return MeasureFontMetrics(impl_->state.font);
}

void ImageDevice::DrawImageScaled(const Bitmap& image, const DeviceRect& rect)
{
    const QRect target = impl_->Moved(ToQRect(rect));
    if (IsNull() || image.IsNull() || target.isEmpty()) {
        return;
    }
    QPainter& painter = impl_->ClippedPainter();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, QtImageOf(image));
}

void ImageDevice::CopyImage(const Bitmap& image, std::int32_t x, std::int32_t y)
{
    if (IsNull() || image.IsNull()) {
        return;
    }
    const QImage opaque = QtImageOf(image).convertToFormat(QImage::Format_RGB32);
    QPainter& painter = impl_->ClippedPainter();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y) + impl_->origin, opaque);
}

void ImageDevice::ScrollPixels(const DeviceRect& rect, std::int32_t dx, std::int32_t dy, RegionHandle uncovered)
{
    const QRect area = impl_->Moved(ToQRect(rect)).intersected(impl_->Whole());
    if (uncovered != nullptr) {
        uncovered->area = QRegion(ToQRect(rect)).subtracted(QRegion(ToQRect(rect).translated(dx, dy)));
        uncovered->serial = NextRegionSerial();
    }
    if (IsNull() || area.isEmpty()) {
        return;
    }
    Impl& d = *impl_;
    d.Prepare();
    const QImage source = d.image.copy(area);
    d.Prepare();
    const QRegion target = QRegion(area.translated(dx, dy)).intersected(area).intersected(d.Clip());
    for (const QRect& r : target) {
        const qsizetype pixelBytes = source.depth() / 8;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const uchar* from = source.constScanLine(y - dy - area.top()) + pixelBytes * (r.left() - dx - area.left());
            std::memcpy(d.bits + d.stride * y + pixelBytes * r.left(), from, static_cast<std::size_t>(pixelBytes * r.width()));
        }
    }
}

} // namespace platform
