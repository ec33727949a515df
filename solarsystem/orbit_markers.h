#pragma once

#include <array>

#include "solarsystem/orbit_node.h"

// The marks of an orbit's ascending node (a filled triangle), descending
// node (an outlined triangle) and pericentre (a thick tick). Each stands at
// its node, pointing along the orbit's screen direction, and is drawn only
// where the node is near the view and inside the path's grown frame, on a
// path large enough for marks.
class TOrbitMarker : public TOrbitNode {
public:
    using TOrbitNode::TOrbitNode;

    void Draw(TOrbitPath& path) override;

protected:
    // The triangle's corners: the node, the node plus twice the direction
    // d (the marker size long, toward the first node at least twice that
    // far on), and the node plus d turned a quarter turn.
    virtual void DrawTriangle(const std::array<LongPoint, 3>& corners) = 0;
};

class TAscendingNodeMarker : public TOrbitMarker {
public:
    using TOrbitMarker::TOrbitMarker;

protected:
    void DrawTriangle(const std::array<LongPoint, 3>& corners) override;
};

class TDescendingNodeMarker : public TOrbitMarker {
public:
    using TOrbitMarker::TOrbitMarker;

protected:
    void DrawTriangle(const std::array<LongPoint, 3>& corners) override;
};

class TPericentreMarker : public TOrbitMarker {
public:
    using TOrbitMarker::TOrbitMarker;

protected:
    // Only the side from the node to the quarter-turned corner, two pixels
    // wide.
    void DrawTriangle(const std::array<LongPoint, 3>& corners) override;
};
