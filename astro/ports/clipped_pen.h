#pragma once

#include <cstdint>

#include "astro/rect_geometry.h"
#include "platform/installed.h"

// A point of the clipped pen: 32-bit, so that projected points far outside
// any window keep their true place.
using PenPoint = LongPoint;

// The pen that draws sky lines, clipped to a rectangle, from 32-bit points.
class TClippedPenInterface {
public:
    static constexpr const char* kServiceName = "sky pen";

    virtual ~TClippedPenInterface() = default;

    // A point outside the clip rectangle is left as it is. A point inside it
    // moves to a corner: to the right edge when its horizontal coordinate is
    // at least half the rectangle's width, else to the left edge; to the top
    // edge when its vertical coordinate is below half the rectangle's height,
    // else to the bottom edge. Callers use it for points behind the viewer.
    virtual void SnapToNearestCorner(PenPoint& point) = 0;
    // A line from the current point to the given one; a segment lying wholly
    // outside the clip rectangle is drawn clamped onto the border, so closed
    // outlines stay closed. The point becomes the current point.
    virtual void LineToClamped(const PenPoint& point) = 0;

    // The current point, set without drawing.
    virtual void SetCurrentPoint(const PenPoint& point) { currentPoint_ = point; }
    PenPoint GetCurrentPoint() const { return currentPoint_; }

protected:
    PenPoint currentPoint_;
};

// The installed sky pen; null when none is.
inline TClippedPenInterface* SkyPen()
{
    return platform::Installed<TClippedPenInterface>::Find();
}
