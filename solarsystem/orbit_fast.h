#pragma once

#include <array>
#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"
#include "solarsystem/orbit_outline_tables.h"
#include "solarsystem/spline_polyline.h"

class TSkyProjection;
class TSkyViewLayersInterface;
class TSolarBody;

// Fast orbits: the orbit of a body about its parent drawn as 40 points of
// its ellipse joined by a spline polyline, in the body's orbit colour.

// The orbit scale state of one fast orbit drawing: near the parent the
// orbit is measured in units of 40 a, so that the ellipse (1/40 in 1.31)
// and the parent's distance both fit the fixed-point range.
struct FastOrbitScale {
    // 1/40 in 1.31: the semi-major axis in units of the reference radius.
    static constexpr Fract31 kOrbitScale = 0x3333333;
    static constexpr double kReferenceRadii = 40.0;
    // The parent nearer than this many semi-major axes: the near method.
    static constexpr double kNearLimitRadii = kReferenceRadii * 0.85;

    double referenceRadius = 0.0;   // 40 a
    double nearLimit = 0.0;         // 34 a
    FixedMatrix3 view;              // equator of date to the camera
    FixedMatrix3 product;           // orbit plane to the camera
};

// The ellipse of the outline in 1.31: the semi-major axis (the size), the
// offset of its centre from the focus (size x e) and the semi-minor axis.
struct OrbitOutlineShape {
    Fract31 size = 0;
    Fract31 focusOffset = 0;
    Fract31 minor = 0;
};

// The shape of an ellipse of the size (at most 1) and eccentricity (0 to
// below 1).
OrbitOutlineShape MakeOrbitOutlineShape(double size, double e);

using OrbitOutlinePoints = std::array<SplinePoint, kOrbitOutlineSteps>;

// The near method's points: centre is the parent as seen from the observer
// (equator of date) in units of the reference radius. A point is drawable
// when it lies beyond the parent and the pass has bit 0, or in front of it
// and the pass has bit 1; when it lies in front of the viewer; and when
// neither it nor an earlier point of the loop lies within 0.32 a of the
// observer.
void NearOrbitPoints(const FastOrbitScale& scale, const FixedVector3& centre, const OrbitOutlineShape& shape,
                     const TSkyProjection& projection, int pass, OrbitOutlinePoints& points);
// The far method's points: the outline measured in units of the parent's
// distance, projected about the view centre as directions from it and
// moved by shift onto the parent's screen point; drawable by the pass
// alone. direction is the parent's unit direction (equator of date).
void FarOrbitPoints(const FastOrbitScale& scale, const FixedVector3& direction, const OrbitOutlineShape& shape,
                    const TSkyProjection& projection, const LongPoint& shift, int pass, OrbitOutlinePoints& points);

// Draws one pass of the child's orbit about its parent at T: 1 the part
// beyond the parent, 2 the part in front of it, 3 the whole orbit. With the
// observer inside the orbit pass 1 draws the whole orbit and pass 2
// nothing. Nothing is drawn for an orbit under 5 pixels across, one whose
// circle lies more than 5000 pixels from the view centre, or a degenerate
// one (no finite positive size, or an open orbit). Answers whether the
// whole orbit was drawn in this pass, or true when nothing was to be drawn.
bool DrawOrbitFast(TSolarBody& child, TSkyViewLayersInterface& view, double T, int pass);
