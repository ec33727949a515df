/*
 * Draws on a printed page through a QPainter that belongs to someone else. The selected pen,
 * brush, font, colours, clip and position live in one DeviceState, which SaveState and
 * RestoreState handle as a whole. Drawing calls go through Impl::Begin, which brings the painter's
 * clip up to date and clears what an earlier call left, and then set what they need. Areas go
 * through FillArea and outlined figures through Shape. Since paper cannot be read, operations that
 * depend on existing pixels are reduced to painting, reporting or an empty result.
 */
#include "platform/printer_device.h"

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/qt/bitmap_qt.h"
#include "platform/qt/drawing_internal.h"
#include "platform/qt/fonts_qt.h"
#include "platform/qt/printer_device_qt.h"
#include "platform/saved_device_states.h"
#include "platform/text_measure.h"

namespace platform {

// The painter is held by reference and must outlive this object. Selecting a pen, brush or font
// changes state alone; the painter learns of it at the next drawing call.
struct PrinterDevice::Impl {
    QPainter& painter;
    QRect page;
    DeviceState state;
    SavedDeviceStates<DeviceState> saved;
    ComposedClip clip;
    std::uint64_t painterClipSerial = 0;   // the composed clip the painter holds

    // A negative page size is taken as zero, which leaves an empty page.
    Impl(QPainter& p, int width, int height) : painter(p), page(0, 0, std::max(0, width), std::max(0, height)) {}

    // The painter clipped and with no outline or fill chosen; false when
    // nothing can show.
    bool Begin()
    {
        const QRegion& area = clip.Of(state, page);
        if (area.isEmpty() || !painter.isActive()) {
            return false;
        }
        // A painter begun again since holds no clip at all.
        if (painterClipSerial != clip.Serial() || !painter.hasClipping()) {
            // Setting the clip is skipped while the serial still matches, so a run of small
            // drawings under one clip does not send it again.
            painter.setClipRegion(area);
            painterClipSerial = clip.Serial();
        }
        // Text, lines and images leave their own pen and hints on the painter, so these are put
        // back before every drawing.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        return true;
    }

    // The operation as paper can do it: copy, or nothing.
    bool Draws() const { return state.rasterOp != RasterOp::Nothing; }
    // Drawing figures also depends on this for their geometry: with no pen the filled area shrinks
    // by one pixel in each direction.
    bool PenDraws() const { return !state.pen.null && Draws(); }
    // Qt treats width 0 as a cosmetic pen, so a zero or negative width becomes 1.
    int PenWidth() const { return std::max(1, state.pen.width); }

    // Turns a device brush into a Qt one. A patterned brush takes its two colours from the state
    // at the moment of drawing, so changing the text or background colour changes the pattern of
    // later fills.
    QBrush QtBrush(const DeviceBrush& brush) const
    {
        switch (brush.kind) {
        case DeviceBrush::Kind::Null:
            return Qt::NoBrush;
        case DeviceBrush::Kind::Solid:
            return QBrush(QtColour(brush.colour));
        case DeviceBrush::Kind::Patterned:
            break;
        }
        QImage tile(8, 8, QImage::Format_RGB32);
        const QRgb text = QtColour(state.textColour).rgb();
        const QRgb back = QtColour(state.backgroundColour).rgb();
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The highest bit is the leftmost pixel; a 1 takes the background colour and a 0
                // the text colour. A row of 0xF0 gives four background pixels and then four text
                // pixels.
                const bool one = ((brush.bits[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
                tile.setPixel(x, y, one ? back : text);
            }
        }
        return QBrush(tile);
    }

    QPen QtPen() const
    {
        QPen pen(QtColour(state.pen.colour));
        pen.setWidth(PenWidth());
        // Thick lines get round ends; a line one pixel wide ends flat.
        pen.setCapStyle(PenWidth() > 1 ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    // Fills a region with a brush given by the caller, one rectangle at a time. The raster
    // operation is not looked at here; a caller that must obey it asks Draws first, as
    // PaintRegionArea does.
    void FillArea(const QRegion& area, const DeviceBrush& brush)
    {
        if (brush.kind == DeviceBrush::Kind::Null || area.isEmpty() || !Begin()) {
            return;
        }
        const QBrush qtBrush = QtBrush(brush);
        // Patterns are anchored to the page corner and not to the area, so neighbouring fills join
        // without a seam: page column 10 always shows tile column 2.
        painter.setBrushOrigin(0, 0);
        for (const QRect& r : area) {
            painter.fillRect(r, qtBrush);
        }
    }

    // Fills and outlines a path: the fill first, then the pen centred on the
    // outline through the pixel centres.
    void Shape(const QPainterPath& fill, const QPainterPath& outline)
    {
        if (!Draws() || !Begin()) {
            return;
        }
        if (state.brush.kind != DeviceBrush::Kind::Null) {
            painter.setBrushOrigin(0, 0);
            // The fill goes first because the outline overlaps its edge; the other order would
            // cover the inner half of the pen.
            painter.fillPath(fill, QtBrush(state.brush));
        }
        if (PenDraws()) {
            painter.strokePath(outline, QtPen());
        }
    }
};

std::unique_ptr<PrinterDevice> MakePrinterDevice(QPainter& painter, std::int32_t width, std::int32_t height)
{
    return std::make_unique<PrinterDevice>(std::make_unique<PrinterDevice::Impl>(painter, width, height));
}

PrinterDevice::PrinterDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PrinterDevice::~PrinterDevice() = default;

DeviceRect PrinterDevice::Bounds() const
{
    return {0, 0, impl_->page.width(), impl_->page.height()};
}

// This and the setters below return the previous value, so a caller can put it back when done.
DevicePen PrinterDevice::SelectPen(const DevicePen& pen) { return std::exchange(impl_->state.pen, pen); }
DevicePen PrinterDevice::Pen() const { return impl_->state.pen; }
DeviceBrush PrinterDevice::SelectBrush(const DeviceBrush& brush) { return std::exchange(impl_->state.brush, brush); }
DeviceBrush PrinterDevice::Brush() const { return impl_->state.brush; }
FontHandle PrinterDevice::SelectFont(FontHandle font) { return std::exchange(impl_->state.font, font); }
FontHandle PrinterDevice::Font() const { return impl_->state.font; }
// Only the low 24 bits are kept: 0x12AABBCC is stored as 0xAABBCC.
DeviceColour PrinterDevice::SetTextColour(DeviceColour colour) { return std::exchange(impl_->state.textColour, colour & 0xFFFFFFu); }
DeviceColour PrinterDevice::TextColour() const { return impl_->state.textColour; }
DeviceColour PrinterDevice::SetBackgroundColour(DeviceColour colour)
{
    return std::exchange(impl_->state.backgroundColour, colour & 0xFFFFFFu);
}
DeviceColour PrinterDevice::BackgroundColour() const { return impl_->state.backgroundColour; }
BackgroundMode PrinterDevice::SetBackgroundMode(BackgroundMode mode) { return std::exchange(impl_->state.backgroundMode, mode); }
BackgroundMode PrinterDevice::GetBackgroundMode() const { return impl_->state.backgroundMode; }
RasterOp PrinterDevice::SetRasterOp(RasterOp op) { return std::exchange(impl_->state.rasterOp, op); }
RasterOp PrinterDevice::GetRasterOp() const { return impl_->state.rasterOp; }
FillRule PrinterDevice::SetFillRule(FillRule rule) { return std::exchange(impl_->state.fillRule, rule); }
FillRule PrinterDevice::GetFillRule() const { return impl_->state.fillRule; }

// Replaces the clip; null opens the whole page again. The area is copied, so later changes to the
// caller's region have no effect on it. The new serial marks the clip as changed.
void PrinterDevice::SetClip(RegionHandle deviceRegion)
{
    impl_->state.clipWhole = deviceRegion == nullptr;
    impl_->state.clip = deviceRegion != nullptr ? deviceRegion->area : QRegion();
    impl_->state.clipSerial = NextRegionSerial();
}

// Replaces the clip in force with the rectangle; it does not narrow it.
void PrinterDevice::ClipToRect(const DeviceRect& rect)
{
    impl_->state.clipWhole = false;
    impl_->state.clip = QRegion(ToQRect(rect));
    impl_->state.clipSerial = NextRegionSerial();
}

void PrinterDevice::CopyClip(RegionHandle to) const
{
    // An unrestricted clip has no region of its own, so the page rectangle is handed out in its
    // place. The target must not be null.
    to->area = impl_->state.clipWhole ? QRegion(impl_->page) : impl_->state.clip;
    to->serial = NextRegionSerial();
}

int PrinterDevice::SaveState()
{
    return impl_->saved.Save(impl_->state);
}

bool PrinterDevice::RestoreState(int level)
{
    return impl_->saved.Restore(level, impl_->state);
}

void PrinterDevice::SetPosition(std::int32_t x, std::int32_t y) { impl_->state.position = {x, y}; }
DevicePoint PrinterDevice::Position() const { return impl_->state.position; }

void PrinterDevice::DrawLine(std::int32_t x, std::int32_t y)
{
    const DevicePoint from = impl_->state.position;
    // The position moves even when nothing is drawn, so a chain of lines stays connected under a
    // null pen or an empty clip.
    impl_->state.position = {x, y};
    Impl& d = *impl_;
    if (!d.PenDraws() || !d.Begin()) {
        return;
    }
    d.painter.setPen(d.QtPen());
    // Half a pixel is added to run through pixel centres: from 10,20 to 30,20 the line goes from
    // 10.5,20.5 to 30.5,20.5.
    d.painter.drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(x + 0.5, y + 0.5));
}

void PrinterDevice::PutPixel(std::int32_t x, std::int32_t y, DeviceColour colour)
{
    impl_->FillArea(QRegion(x, y, 1, 1), DeviceBrush::Solid(colour));
}

// Draws with the current pen and brush. For a Qt rectangle of 10 by 5 at the origin, a pen gives a
// 10 by 5 fill under an outline from 0.5,0.5 to 9.5,4.5. Without a pen the fill is 9 by 4, leaving
// out the last column and row.
void PrinterDevice::DrawRectangle(const DeviceRect& rect)
{
    const QRect r = ToQRect(rect);
    if (r.isEmpty()) {
        return;
    }
    Impl& d = *impl_;
    QPainterPath fill;
    QPainterPath outline;
    if (d.PenDraws()) {
        fill.addRect(QRectF(r));
        outline.addRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1));
    } else {
        fill.addRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
    }
    d.Shape(fill, outline);
}

void PrinterDevice::DrawEllipse(const DeviceRect& rect)
{
    const QRect r = ToQRect(rect);
    if (r.isEmpty()) {
        return;
    }
    Impl& d = *impl_;
    QPainterPath fill;
    QPainterPath outline;
    const QRectF inner(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1);
    // The same rule as for rectangles: the full size under a pen, otherwise one pixel less each
    // way, moved back by half a pixel to start at the corner.
    fill.addEllipse(d.PenDraws() ? QRectF(r) : inner.translated(-0.5, -0.5));
    outline.addEllipse(inner);
    d.Shape(fill, outline);
}

// The points are joined in order and the last is joined to the first, so the outline is closed as
// well as the fill. Fewer than two points draw nothing.
void PrinterDevice::DrawPolygon(const DevicePoint* points, std::int32_t count)
{
    if (points == nullptr || count < 2) {
        return;
    }
    Impl& d = *impl_;
    QPolygonF polygon;
    for (std::int32_t i = 0; i < count; ++i) {
        polygon << QPointF(points[i].x + 0.5, points[i].y + 0.5);
    }
    QPainterPath fill;
    fill.addPolygon(polygon);
    fill.closeSubpath();
    // The fill rule decides which parts of a self-crossing polygon are filled; the outline is the
    // same under both.
    fill.setFillRule(d.state.fillRule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    d.Shape(fill, fill);
}

void PrinterDevice::PaintRegionArea(RegionHandle deviceRegion)
{
    if (deviceRegion != nullptr && impl_->Draws()) {
        impl_->FillArea(deviceRegion->area, impl_->state.brush);
    }
}

void PrinterDevice::FillRectangle(const DeviceRect& rect, const DeviceBrush& brush)
{
    impl_->FillArea(QRegion(ToQRect(rect)), brush);
}

void PrinterDevice::InvertRectangle(const DeviceRect& rect)
{
    // Inverting is white exclusive-or the page; on paper it paints white.
    impl_->FillArea(QRegion(ToQRect(rect)), DeviceBrush::Solid(MakeDeviceColour(0xFF, 0xFF, 0xFF)));
}

// Draws bytes in the selected font with x,y as the top left corner of the line. In opaque mode the
// background box is painted first, since painted later it would cover the letters.
void PrinterDevice::DrawTextAt(std::int32_t x, std::int32_t y, std::string_view bytes)
{
    if (bytes.empty()) {
        return;
    }
    Impl& d = *impl_;
    const FontMetricsInfo metrics = MeasureFont();
    if (d.state.backgroundMode == BackgroundMode::Opaque) {
        d.FillArea(QRegion(x, y, MeasureText(bytes), metrics.ascent + metrics.descent), DeviceBrush::Solid(d.state.backgroundColour));
    }
    // Needed even after the background fill, which returns before its own Begin when the box is
    // empty.
    if (!d.Begin()) {
        return;
    }
    d.painter.setRenderHint(QPainter::TextAntialiasing, true);
    d.painter.setFont(QtFontOf(d.state.font));
    // Qt draws text with the pen, and Begin has just removed it.
    d.painter.setPen(QtColour(d.state.textColour));
    // Qt places text by its baseline: with y 100 and an ascent of 12 it is drawn at 112.
    d.painter.drawText(QPoint(x, y + metrics.ascent), TextForFont(d.state.font, bytes));
}

std::int32_t PrinterDevice::MeasureText(std::string_view bytes) const
{
    return MeasureTextWidth(impl_->state.font, bytes);
}

FontMetricsInfo PrinterDevice::MeasureFont() const
{
    return MeasureFontMetrics(impl_->state.font);
}

void PrinterDevice::DrawImageScaled(const Bitmap& image, const DeviceRect& rect)
{
    const QRect target = ToQRect(rect);
    if (image.IsNull() || target.isEmpty() || !impl_->Begin()) {
        return;
    }
    impl_->painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    impl_->painter.drawImage(target, QtImageOf(image));
}

void PrinterDevice::CopyImage(const Bitmap& image, std::int32_t x, std::int32_t y)
{
    if (image.IsNull() || !impl_->Begin()) {
        return;
    }
    // RGB32 has no alpha channel, so the copy covers what is beneath it.
    impl_->painter.drawImage(QPoint(x, y), QtImageOf(image).convertToFormat(QImage::Format_RGB32));
}

void PrinterDevice::ScrollPixels(const DeviceRect& rect, std::int32_t dx, std::int32_t dy, RegionHandle uncovered)
{
    // What is on paper stays; the part no moved pixel would cover is
    // reported so that the caller draws it.
    if (uncovered != nullptr) {
        // For a rectangle 100 wide and 50 high at the origin, moved by dy -10, the shifted copy
        // covers rows up to 39, so rows 40 to 49 are reported.
        uncovered->area = QRegion(ToQRect(rect)).subtracted(QRegion(ToQRect(rect).translated(dx, dy)));
        uncovered->serial = NextRegionSerial();
    }
}

Bitmap PrinterDevice::ReadPixels(const DeviceRect&)
{
    // Paper cannot be read back.
    return {};
}

} // namespace platform
