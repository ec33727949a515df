/*
 * Implements regions as a QRegion paired with a serial number. A change to the area takes a fresh
 * serial from one global counter, so code that caches something built from a region can compare
 * numbers instead of areas. Handles are plain pointers that the caller owns from NewRegion to
 * DisposeRegion, and the operations expect them to be non-null.
 */
#include "platform/regions.h"

#include <QRect>

#include <algorithm>

#include "platform/qt/drawing_internal.h"
#include "platform/qt/regions_qt.h"

namespace platform {

namespace {

std::uint64_t gRegionSerial = 0;

// Toolbox edges exclude the right and bottom, while QRect's corner points are inclusive: left 0
// and right 10 become columns 0 to 9. An empty or reversed rectangle becomes an empty QRect.
QRect ToQRect(const ToolboxRect& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return {};
    }
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

void Changed(RegionHandle region)
{
    region->serial = NextRegionSerial();
}

// Limits instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536.
std::int16_t Clamp16(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

} // namespace

std::uint64_t NextRegionSerial()
{
    return ++gRegionSerial;
}

QRegion& QtRegionOf(RegionHandle region)
{
    // The caller gets a writable reference, so the region counts as changed beforehand. Writing
    // later through a kept reference takes no new serial; fetch it again for that.
    Changed(region);
    return region->area;
}

RegionHandle NewRegion()
{
    auto* region = new Region;
    Changed(region);
    return region;
}

void DisposeRegion(RegionHandle region)
{
    delete region;
}

void SetRectRegion(RegionHandle region, const ToolboxRect& rect)
{
    region->area = QRegion(ToQRect(rect));
    Changed(region);
}

void SetDeviceRectRegion(RegionHandle region, const DeviceRect& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        region->area = QRegion();
    } else {
        region->area = QRegion(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    Changed(region);
}

void CopyRegion(RegionHandle from, RegionHandle to)
{
    // Copying a region onto itself keeps its serial, so nothing cached from it is dropped.
    if (from != to) {
        to->area = from->area;
        Changed(to);
    }
}

void IntersectRegions(RegionHandle a, RegionHandle b, RegionHandle result)
{
    // The new area is complete before it is assigned, so the result may be one of the operands;
    // the same holds for union and subtraction.
    result->area = a->area.intersected(b->area);
    Changed(result);
}

void UnionRegions(RegionHandle a, RegionHandle b, RegionHandle result)
{
    result->area = a->area.united(b->area);
    Changed(result);
}

void SubtractRegions(RegionHandle a, RegionHandle b, RegionHandle result)
{
    result->area = a->area.subtracted(b->area);
    Changed(result);
}

void OffsetRegion(RegionHandle region, std::int32_t dh, std::int32_t dv)
{
    region->area.translate(dh, dv);
    Changed(region);
}

bool IsRegionEmpty(RegionHandle region)
{
    return region->area.isEmpty();
}

void ClearRegion(RegionHandle region)
{
    region->area = QRegion();
    Changed(region);
}

bool RegionsEqual(RegionHandle a, RegionHandle b)
{
    return a->area == b->area;
}

bool RectTouchesRegion(const ToolboxRect& rect, RegionHandle region)
{
    const QRect r = ToQRect(rect);
    return !r.isEmpty() && region->area.intersects(r);
}

bool RegionContainsPixel(RegionHandle region, std::int32_t h, std::int32_t v)
{
    return region->area.contains(QPoint(h, v));
}

ToolboxRect RegionBounds(RegionHandle region)
{
    const DeviceRect r = RegionDeviceBounds(region);
    // Toolbox rectangles list top before left, device rectangles left before top.
    return {Clamp16(r.top), Clamp16(r.left), Clamp16(r.bottom), Clamp16(r.right)};
}

std::vector<ToolboxRect> RegionRectangles(RegionHandle region)
{
    std::vector<ToolboxRect> rectangles;
    for (const QRect& r : region->area) {
        rectangles.push_back({Clamp16(r.top()), Clamp16(r.left()), Clamp16(r.bottom() + 1), Clamp16(r.right() + 1)});
    }
    return rectangles;
}

DeviceRect RegionDeviceBounds(RegionHandle region)
{
    if (region->area.isEmpty()) {
        return {};
    }
    const QRect r = region->area.boundingRect();
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// Rectangles that merely share an edge do not intersect: with one ending at 10 and the other
// starting at 10, the result is cleared and false returned. The result may be one of the inputs,
// as it is written last.
bool IntersectRects(const ToolboxRect& a, const ToolboxRect& b, ToolboxRect& result)
{
    const ToolboxRect r {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
    if (r.right <= r.left || r.bottom <= r.top) {
        result = {};
        return false;
    }
    result = r;
    return true;
}

} // namespace platform
