/*
 * Records polygons on the current port and draws them on its device. While a polygon records, it
 * and the port point at each other and the port's pen visibility is one lower; stopping undoes
 * both. The polygon itself lives until DisposePolygon.
 */
#include "platform/polygons.h"

#include <vector>

#include "platform/qt/drawing_internal.h"

namespace platform {

namespace {

std::vector<DevicePoint> DevicePoints(const PolygonShape& polygon, const Port& port)
{
    std::vector<DevicePoint> points;
    points.reserve(polygon.points.size());
    for (const ToolboxPoint& point : polygon.points) {
        // Port coordinates become device ones: with bounds.left at 100, h 120 gives 20.
        points.push_back({point.h - port.bounds.left, point.v - port.bounds.top});
    }
    return points;
}

void DrawPolygonShape(PolygonHandle polygon, bool frame)
{
    const Port* port = CurrentPort();
    if (polygon == nullptr || port->device == nullptr || polygon->points.size() < 2) {
        return;
    }
    DrawDevice& device = *port->device;
    PortDrawingScope scope(device);
    if (frame) {
        // The device pen has one width, the mean of the two pen sizes rounded down: 3 and 2 give
        // 2.
        device.SelectPen({false, port->foreColour.ToPaletteRGB(), (port->penSize.h + port->penSize.v) / 2});
        device.SelectBrush({});
    }
    const std::vector<DevicePoint> points = DevicePoints(*polygon, *port);
    device.DrawPolygon(points.data(), static_cast<std::int32_t>(points.size()));
}

} // namespace

PolygonHandle BeginPolygon()
{
    Port* port = CurrentPort();
    auto* polygon = new PolygonShape;
    auto* recording = new PortRecording;
    recording->kind = PortRecording::Kind::Polygon;
    recording->polygon = polygon;
    // A recording already on the port is dropped first. Its polygon is detached, not deleted, as
    // its handle is still held, and the visibility step is returned: from 0, two begins leave -1,
    // not -2.
    if (port->recording != nullptr) {
        if (port->recording->polygon != nullptr) {
            port->recording->polygon->recordingOn = nullptr;
        }
        delete port->recording;
        port->recording = nullptr;
        ++port->penVisibility;
    }
    port->recording = recording;
    --port->penVisibility;
    polygon->recordingOn = port;
    return polygon;
}

namespace {

void StopPolygon(PolygonShape* polygon)
{
    Port* port = polygon->recordingOn;
    // Null once the recording has ended, so disposing of a finished polygon does not raise the
    // visibility a second time.
    if (port == nullptr) {
        return;
    }
    delete port->recording;
    port->recording = nullptr;
    ++port->penVisibility;
    polygon->recordingOn = nullptr;
}

} // namespace

void EndPolygon()
{
    const PortRecording* recording = CurrentPort()->recording;
    // A recording of another kind is left running.
    if (recording != nullptr && recording->kind == PortRecording::Kind::Polygon) {
        StopPolygon(recording->polygon);
    }
}

void DisposePolygon(PolygonHandle polygon)
{
    if (polygon != nullptr) {
        // Needed before the delete when still recording, or the port would keep a pointer to a
        // freed polygon. It works on the polygon's own port, whichever is current.
        StopPolygon(polygon);
        delete polygon;
    }
}

std::int32_t PolygonPointCount(PolygonHandle polygon)
{
    return polygon != nullptr ? static_cast<std::int32_t>(polygon->points.size()) : 0;
}

ToolboxPoint PolygonPointAt(PolygonHandle polygon, std::int32_t index)
{
    if (polygon == nullptr || index < 0 || index >= PolygonPointCount(polygon)) {
        return {};
    }
    return polygon->points[static_cast<std::size_t>(index)];
}

void PaintPolygon(PolygonHandle polygon)
{
    DrawPolygonShape(polygon, false);
}

void FramePolygon(PolygonHandle polygon)
{
    DrawPolygonShape(polygon, true);
}

} // namespace platform
