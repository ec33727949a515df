#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "astro/rect_geometry.h"
#include "solarsystem/planet_disc_rules.h"

class LPolygon;
class TSolarBody;

// The terminator of the disc being drawn, as screen points (v, h): the phase
// shape appends them, the dither reads them, and the full disc's drawing
// empties the list at its end. Points beyond the last slot are dropped.
struct TerminatorPoints {
    static constexpr std::int32_t kCapacity = 73;

    void Reset() { count = 0; }
    // Clamped to 16 bits.
    void Append(LongPoint point);

    std::array<Point16, kCapacity> points {};
    std::int32_t count = 0;
};

inline TerminatorPoints gTerminatorPoints;

// The dark part of the disc being drawn: a polygon when it is partly lit.
struct PhaseShape {
    DiscPhase phase = DiscPhase::kAllLit;
    std::unique_ptr<LPolygon> polygon;
};

// The dark part's outline: the terminator from one horn to the other, then
// the limb back 2 pixels outside the disc, recorded as a polygon and drawn
// with the sky pen; the terminator's points go to gTerminatorPoints. A far
// body's shape is always partly lit; a near body's may be all lit or all
// dark where the terminator lies beyond its limb, with no polygon.
PhaseShape BuildPhaseShape(TSolarBody& body);
PhaseShape BuildPhaseShapeFar(TSolarBody& body);
PhaseShape BuildPhaseShapeNear(TSolarBody& body);
