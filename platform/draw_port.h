#pragma once

#include <cstdint>

#include "platform/draw_device.h"
#include "platform/regions.h"
#include "platform/rgb_colour.h"
#include "platform/toolbox_geometry.h"

namespace platform {

struct PortRecording;

// Pen transfer modes kept by a port (the pen mode). 0-7 are the source modes,
// 8-15 the pattern modes; the drawing layer maps them onto raster operations.
constexpr std::int16_t kModeCopy = 0;
constexpr std::int16_t kModeOr = 1;
constexpr std::int16_t kModeXor = 2;
constexpr std::int16_t kModePatternCopy = 8;
constexpr std::int16_t kModePatternXor = 10;
// Subtracts the pen colour from what lies under it, each channel pinned at
// black (the eclipse shading's fills).
constexpr std::int16_t kModeSubtract = 35;

// Every port of this program is a colour port: both top bits of its version
// word are set.
constexpr std::uint16_t kColourPortVersion = 0xC000;

// The pen record saved and restored whole: 18 bytes, location, size, mode
// and pattern.
struct PenState {
    ToolboxPoint location;
    ToolboxPoint size;        // v = height, h = width
    std::int16_t mode = kModePatternCopy;
    Pattern pattern {};
};
static_assert(sizeof(PenState) == 18);

// A drawing port: the toolbox-side drawing state. The drawing layer reads and
// writes these fields directly where it needs to (pen location, visibility,
// colours, text size); the functions below keep the invariants of the rest.
//
// A port is made usable with OpenDrawPort and must be closed with
// CloseDrawPort, which frees its regions. A port does not own its device.
struct Port {
    std::uint16_t version = kColourPortVersion;
    // The port rectangle. Its top-left is the origin: a local point (h, v)
    // lies at device pixel (h - bounds.left, v - bounds.top).
    ToolboxRect bounds {0, 0, 32767, 32767};
    RegionHandle visibleRegion = nullptr;   // local coordinates
    RegionHandle clipRegion = nullptr;      // local coordinates
    ToolboxPoint penLocation;
    ToolboxPoint penSize {1, 1};
    std::int16_t penMode = kModePatternCopy;
    Pattern penPattern {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::int16_t penVisibility = 0;         // drawn while 0 or more
    TRGBColour foreColour {0, 0, 0};
    TRGBColour backColour {0xFFFF, 0xFFFF, 0xFFFF};
    std::uint8_t textFace = 0;              // style bits; kept, never applied to fonts
    std::int16_t textMode = kModeOr;        // text transfer mode; state only
    std::int16_t textSize = 0;              // pixels; 0 means the default (12)
    // Where this port's own drawing (regions, polygons, pictures, icons, lines
    // made with DrawLineTo) goes; null draws nothing.
    DrawDevice* device = nullptr;
    PortRecording* recording = nullptr;     // an outline or polygon being recorded
};

// Makes a port usable: default state (the values above), a wide-open clip
// region (-32768..32767 in both directions) and a visible region equal to
// the bounds; then makes it the current port.
void OpenDrawPort(Port* port);
// Frees the port's regions and any recording; the port stops being current
// (the default screen port becomes current when it was).
void CloseDrawPort(Port* port);

// The current port. From start-up the default screen port (wide-open bounds
// and regions, no device) is current.
void SetCurrentPort(Port* port);
Port* CurrentPort();
Port* DefaultScreenPort();

// The remaining calls work on the current port.

// Moves the origin: the port rectangle keeps its size and gets (h, v) as its
// top-left; the visible region moves with it, the clip region does not.
void SetPortOrigin(std::int16_t h, std::int16_t v);
// Resizes the port rectangle (origin kept) and sets the visible region to it.
void SetPortSize(std::int16_t width, std::int16_t height);

// Clip region: set to a rectangle, copied out, copied in.
void ClipToRect(const ToolboxRect& rect);
void CopyClipRegion(RegionHandle to);
void SetClipRegion(RegionHandle from);

// The pen.
void ReadPenState(PenState& state);
void WritePenState(const PenState& state);
// Size 1 x 1, mode pattern copy, black (all ones) pattern. Location and
// visibility unchanged.
void ResetPenState();
void HidePortPen();                                     // visibility - 1
void ShowPortPen();                                     // visibility + 1
void SetPortPenSize(std::int16_t width, std::int16_t height);
void SetPortPenMode(std::int16_t mode);
void SetPortPenPattern(const Pattern& pattern);
void MovePenTo(std::int16_t h, std::int16_t v);
void MovePenBy(std::int16_t dh, std::int16_t dv);
// Lines from the pen location, which then moves to the end point. While an
// outline or polygon records, the line is recorded and not drawn. Otherwise,
// with a device and a visible pen, the line is drawn through the device in
// the foreground colour with width (w + h) / 2 and the pen mode's raster
// operation; in copy mode the end pixel is drawn too.
void DrawLineTo(std::int16_t h, std::int16_t v);
void DrawLineBy(std::int16_t dh, std::int16_t dv);
// Whether an outline (region) or a polygon is recording on the current port.
bool IsRecordingOutline();
bool IsRecordingPolygon();

// The raster operation of a pen transfer mode: 0 and 8 copy, 1 9 35 and,
// 2 10 not-xor, 3 11 not-source-or, 4 12 not-source, 5 13 not-source-and,
// 6 14 xor, 7 15 or; any other mode draws nothing.
RasterOp RasterOpForPenMode(std::int16_t mode);

// Colours (16-bit channels).
void SetForeColour(const TRGBColour& colour);
void SetBackColour(const TRGBColour& colour);
TRGBColour ForeColour();
TRGBColour BackColour();

// Text state (kept for the drawing layer; the face and mode never change
// how text is drawn).
void SetPortTextFace(std::uint8_t face);
void SetPortTextSize(std::int16_t size);
void SetPortTextMode(std::int16_t mode);

// Graphics target: a port with the device that draws it. SetGraphicsTarget
// makes the port current and remembers the device; SetCurrentPort alone
// leaves the remembered device. Both start as the default screen port and no
// device.
void SetGraphicsTarget(Port* port, DrawDevice* device);
void GetGraphicsTarget(Port** port, DrawDevice** device);

} // namespace platform
