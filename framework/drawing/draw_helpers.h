#pragma once

#include <cstdint>

#include "platform/draw_device.h"
#include "platform/draw_port.h"
#include "platform/fonts.h"
#include "platform/toolbox_geometry.h"

// Small conversions between the port's local coordinates and the device,
// and between toolbox pen state and device drawing state.

// The top-left of the current port's rectangle.
void GetPortOrigin(platform::ToolboxPoint& origin);

// The device rectangle of a local rectangle: moved by the port origin and
// grown by one pixel on the right and bottom, as the shapes expect it.
void QDRectToWinRect(const platform::ToolboxRect& rect, platform::DeviceRect& winRect);

// Left and right move inwards by dh, top and bottom by dv.
void InsetQDRect(platform::ToolboxRect& rect, std::int16_t dh, std::int16_t dv);

// left <= h < right and top <= v < bottom.
bool PointInQDRect(const platform::ToolboxPoint& point, const platform::ToolboxRect& rect);

// The brush bits of a toolbox pattern: every row inverted, because a pattern
// bit 1 draws the foreground while a brush bit 0 draws the text colour.
platform::Pattern PatternToBitmap(const platform::Pattern& pattern);

// All eight rows are 0xFF.
bool IsSolidPattern(const platform::Pattern& pattern);

// Copies the image with its top-left at (left, top), clipped to the
// rectangle as well as to the device's clip, which is kept.
void CopyImageWithin(platform::DrawDevice& device, const platform::Bitmap& image, const platform::DeviceRect& within,
                     std::int32_t left, std::int32_t top);

// Frees a font unless it is null.
void DeleteGdiObject(platform::FontHandle font);

// The raster operation of a toolbox pen transfer mode.
platform::RasterOp TransferModeToROP2(std::int16_t mode);

// Both top bits of the port's version word are set (every port of this
// program is a colour port).
bool IsColourPort(const platform::Port* port);
