#pragma once

// Shared by the drawing files of this folder; not for other folders.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/draw_port.h"
#include "platform/fonts.h"
#include "platform/regions.h"

namespace platform {

struct Region {
    QRegion area;
    std::uint64_t serial = 0;   // changes with every change of the area
};

// A fresh serial for a changed region.
std::uint64_t NextRegionSerial();

inline QColor QtColour(DeviceColour colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// A device rectangle as a Qt one; empty when it has no area.
inline QRect ToQRect(const DeviceRect& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return {};
    }
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The drawing state a device keeps, saves and restores.
struct DeviceState {
    DevicePen pen {false, 0, 1};
    DeviceBrush brush = DeviceBrush::Solid(MakeDeviceColour(0xFF, 0xFF, 0xFF));
    FontHandle font = nullptr;
    DeviceColour textColour = 0;
    DeviceColour backgroundColour = MakeDeviceColour(0xFF, 0xFF, 0xFF);
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    RasterOp rasterOp = RasterOp::Copy;
    FillRule fillRule = FillRule::EvenOdd;
    bool clipWhole = true;
    QRegion clip;
    std::uint64_t clipSerial = 0;   // a fresh serial with every change of the clip
    DevicePoint position;
};

// The clip every drawing call of a device obeys: the device's own clip
// within its whole surface, within the current port's clip and visible
// regions (moved to device coordinates). It is composed again only when one
// of those has changed since the last time.
class ComposedClip {
public:
    const QRegion& Of(const DeviceState& state, const QRect& whole);

    // Changes with every new composition; never 0.
    std::uint64_t Serial() const { return serial_; }

private:
    QRegion area_;
    std::uint64_t serial_ = 0;
    bool valid_ = false;
    QRect whole_;
    std::uint64_t deviceClipSerial_ = 0;
    const Port* port_ = nullptr;
    const Region* portClip_ = nullptr;
    const Region* portVisible_ = nullptr;
    std::uint64_t portClipSerial_ = 0;
    std::uint64_t portVisibleSerial_ = 0;
    ToolboxRect portBounds_;
};

struct PolygonShape {
    std::vector<ToolboxPoint> points;
    Port* recordingOn = nullptr;
};

struct PortRecording {
    enum class Kind { Outline, Polygon };
    Kind kind = Kind::Outline;
    PolygonShape* polygon = nullptr;                // Polygon
    std::vector<std::vector<QPoint>> outlines;      // Outline: each a chain of points
};

// The text of Windows-1252 bytes as drawn in a font (Greek for symbol fonts).
QString TextForFont(FontHandle font, std::string_view bytes);

// The device brush bits for a toolbox pattern (each row inverted: a toolbox
// 1 bit paints the foreground, a device brush 0 bit the text colour).
Pattern BrushBitsForPattern(const Pattern& pattern);

// Runs a drawing of the port's own (regions, polygons, pictures, icons,
// lines) on its device with the port's colours and a pen and brush of its
// own, leaving the device's selected state as it was.
class PortDrawingScope {
public:
    explicit PortDrawingScope(DrawDevice& device);
    ~PortDrawingScope();
    PortDrawingScope(const PortDrawingScope&) = delete;
    PortDrawingScope& operator=(const PortDrawingScope&) = delete;

private:
    DrawDevice& device_;
    int level_;
};

} // namespace platform
