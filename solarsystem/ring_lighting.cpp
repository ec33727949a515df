#include "solarsystem/ring_lighting.h"

#include <cstdlib>

#include "astro/core/vector3.h"
#include "astro/solar_body.h"
#include "solarsystem/body_projection.h"

namespace {

// A view direction seen almost along the pole is tilted to at least this
// much in x and y, so that the arcs keep a reference direction.
constexpr Fract31 kLeastRingViewComponent = 10000;

FixedVector3 UnitRingVector(Vector3 v)
{
    NormalizeVector(v);
    return VectorToFixed(v);
}

} // namespace

void PrepareRingLighting(TSolarBody& body)
{
    const BodyProjectionState& state = gBodyProjection;
    const FixedVector3 view = state.near ? state.centreFromObserver : UnitRingVector(body.GetObserverVector());
    FixedVector3 viewInBody = FixedTransposedMatrixTimesVector(state.poleMatrix, view);
    if (std::abs(viewInBody.x) < kLeastRingViewComponent && std::abs(viewInBody.y) < kLeastRingViewComponent) {
        viewInBody.x = kLeastRingViewComponent;
        viewInBody.y = kLeastRingViewComponent;
    }
    FixedVector3 sun = FixedTransposedMatrixTimesVector(state.poleMatrix, UnitRingVector(state.sunVector));
    const bool sunAbove = sun.z > 0;
    const Fract31 sunHeight = std::abs(sun.z);
    sun.z = 0;
    FixedNormalizeVector(sun);

    RingLighting& lighting = gRingLighting;
    lighting.viewDirection = viewInBody;
    lighting.sunInRingPlane = sun;
    lighting.sunHeight = sunHeight;
    lighting.sunAbove = sunAbove;
    lighting.litSideSeen = (viewInBody.z > 0 && sunAbove) || (viewInBody.z < 0 && !sunAbove);
}
