#pragma once

// Shared by the drawing files of this folder; not for other folders.

#include <QPoint>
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
