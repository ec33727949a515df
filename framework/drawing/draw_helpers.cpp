/*
 * Converts rectangles, patterns and pen modes between the toolbox's terms and the device's. The
 * origin is read from the current port at each call, so a result holds just until the port or its
 * origin changes.
 */
#include "framework/drawing/draw_helpers.h"

#include <algorithm>

#include "platform/regions.h"

void GetPortOrigin(platform::ToolboxPoint& origin)
{
    const platform::Port* port = platform::CurrentPort();
    origin.v = port->bounds.top;
    origin.h = port->bounds.left;
}

void QDRectToWinRect(const platform::ToolboxRect& rect, platform::DeviceRect& winRect)
{
    platform::ToolboxPoint origin;
    GetPortOrigin(origin);
    winRect.left = rect.left - origin.h;
    winRect.top = rect.top - origin.v;
    // The extra pixel is on the right and bottom alone: with the origin at left 10, a rectangle
    // from 30 to 50 becomes 20 to 41.
    winRect.right = rect.right - origin.h + 1;
    winRect.bottom = rect.bottom - origin.v + 1;
}

void CopyImageWithin(platform::DrawDevice& device, const platform::Bitmap& image, const platform::DeviceRect& within,
                     std::int32_t left, std::int32_t top)
{
    const platform::RegionOwner savedClip(platform::NewRegion());
    const platform::RegionOwner clip(platform::NewRegion());
    // The old clip is copied first, because it is needed twice: to narrow the new one and to be
    // put back at the end.
    device.CopyClip(savedClip.Get());
    platform::SetDeviceRectRegion(clip.Get(), within);
    // Intersecting keeps the image inside the area the caller had already clipped to; setting the
    // rectangle alone would open that up.
    platform::IntersectRegions(clip.Get(), savedClip.Get(), clip.Get());
    device.SetClip(clip.Get());
    device.CopyImage(image, left, top);
    device.SetClip(savedClip.Get());
}

void InsetQDRect(platform::ToolboxRect& rect, std::int16_t dh, std::int16_t dv)
{
    // A negative dh or dv grows the rectangle. Nothing is clamped: 0 to 10 inset by 3 gives 3 to
    // 7, but by 6 gives 6 to 4.
    rect.left = static_cast<std::int16_t>(rect.left + dh);
    rect.right = static_cast<std::int16_t>(rect.right - dh);
    rect.top = static_cast<std::int16_t>(rect.top + dv);
    rect.bottom = static_cast<std::int16_t>(rect.bottom - dv);
}

bool PointInQDRect(const platform::ToolboxPoint& point, const platform::ToolboxRect& rect)
{
    // With edges 10 and 20, 10 is inside and 20 is not, so adjoining rectangles never share a
    // point and an empty one holds none.
    return rect.left <= point.h && point.h < rect.right && rect.top <= point.v && point.v < rect.bottom;
}

platform::Pattern PatternToBitmap(const platform::Pattern& pattern)
{
    platform::Pattern bits;
    // A row 0xF0 becomes 0x0F. The complement is computed as an int, so it is cut back to eight
    // bits.
    std::transform(pattern.begin(), pattern.end(), bits.begin(),
                   [](std::uint8_t row) { return static_cast<std::uint8_t>(~row); });
    return bits;
}

bool IsSolidPattern(const platform::Pattern& pattern)
{
    return std::all_of(pattern.begin(), pattern.end(), [](std::uint8_t row) { return row == 0xFF; });
}

void DeleteGdiObject(platform::FontHandle font)
{
    if (font != nullptr) {
        platform::DisposeDeviceFont(font);
    }
}

platform::RasterOp TransferModeToROP2(std::int16_t mode)
{
    return platform::RasterOpForPenMode(mode);
}

bool IsColourPort(const platform::Port* port)
{
    // Comparing with the whole mask means that one of its bits alone is not enough. A null port
    // gives false.
    return port != nullptr && (port->version & platform::kColourPortVersion) == platform::kColourPortVersion;
}
