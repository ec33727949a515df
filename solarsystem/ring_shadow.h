#pragma once

#include <array>
#include <cstdint>

#include "astro/core/fixed_scalar.h"
#include "astro/rect_geometry.h"

// One edge of the planet's shadow on the ring plane as seen on the screen:
// a point on the line in 16.16 pixels and the line's unit normal in 1.31.
struct RingShadowEdge {
    LongPoint point;
    Fract31 normalV = 0;
    Fract31 normalH = 0;
};

// Where the planet's shadow meets a ring circle. The shadow is the cylinder
// of the planet's radius R along the sunlight; it cuts the ring plane in an
// ellipse R / sin E long and R wide, E being the Sun's elevation over the
// plane. On the circle of radius r it covers the points whose coordinate
// along the Sun's direction exceeds the limit, within the half width across
// that direction. With the Sun in the ring plane these are the tabled
// sqrt(r^2 - R^2) and R; with the Sun so high that r sin E >= R the shadow
// falls short of the circle.
struct RingShadowReach {
    Fract31 limit = 0;
    Fract31 halfWidth = 0;
    bool reaches = false;
};
// For the circle of the radius with its tabled limit, the Sun's elevation
// given by its sine (1.31).
RingShadowReach ShadowReachOnCircle(Fract31 radius, Fract31 tableLimit, Fract31 sunHeight);

// The edge line through two screen points (16.16): through the first plus
// three times the difference, its normal the difference turned a quarter
// turn at unit length. False when the points coincide.
bool MakeRingShadowEdge(const LongPoint& first, const LongPoint& second, RingShadowEdge& edge);

// The outline of the planet's shadow on one ring band, gathered point by
// point while the band's outline is walked: the band's points inside the
// shadow and, where the walk enters or leaves the shadow, its crossing with
// one of the shadow's two edges. Screen points are whole pixels.
class TRingShadowOutline {
public:
    static constexpr std::int32_t kMaxPoints = 96;
    // The bounds of the parameter along a segment (2.30) beyond which an
    // edge is taken not to cross it: -0.25 and 1.25.
    static constexpr Frac30 kLowestCrossing = -0x0FFFFFFF;
    static constexpr Frac30 kHighestCrossing = 0x4FFFFFFE;

    // Empties the outline and leaves the shadow.
    void Clear();
    // The two edges the crossings are found on; a degenerate edge switches
    // the search off (each crossing is then the point itself).
    void SetEdges(const RingShadowEdge& first, const RingShadowEdge& second);
    void DisableClipping() { clipping_ = false; }

    // The first point of a walk: it opens the outline when it lies in the
    // shadow.
    void StartShadow(bool inShadow, const LongPoint& point);
    // The next point of a walk after `previous`.
    void TrackShadow(bool inShadow, const LongPoint& point, const LongPoint& previous);

    // Where the segment from start to end crosses the edge; false when it
    // does not cross within the bounds above.
    bool IntersectShadowEdge(const RingShadowEdge& edge, const LongPoint& start, const LongPoint& end,
                             LongPoint& crossing) const;
    // The crossing with the first edge, else the second, else the end point
    // itself, added to the outline.
    void AddShadowCrossing(const LongPoint& start, const LongPoint& end);
    // Adds a point; points past the 96th are dropped.
    void Add(const LongPoint& point);

    bool InShadow() const { return inShadow_; }
    std::int32_t Count() const { return count_; }
    const LongPoint& Point(std::int32_t index) const { return points_[static_cast<std::size_t>(index)]; }

private:
    std::array<LongPoint, kMaxPoints> points_ {};
    std::int32_t count_ = 0;
    RingShadowEdge edges_[2] {};
    bool clipping_ = false;
    bool inShadow_ = false;
};
