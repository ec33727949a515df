#include "platform/draw_port.h"

#include <QPolygon>

#include <algorithm>

#include "platform/qt/drawing_internal.h"

namespace platform {

namespace {

constexpr ToolboxRect kWideOpen {-32768, -32768, 32767, 32767};

Port gScreenPort;
bool gScreenPortOpen = false;
Port* gCurrentPort = nullptr;
DrawDevice* gCurrentDevice = nullptr;

Port* ScreenPort()
{
    if (!gScreenPortOpen) {
        gScreenPortOpen = true;
        Port* previous = gCurrentPort;
        OpenDrawPort(&gScreenPort);
        gScreenPort.bounds = kWideOpen;
        SetRectRegion(gScreenPort.visibleRegion, kWideOpen);
        gCurrentPort = previous != nullptr ? previous : &gScreenPort;
    }
    return &gScreenPort;
}

std::int16_t Add16(std::int16_t a, int b)
{
    return static_cast<std::int16_t>(std::clamp(a + b, -32768, 32767));
}

void StopRecording(Port* port)
{
    PortRecording* recording = port->recording;
    if (recording == nullptr) {
        return;
    }
    if (recording->polygon != nullptr) {
        recording->polygon->recordingOn = nullptr;
    }
    delete recording;
    port->recording = nullptr;
    ++port->penVisibility;
}

void StartRecording(Port* port, PortRecording* recording)
{
    StopRecording(port);
    port->recording = recording;
    --port->penVisibility;
}

// Adds the line from the pen location to (h, v) to what the port records.
void RecordLine(Port* port, std::int16_t h, std::int16_t v)
{
    PortRecording& recording = *port->recording;
    const ToolboxPoint from = port->penLocation;
    if (recording.kind == PortRecording::Kind::Polygon) {
        std::vector<ToolboxPoint>& points = recording.polygon->points;
        if (points.empty()) {
            points.push_back(from);
        }
        points.push_back({v, h});
        return;
    }
    const QPoint start(from.h, from.v);
    if (recording.outlines.empty() || recording.outlines.back().back() != start) {
        recording.outlines.push_back({start});
    }
    recording.outlines.back().emplace_back(h, v);
}

} // namespace

RasterOp RasterOpForPenMode(std::int16_t mode)
{
    switch (mode) {
    case 0: case 8: return RasterOp::Copy;
    case 1: case 9: return RasterOp::SourceAndDest;
    case kModeSubtract: return RasterOp::DestMinusSource;
    case 2: case 10: return RasterOp::NotSourceXorDest;
    case 3: case 11: return RasterOp::NotSourceOrDest;
    case 4: case 12: return RasterOp::NotSource;
    case 5: case 13: return RasterOp::NotSourceAndDest;
    case 6: case 14: return RasterOp::SourceXorDest;
    case 7: case 15: return RasterOp::SourceOrDest;
    default: return RasterOp::Nothing;
    }
}

Pattern BrushBitsForPattern(const Pattern& pattern)
{
    Pattern bits {};
    for (std::size_t i = 0; i < bits.size(); ++i) {
        bits[i] = static_cast<std::uint8_t>(~pattern[i]);
    }
    return bits;
}

PortDrawingScope::PortDrawingScope(DrawDevice& device)
    : device_(device), level_(device.SaveState())
{
    const Port* port = CurrentPort();
    device.SetTextColour(port->foreColour.ToPaletteRGB());
    device.SetBackgroundColour(port->backColour.ToPaletteRGB());
    device.SetRasterOp(RasterOpForPenMode(port->penMode));
    device.SetFillRule(FillRule::Winding);
    device.SelectPen({});
    device.SelectBrush(DeviceBrush::WithPattern(BrushBitsForPattern(port->penPattern)));
}

PortDrawingScope::~PortDrawingScope()
{
    device_.RestoreState(level_);
}

void OpenDrawPort(Port* port)
{
    DisposeRegion(port->visibleRegion);
    DisposeRegion(port->clipRegion);
    if (port->recording != nullptr) {
        StopRecording(port);
    }
    *port = Port {};
    port->visibleRegion = NewRegion();
    port->clipRegion = NewRegion();
    SetRectRegion(port->visibleRegion, port->bounds);
    SetRectRegion(port->clipRegion, kWideOpen);
    gCurrentPort = port;
}

void CloseDrawPort(Port* port)
{
    StopRecording(port);
    DisposeRegion(port->visibleRegion);
    DisposeRegion(port->clipRegion);
    port->visibleRegion = nullptr;
    port->clipRegion = nullptr;
    if (gCurrentPort == port) {
        gCurrentPort = port == &gScreenPort ? nullptr : ScreenPort();
        if (gCurrentDevice == port->device) {
            gCurrentDevice = nullptr;
        }
    }
}

void SetCurrentPort(Port* port)
{
    gCurrentPort = port != nullptr ? port : ScreenPort();
}

Port* CurrentPort()
{
    if (gCurrentPort == nullptr) {
        gCurrentPort = ScreenPort();
    }
    return gCurrentPort;
}

Port* DefaultScreenPort()
{
    return ScreenPort();
}

void SetPortOrigin(std::int16_t h, std::int16_t v)
{
    Port* port = CurrentPort();
    const int dh = h - port->bounds.left;
    const int dv = v - port->bounds.top;
    port->bounds = {v, h, Add16(port->bounds.bottom, dv), Add16(port->bounds.right, dh)};
    OffsetRegion(port->visibleRegion, dh, dv);
}

void SetPortSize(std::int16_t width, std::int16_t height)
{
    Port* port = CurrentPort();
    port->bounds.right = Add16(port->bounds.left, width);
    port->bounds.bottom = Add16(port->bounds.top, height);
    SetRectRegion(port->visibleRegion, port->bounds);
}

void ClipToRect(const ToolboxRect& rect)
{
    SetRectRegion(CurrentPort()->clipRegion, rect);
}

void CopyClipRegion(RegionHandle to)
{
    CopyRegion(CurrentPort()->clipRegion, to);
}

void SetClipRegion(RegionHandle from)
{
    CopyRegion(from, CurrentPort()->clipRegion);
}

void ReadPenState(PenState& state)
{
    const Port* port = CurrentPort();
    state = {port->penLocation, port->penSize, port->penMode, port->penPattern};
}

void WritePenState(const PenState& state)
{
    Port* port = CurrentPort();
    port->penLocation = state.location;
    port->penSize = state.size;
    port->penMode = state.mode;
    port->penPattern = state.pattern;
}

void ResetPenState()
{
    Port* port = CurrentPort();
    port->penSize = {1, 1};
    port->penMode = kModePatternCopy;
    port->penPattern.fill(0xFF);
}

void HidePortPen()
{
    --CurrentPort()->penVisibility;
}

void ShowPortPen()
{
    ++CurrentPort()->penVisibility;
}

void SetPortPenSize(std::int16_t width, std::int16_t height)
{
    CurrentPort()->penSize = {height, width};
}

void SetPortPenMode(std::int16_t mode)
{
    CurrentPort()->penMode = mode;
}

void SetPortPenPattern(const Pattern& pattern)
{
    CurrentPort()->penPattern = pattern;
}

void MovePenTo(std::int16_t h, std::int16_t v)
{
    CurrentPort()->penLocation = {v, h};
}

void MovePenBy(std::int16_t dh, std::int16_t dv)
{
    Port* port = CurrentPort();
    port->penLocation = {Add16(port->penLocation.v, dv), Add16(port->penLocation.h, dh)};
}

void DrawLineTo(std::int16_t h, std::int16_t v)
{
    Port* port = CurrentPort();
    if (port->recording != nullptr) {
        RecordLine(port, h, v);
    } else if (port->device != nullptr && port->penVisibility >= 0) {
        DrawDevice& device = *port->device;
        PortDrawingScope scope(device);
        const int width = (port->penSize.h + port->penSize.v) / 2;
        const DeviceColour colour = port->foreColour.ToPaletteRGB();
        device.SelectPen({false, colour, width});
        const int x = h - port->bounds.left;
        const int y = v - port->bounds.top;
        device.SetPosition(port->penLocation.h - port->bounds.left, port->penLocation.v - port->bounds.top);
        device.DrawLine(x, y);
        if (device.GetRasterOp() == RasterOp::Copy) {
            device.PutPixel(x, y, colour);
        }
    }
    port->penLocation = {v, h};
}

void DrawLineBy(std::int16_t dh, std::int16_t dv)
{
    const Port* port = CurrentPort();
    DrawLineTo(Add16(port->penLocation.h, dh), Add16(port->penLocation.v, dv));
}

bool IsRecordingOutline()
{
    const PortRecording* recording = CurrentPort()->recording;
    return recording != nullptr && recording->kind == PortRecording::Kind::Outline;
}

bool IsRecordingPolygon()
{
    const PortRecording* recording = CurrentPort()->recording;
    return recording != nullptr && recording->kind == PortRecording::Kind::Polygon;
}

void SetForeColour(const TRGBColour& colour)
{
    CurrentPort()->foreColour = colour;
}

void SetBackColour(const TRGBColour& colour)
{
    CurrentPort()->backColour = colour;
}

TRGBColour ForeColour()
{
    return CurrentPort()->foreColour;
}

TRGBColour BackColour()
{
    return CurrentPort()->backColour;
}

void SetPortTextFace(std::uint8_t face)
{
    CurrentPort()->textFace = face;
}

void SetPortTextSize(std::int16_t size)
{
    CurrentPort()->textSize = size;
}

void SetPortTextMode(std::int16_t mode)
{
    CurrentPort()->textMode = mode;
}

void SetGraphicsTarget(Port* port, DrawDevice* device)
{
    SetCurrentPort(port);
    gCurrentDevice = device;
}

void GetGraphicsTarget(Port** port, DrawDevice** device)
{
    if (port != nullptr) {
        *port = CurrentPort();
    }
    if (device != nullptr) {
        *device = gCurrentDevice;
    }
}

void PaintRegion(RegionHandle region)
{
    const Port* port = CurrentPort();
    if (port->device == nullptr || region == nullptr) {
        return;
    }
    PortDrawingScope scope(*port->device);
    Region deviceArea;
    deviceArea.area = region->area.translated(-port->bounds.left, -port->bounds.top);
    port->device->PaintRegionArea(&deviceArea);
}

void BeginRegionRecording()
{
    StartRecording(CurrentPort(), new PortRecording);
}

void EndRegionRecording(RegionHandle region)
{
    Port* port = CurrentPort();
    QRegion area;
    if (port->recording != nullptr && port->recording->kind == PortRecording::Kind::Outline) {
        for (const std::vector<QPoint>& outline : port->recording->outlines) {
            area ^= QRegion(QPolygon(QList<QPoint>(outline.begin(), outline.end())), Qt::OddEvenFill);
        }
        StopRecording(port);
    }
    region->area = area;
    region->serial = NextRegionSerial();
}

} // namespace platform
