#pragma once

#include <cstdint>

#include "astro/rect_geometry.h"
#include "platform/rgb_colour.h"

class TOrbitPath;

// The pass flags of a node: the near pass (in front of the parent) starts
// at the node flagged kNearPassStart, the far pass at kFarPassStart.
inline constexpr std::int32_t kNearPassStart = 1;
inline constexpr std::int32_t kFarPassStart = 2;

// Fine points are in 1/256 pixel.
inline constexpr std::int32_t kFinePointUnit = 256;

// The most steps any walk of a path's ring takes, so that a damaged ring
// cannot hang the drawing.
inline constexpr std::int32_t kRingWalkLimit = 2001;

// One point of an orbit path's ring: the point of the ellipse at the
// eccentric anomaly E, projected into the path's view when made. Nodes are
// linked by `next` in increasing E; the path owns them.
class TOrbitNode {
public:
    // The point at E (an E that is not a number becomes 0), projected; the
    // flags are the pass flags, the colour that of the segment starting here.
    TOrbitNode(const TOrbitPath& path, double E, std::int32_t flags, const TRGBColour& colour);
    virtual ~TOrbitNode() = default;
    TOrbitNode(const TOrbitNode&) = delete;
    TOrbitNode& operator=(const TOrbitNode&) = delete;

    // Links the node into the ring after the first node n, from `first` on,
    // whose forward span to its next node holds E (E at n's own E counts,
    // so a node joins the nodes of equal E after them). False, linking
    // nothing, when no such node is found within kRingWalkLimit steps.
    bool InsertInOrder(TOrbitNode& first);

    // The marker drawn at the node; a plain node draws none.
    virtual void Draw(TOrbitPath& /*path*/) {}

    double E = 0.0;
    double cosE = 1.0;
    // From the observer, au.
    double distance = 0.0;
    // OctagonalDistance from the frame centre to the screen point.
    std::int32_t centreDistance = 0;
    // Whole pixels; a point that does not project lies on the field circle.
    LongPoint screenPoint;
    // 24.8 fixed point.
    LongPoint finePoint;
    TOrbitNode* next = nullptr;
    // The outer neighbours with which the node's window was last found
    // smooth.
    TOrbitNode* smoothBefore = nullptr;
    TOrbitNode* smoothAfter = nullptr;
    std::int32_t flags = 0;
    bool visible = false;
    // Visible and within the path's half extent + 500 of the frame centre.
    bool nearView = false;
    TRGBColour colour;
};

// An angle in [0, 2 pi).
double NormaliseAnomaly(double angle);
// The forward span from one eccentric anomaly to another, in [0, 2 pi).
double ForwardAnomalySpan(double from, double to);
