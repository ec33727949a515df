/*
 * Builds the triangular sky zones and the local frames in which star positions are stored.
 * ZoneTriangles starts from the icosahedron's faces and derives each level from the one before;
 * FrameOfZone sets up a tangent plane for a triangle, and ZoneCoordinateLimit measures how far a
 * level's corners reach on those planes. Star files identify zones and scale coordinates by these
 * results, so the order of corners, faces and children is part of the file format.
 */
#include "tools/databuild/zone_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "astro/core/vector3.h"

namespace {

ZoneVector Sum(const ZoneVector& a, const ZoneVector& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

// The twelve corners of the icosahedron.
std::array<ZoneVector, 12> IcosahedronCorners()
{
    const double golden = (1.0 + std::sqrt(5.0)) / 2.0;
    // Chosen so that a² + b² = 1, which puts each corner on the unit sphere: b is about 0.526 and
    // a about 0.851.
    const double b = 1.0 / std::sqrt(1.0 + golden * golden);
    const double a = b * golden;
    // The face table below refers to these corners by position, so their order must not change.
    return {{{a, b, 0},
             {0, a, b},
             {b, 0, a},
             {a, -b, 0},
             {0, a, -b},
             {-b, 0, a},
             {-a, b, 0},
             {0, -a, b},
             {b, 0, -a},
             {-a, -b, 0},
             {0, -a, -b},
             {-b, 0, -a}}};
}

// The corners of the 20 level-0 zones, in file order.
constexpr int kLevelZeroZones[20][3] = {
    {0, 3, 8}, {3, 0, 2},  {3, 2, 7}, {2, 5, 7},  {3, 10, 8}, {7, 10, 3}, {10, 7, 9}, {7, 5, 9},  {11, 8, 10}, {10, 9, 11},
    {9, 6, 11}, {6, 9, 5}, {8, 11, 4}, {6, 4, 11}, {1, 4, 6}, {6, 5, 1},  {4, 0, 8},  {4, 1, 0},  {1, 2, 0},  {5, 2, 1},
};

std::vector<ZoneTriangle> LevelZero()
{
    const std::array<ZoneVector, 12> corners = IcosahedronCorners();
    std::vector<ZoneTriangle> zones;
    for (const auto& zone : kLevelZeroZones) {
        zones.push_back({corners[static_cast<std::size_t>(zone[0])], corners[static_cast<std::size_t>(zone[1])],
                         corners[static_cast<std::size_t>(zone[2])]});
    }
    return zones;
}

// Midpoint e0 lies opposite corner c0, and so on, each pushed out to the unit sphere. Children 0
// to 2 keep the parent's corner of that number and child 3 is the middle one. All four keep the
// parent's winding, on which ZoneContains depends.
std::vector<ZoneTriangle> Children(const std::vector<ZoneTriangle>& parents)
{
    std::vector<ZoneTriangle> children;
    children.reserve(parents.size() * 4);
    for (const ZoneTriangle& p : parents) {
        const ZoneVector e0 = ZoneNormalised(Sum(p.c1, p.c2));
        const ZoneVector e1 = ZoneNormalised(Sum(p.c2, p.c0));
        const ZoneVector e2 = ZoneNormalised(Sum(p.c0, p.c1));
        children.push_back({p.c0, e2, e1});
        children.push_back({e2, p.c1, e0});
        children.push_back({e1, e0, p.c2});
        children.push_back({e0, e1, e2});
    }
    return children;
}

// Runs before a level is used as an array index, where a negative one would turn into a huge
// unsigned number.
void CheckLevel(int level)
{
    if (level < 0 || level > kMaxZoneLevel) {
        throw std::runtime_error("zone level " + std::to_string(level) + " is outside 0 to " +
                                 std::to_string(kMaxZoneLevel));
    }
}

} // namespace

// The vector must not be zero, as the division by its length has no guard.
ZoneVector ZoneNormalised(const ZoneVector& v)
{
    const double length = std::sqrt(ZoneDot(v, v));
    return {v[0] / length, v[1] / length, v[2] / length};
}

double ZoneDot(const ZoneVector& a, const ZoneVector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

ZoneVector ZoneCross(const ZoneVector& a, const ZoneVector& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double ZoneAngle(const ZoneVector& a, const ZoneVector& b)
{
    return AngleBetween(Vector3(a[0], a[1], a[2]), Vector3(b[0], b[1], b[2]));
}

const std::vector<ZoneTriangle>& ZoneTriangles(int level)
{
    CheckLevel(level);
    // The first call builds all the levels, whichever one is asked for, up to 20 x 4^5 = 20,480
    // zones at level 5. They then stay in place, so returned references remain valid until the
    // program ends.
    static const std::array<std::vector<ZoneTriangle>, kMaxZoneLevel + 1> levels = [] {
        std::array<std::vector<ZoneTriangle>, kMaxZoneLevel + 1> all;
        all[0] = LevelZero();
        for (std::size_t l = 1; l < all.size(); ++l) {
            all[l] = Children(all[l - 1]);
        }
        return all;
    }();
    return levels[static_cast<std::size_t>(level)];
}

ZoneFrame FrameOfZone(const ZoneTriangle& zone)
{
    ZoneFrame frame;
    frame.centre = ZoneNormalised(Sum(Sum(zone.c0, zone.c1), zone.c2));
    // The cross product vanishes only for a centre at a pole. Both poles are midpoints of
    // icosahedron edges, and therefore corners from level 1 on, so no zone has its centre there.
    frame.axis0 = ZoneNormalised(ZoneCross({0.0, 0.0, 1.0}, frame.centre));
    // Needs no normalising, since the centre and axis0 are perpendicular unit vectors.
    frame.axis1 = ZoneCross(frame.centre, frame.axis0);
    return frame;
}

double ZoneCoordinateLimit(int level)
{
    CheckLevel(level);
    static std::array<double, kMaxZoneLevel + 1> limits{};
    double& limit = limits[static_cast<std::size_t>(level)];
    // Zero marks a level not yet measured; a measured limit is always positive, so the corners are
    // walked once per level.
    if (limit == 0.0) {
        for (const ZoneTriangle& zone : ZoneTriangles(level)) {
            const ZoneFrame frame = FrameOfZone(zone);
            for (const ZoneVector& corner : {zone.c0, zone.c1, zone.c2}) {
                // Dividing by the depth along the centre projects the corner onto the plane that
                // touches the sphere at the centre, the inverse of what the star decoder does.
                const double depth = ZoneDot(corner, frame.centre);
                limit = std::max({limit, std::abs(ZoneDot(corner, frame.axis0) / depth),
                                  std::abs(ZoneDot(corner, frame.axis1) / depth)});
            }
        }
    }
    return limit;
}

bool ZoneContains(const ZoneTriangle& zone, const ZoneVector& direction, double tolerance)
{
    // Inside when the direction lies on the inner side of each edge's great
    // circle (the corners run counter-clockwise seen from outside).
    const double sine = std::sin(tolerance);
    // For a unit normal and a unit direction the dot product is the sine of the angle from the
    // edge's plane, negative outside; that is why the normal is normalised and the tolerance
    // compared as a sine.
    for (const auto& [a, b] : {std::pair{zone.c0, zone.c1}, std::pair{zone.c1, zone.c2}, std::pair{zone.c2, zone.c0}}) {
        if (ZoneDot(ZoneNormalised(ZoneCross(a, b)), direction) < -sine) {
            return false;
        }
    }
    return true;
}
