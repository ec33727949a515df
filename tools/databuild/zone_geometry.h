#pragma once

#include <array>
#include <vector>

// The sky zones of the packaged star files: the 20 faces of an icosahedron,
// each split into four children per level by its edges' midpoints. A zone
// carries a frame (its centre and two axes) in which its stars' positions
// are given as gnomonic coordinates.

using ZoneVector = std::array<double, 3>;

struct ZoneTriangle {
    ZoneVector c0, c1, c2;
};

struct ZoneFrame {
    ZoneVector centre;   // the normalised sum of the corners
    ZoneVector axis0;    // towards increasing right ascension: north x centre
    ZoneVector axis1;    // towards the north: centre x axis0
};

inline constexpr int kMaxZoneLevel = 5;

ZoneVector ZoneNormalised(const ZoneVector& v);
double ZoneDot(const ZoneVector& a, const ZoneVector& b);
ZoneVector ZoneCross(const ZoneVector& a, const ZoneVector& b);
// The angle between two directions, in radians.
double ZoneAngle(const ZoneVector& a, const ZoneVector& b);

// The zones of a level (0 to kMaxZoneLevel), 20 x 4^level of them in file
// order: zone z of level L + 1 is child z mod 4 of zone z div 4.
const std::vector<ZoneTriangle>& ZoneTriangles(int level);
ZoneFrame FrameOfZone(const ZoneTriangle& zone);
// The largest gnomonic coordinate of any corner of any zone of the level.
double ZoneCoordinateLimit(int level);
// Whether a unit direction lies inside the zone, edges within the tolerance
// (radians) counting as inside.
bool ZoneContains(const ZoneTriangle& zone, const ZoneVector& direction, double tolerance);
