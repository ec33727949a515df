#pragma once

#include <cstdint>
#include <vector>

#include "platform/handle_owner.h"
#include "platform/toolbox_geometry.h"

namespace platform {

// Regions: arbitrary pixel areas behind an opaque handle. The same handles
// serve local regions (a port's clip and visible regions, recorded outlines)
// and device regions (a device's clip, the area a scroll uncovers); the
// coordinates are whatever system the caller keeps them in.
//
// A region covers pixels; a rectangle region of (top, left, bottom, right)
// covers [left, right) x [top, bottom). Every result handle must already
// exist (made by NewRegion) and may be one of the operands.
struct Region;
using RegionHandle = Region*;

RegionHandle NewRegion();                          // empty
void DisposeRegion(RegionHandle region);            // null is allowed
// A region disposed with its owner: RegionOwner area(NewRegion()).
using RegionOwner = HandleOwner<RegionHandle, DisposeRegion>;

void SetRectRegion(RegionHandle region, const ToolboxRect& rect);     // an empty rectangle gives an empty region
void SetDeviceRectRegion(RegionHandle region, const DeviceRect& rect);
// The pixels of the ellipse inscribed in the rectangle; an empty rectangle
// gives an empty region.
void SetOvalRegion(RegionHandle region, const ToolboxRect& rect);
void CopyRegion(RegionHandle from, RegionHandle to);
void IntersectRegions(RegionHandle a, RegionHandle b, RegionHandle result);
void UnionRegions(RegionHandle a, RegionHandle b, RegionHandle result);
void SubtractRegions(RegionHandle a, RegionHandle b, RegionHandle result);   // a minus b
void OffsetRegion(RegionHandle region, std::int32_t dh, std::int32_t dv);
bool IsRegionEmpty(RegionHandle region);
void ClearRegion(RegionHandle region);
bool RegionsEqual(RegionHandle a, RegionHandle b);

// Whether the rectangle shares at least one pixel with the region.
bool RectTouchesRegion(const ToolboxRect& rect, RegionHandle region);
// Whether the pixel at (h, v) belongs to the region.
bool RegionContainsPixel(RegionHandle region, std::int32_t h, std::int32_t v);
// The smallest rectangle holding the region; all zero when it is empty.
// RegionBounds clamps to 16 bits.
ToolboxRect RegionBounds(RegionHandle region);
DeviceRect RegionDeviceBounds(RegionHandle region);
// The region as rectangles that do not overlap and together cover it, in
// bands from top to bottom, each band's from left to right; none when it is
// empty. Clamped to 16 bits like RegionBounds.
std::vector<ToolboxRect> RegionRectangles(RegionHandle region);

// The intersection of two rectangles. When they share no pixel the result is
// all zero and the answer is false. result may be one of the operands.
bool IntersectRects(const ToolboxRect& a, const ToolboxRect& b, ToolboxRect& result);

// Fills the region (local coordinates of the current port) through the port's
// device with the port's pen pattern and pen mode, clipped as every drawing.
// Nothing without a device.
void PaintRegion(RegionHandle region);

// Outline recording on the current port. Between BeginRegionRecording and
// EndRegionRecording every line drawn on that port (DrawLineTo, DrawLineBy)
// adds to the outline and draws nothing; the port's pen is hidden meanwhile
// (visibility lowered by one, raised again at the end). A line that does not
// start where the previous one ended starts a new closed outline.
// EndRegionRecording stores the area enclosed by the closed outlines under
// the even-odd rule into region (replacing its contents). A second Begin while
// one records restarts the recording; an End without a Begin clears region.
void BeginRegionRecording();
void EndRegionRecording(RegionHandle region);

} // namespace platform
