#pragma once

#include <cstdint>

#include "platform/toolbox_geometry.h"

namespace platform {

// Polygons recorded on the current port. BeginPolygon starts recording (the
// pen is hidden meanwhile, as for outlines): each DrawLineTo / DrawLineBy adds
// its end point, the first one also the pen location it starts from.
// EndPolygon stops recording into the polygon that records on the current
// port. Points are in the local coordinates of that port.
struct PolygonShape;
using PolygonHandle = PolygonShape*;

// Starts recording on the current port and answers the new polygon (owned by
// the caller, freed with DisposePolygon). A recording already running on that
// port stops first.
PolygonHandle BeginPolygon();
void EndPolygon();
void DisposePolygon(PolygonHandle polygon);             // null is allowed; stops its recording

std::int32_t PolygonPointCount(PolygonHandle polygon);
ToolboxPoint PolygonPointAt(PolygonHandle polygon, std::int32_t index);

// Draws through the current port's device (nothing without one, or for fewer
// than two points):
// PaintPolygon fills with the pen pattern (bit 1 foreground, bit 0 background)
// and the pen mode, without an outline, winding rule;
// FramePolygon outlines the closed polygon with a pen of the foreground colour,
// width (w + h) / 2 and the pen mode, nothing filled.
// Both draw exactly what the device's DrawPolygon draws with the same pen and
// brush, so a polygon drawn through the device directly gives the same pixels.
void PaintPolygon(PolygonHandle polygon);
void FramePolygon(PolygonHandle polygon);

} // namespace platform
