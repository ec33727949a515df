#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/rect_geometry.h"
#include "solarsystem/body_frames.h"

class TSkyProjection;
class TSolarBody;

// The body-frame projection: the operations that carry a point given in a
// body's own frame to the screen and back, for the discs, the warped surface
// pictures, the surface guides and the rings. Body-frame points are 1.31
// vectors scaled so that the body's surface lies at length 0.1.
//
// Two regimes. A near body (closer than 7.735 radii) is projected in true
// perspective: each point's direction from the observer goes through the
// view's projection. A far body is drawn as a small sphere about its screen
// position: each point is placed by its offset in the body's light frame as
// seen from the observer, projected near the view centre and moved onto the
// body's screen position.
//
// Set-up order for one body: PrepareBodyLighting, BuildBodyFrames, then
// SetUpBodyProjection; the mapping operations are valid from then until the
// next body is set up. One body at a time, on the drawing thread.

// What the projection takes of the body drawing.
struct BodyProjectionInput {
    TSkyProjection* projection = nullptr;   // the view's; must be set
    LongPoint centre;               // the body's screen position
    std::int32_t size = 0;          // the disc's diameter, pixels
    std::int32_t halfSize = 0;      // the disc's radius r, pixels (size / 2)
    double time = 0.0;              // Julian centuries of dynamical time
    std::int16_t phaseStyle = 0;    // the planet options' phase style
};

// The light, frames and constants of the body being set up.
struct BodyProjectionState {
    BodyProjectionInput drawing;

    // Where the observer's line of sight grazes the body (au), the depth of
    // that circle below the observer's distance and its radius.
    double limbDistance = 0.0;
    double limbDepth = 0.0;
    double limbRadius = 0.0;
    // The view matrix of frame 5.
    FixedMatrix3 viewMatrix;

    // From the Sun to the body (au) and its length.
    Vector3 sunVector;
    double sunDistance = 0.0;
    // The unit direction of the light on the body, and the cosine of the
    // phase angle (1 for the Sun and for unshaded phases).
    FixedVector3 lightDirection;
    double phaseCosine = 1.0;

    // Closer than 7.735 radii: the perspective regime.
    bool near = false;
    // A point about a million pixels out from the view centre toward the
    // body, where outlines go that cannot be projected.
    LongPoint farDirectionPoint;

    // Columns -b, a, o: o the viewing direction, a across it and the light.
    FixedMatrix3 lightFrame;
    // The body's pole matrix (body frame to frame 5) at the drawing time.
    FixedMatrix3 poleMatrix;
    // Near: body frame to view. Far: body frame to light frame.
    FixedMatrix3 nearMatrix;
    FixedMatrix3 farMatrix;
    // Light frame to view.
    FixedMatrix3 lightToView;

    // Near: the body's centre from the observer in units of ten radii (C0),
    // the same in the view frame (C), the length of C0, and the distance
    // from the observer within which points face it.
    FixedVector3 centreFromObserver;
    FixedVector3 viewCentre;
    std::int32_t centreLength = 0;
    std::int32_t limbCut = 0;

    // Far: the view centre less the body's screen position (pixels), and
    // the 1.31 scale that makes twice it times 0.1 the body's angular radius.
    LongPoint farOffset;
    Fract31 farScale = 0;
};

// The body being drawn; rewritten by each set-up.
extern BodyProjectionState gBodyProjection;

// Limb values, view matrix, the Sun vector, the light direction and phase
// cosine, the regime and the far direction point.
void PrepareBodyLighting(TSolarBody& body, const BodyProjectionInput& input);
// The light frame (a fixed substitute Sun direction when the Sun and the
// observer lie on one line through the body), the pole matrix at the
// drawing time and the regime's matrices.
void BuildBodyFrames(TSolarBody& body);
// The regime's constants: the near centre and limb cut, or the far offset
// and scale.
void SetUpBodyProjection(TSolarBody& body);

// A light-frame offset in the view: the third component dropped before and
// after the light-to-view matrix.
FixedVector3 LightFrameToViewOffset(const FixedVector3& lightPoint);

// The 24.8 screen point of a body point and whether it faces the observer;
// sunlight is the cosine of the Sun's incidence there (1.31, negative on the
// unlit side). A point the view cannot project (near) or on the far side
// (far) is moved out from the disc centre by (r + 1) / r, so that points on
// the limb land outside the disc.
bool ProjectBodyPoint(const TSolarBody& body, const FixedVector3& point, LongPoint& screen, Fract31& sunlight);
// The pixel point of a body point; answers whether it lies behind the body
// (or cannot be projected).
bool MapBodyVector(const TSolarBody& body, const FixedVector3& point, LongPoint& pixel);
// The same in 24.8.
bool MapBodyVectorFine(const TSolarBody& body, const FixedVector3& point, LongPoint& screen);
// The pixel point of a limb or terminator outline point; answers whether it
// lies behind. Points behind go onto the square about the disc, points that
// cannot be projected to the far direction point.
bool ProjectOutlinePoint(const TSolarBody& body, const FixedVector3& point, LongPoint& pixel);
// The body point under a screen point, on the near or (for a near body) the
// far side; answers whether the line of sight meets the body. A far body
// always answers, on its near side; where its light frame is seen edge on,
// with the point facing the observer.
bool MapWarpNode(const TSolarBody& body, Point16 screen, FixedVector3& bodyPoint, bool farSide);
