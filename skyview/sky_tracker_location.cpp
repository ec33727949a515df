/*
 * Moves the observer by dragging the sky view, either over a body's surface or through space. On a
 * surface, each mouse step is resolved along and across the body's axis as projected on the
 * screen, and added to the present position. In space, the direction is worked out afresh from the
 * start of the drag and the whole distance from the anchor. Both paths change the sky state's
 * location directly, then redraw fast and refresh the tools palette. Angles are in radians.
 */
#include "skyview/sky_tracker_location.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/core/fixed_vector.h"
#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_clock.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/space_location.h"
#include "platform/input_events.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// Positions are asked for exactly, not from a cache of lower precision.
constexpr double kLocationTrackerPrecision = 0.0;
// Shorter than this on the screen, the axis gives no direction.
constexpr double kLocationShortestAxis = 2.0;
constexpr double kLocationSlowFactor = 0.1;

double ClampDraggedLatitude(double latitude)
{
    return std::clamp(latitude, -std::numbers::pi / 2, std::numbers::pi / 2);
}

} // namespace

// For any other kind of location this returns false and leaves the outputs untouched, so callers
// must set them beforehand. A position in space has no time zone and reports 0.
bool TakeLatLong(TViewingLocation& location, double& latitude, double& longitude, std::int32_t& zoneOffset)
{
    if (auto* surface = dynamic_cast<TPlanetSurfaceLocation*>(&location)) {
        SphericalPosition position;
        surface->GetSurfacePosition(position);
        latitude = position.latitude;
        longitude = position.longitude;
        zoneOffset = surface->GetZoneOffset();
        return true;
    }
    if (auto* space = dynamic_cast<TSpaceLocation*>(&location)) {
        Vector3 ecliptic;
        space->GetEclipticPosition(ecliptic, kLocationTrackerPrecision);
        const SphericalPosition position = CartesianToSpherical(ecliptic);
        latitude = position.latitude;
        longitude = position.longitude;
        zoneOffset = 0;
        return true;
    }
    return false;
}

SphericalPosition SurfaceDragMove(const SphericalPosition& location, platform::ToolboxPoint last,
                                  platform::ToolboxPoint point, const LongPoint& south, const LongPoint& north,
                                  double radiansPerPixel, bool slow, SurfaceDragSteps& steps)
{
    double dh = last.h - point.h;
    double dv = point.v - last.v;
    if (slow) {
        dh *= kLocationSlowFactor;
        dv *= kLocationSlowFactor;
    }
    const double ax = static_cast<double>(north.h) - south.h;
    const double ay = static_cast<double>(north.v) - south.v;
    const double length = std::hypot(ax, ay);
    if (length > kLocationShortestAxis) {
        // Screen rows grow downwards, so an axis with north straight up has a negative ay. At
        // 0.001 radians per pixel alongAxis is then -0.001 and acrossAxis 0, and a step of 10
        // right and 5 down adds 0.01 to the longitude and takes 0.005 off the latitude.
        steps.alongAxis = ay / length * radiansPerPixel;
        steps.acrossAxis = ax / length * radiansPerPixel;
    } else {
        // With the axis nearly end-on, the steps of the previous pass are reused. Beyond 45
        // degrees either way the signs are forced so that the vertical part of the move, up or
        // down, pushes the latitude towards the nearer pole; between those limits alongAxis keeps
        // its sign.
        dv = -std::abs(dv);
        if (location.latitude > std::numbers::pi / 4) {
            steps.alongAxis = -std::abs(steps.alongAxis);
        } else if (location.latitude < -std::numbers::pi / 4) {
            steps.alongAxis = std::abs(steps.alongAxis);
        }
    }
    const double cu = steps.alongAxis;
    const double cv = steps.acrossAxis;
    return {location.longitude + cu * dh + cv * dv, ClampDraggedLatitude(location.latitude - cv * dh + cu * dv),
            location.distance};
}

TLatLongTracker::TLatLongTracker(TSkyView& view, platform::ToolboxPoint anchor) : TViewTracker(view, anchor) {}

TLatLongTracker::~TLatLongTracker()
{
    // Also lowers the flag for a drag that did not reach End. The base destructor runs after this
    // and gives back the image.
    SetLocationDragging(false);
}

void TLatLongTracker::Begin()
{
    TViewTracker::Begin();
    SetLocationDragging(true);
    std::int32_t zone = 0;
    TViewingLocation* location = GetView().GetSkyStateObject().GetViewingLocation();
    if (location != nullptr) {
        // Only the drag in space uses start_; the surface drag reads its position anew at each
        // step.
        TakeLatLong(*location, start_.latitude, start_.longitude, zone);
    }
    last_ = GetAnchor();
}

void TLatLongTracker::Continue(platform::ToolboxPoint anchor, platform::ToolboxPoint point, bool moved)
{
    TViewingLocation* location = GetView().GetSkyStateObject().GetViewingLocation();
    if (dynamic_cast<TPlanetSurfaceLocation*>(location) != nullptr) {
        // Without a move the surface position stays: the drag follows the
        // mouse step by step along the body's axis.
        if (!moved) {
            return;
        }
        MoveOnSurface(point);
    } else if (dynamic_cast<TSpaceLocation*>(location) != nullptr) {
        // Runs even for a resting mouse, so the dragged direction is set again at the location's
        // current distance.
        MoveInSpace(anchor, point);
    } else {
        return;
    }
    DrawFast();
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->RefreshLocation();
    }
}

bool TLatLongTracker::ProjectedAxis(LongPoint& south, LongPoint& north) const
{
    // The cast to a reference throws for any other kind of location; Continue has checked the kind
    // before coming here.
    auto& surface = dynamic_cast<TPlanetSurfaceLocation&>(*GetView().GetSkyStateObject().GetViewingLocation());
    TSolarBody* body = surface.GetBody();
    TSkyClock* clock = GetView().GetClock();
    if (body == nullptr || clock == nullptr) {
        return false;
    }
    // The zenith of the north pole's point is the axis.
    FixedMatrix3 poleFrame;
    body->GetBodyFixedMatrix(clock->GetDynamicalCenturies(), 0.0, std::numbers::pi / 2, poleFrame);
    const FixedVector3 northPole {poleFrame.m[2][0], poleFrame.m[2][1], poleFrame.m[2][2]};
    const FixedVector3 southPole {-northPole.x, -northPole.y, -northPole.z};
    // Only the axis's direction on the screen matters, and one pole always
    // lies behind the observer: both are projected whether in view or not.
    TSkyProjection& projection = *GetView().GetProjection();
    projection.SkyToScreenLong(kFrameEquatorOfDate, northPole, north);
    projection.SkyToScreenLong(kFrameEquatorOfDate, southPole, south);
    return true;
}

void TLatLongTracker::MoveOnSurface(platform::ToolboxPoint point)
{
    auto& surface = dynamic_cast<TPlanetSurfaceLocation&>(*GetView().GetSkyStateObject().GetViewingLocation());
    SphericalPosition position;
    surface.GetSurfacePosition(position);
    LongPoint south;
    LongPoint north;
    if (!ProjectedAxis(south, north)) {
        // Equal points make an axis of length 0, which sends SurfaceDragMove down its short-axis
        // branch.
        south = north = {};
    }
    const SphericalPosition moved = SurfaceDragMove(position, last_, point, south, north, radiansPerPixel_,
                                                    platform::IsAltKeyDown(), steps_);
    surface.SetLongitude(moved.longitude, true);
    surface.SetLatitude(moved.latitude);
    // The next step is measured from here; without this, movement already applied would be added
    // again.
    last_ = point;
}

void TLatLongTracker::MoveInSpace(platform::ToolboxPoint anchor, platform::ToolboxPoint point)
{
    auto& space = dynamic_cast<TSpaceLocation&>(*GetView().GetSkyStateObject().GetViewingLocation());
    Vector3 ecliptic;
    space.GetEclipticPosition(ecliptic, kLocationTrackerPrecision);
    const double distance = CartesianToSpherical(ecliptic).distance;
    // Working from the start keeps rounding from building up, and bringing the pointer back to the
    // anchor restores the starting direction. At 0.001 radians per pixel, 100 right and 50 down
    // gives longitude -0.1 and latitude +0.05 from the start.
    const double longitude = start_.longitude - (point.h - anchor.h) * radiansPerPixel_;
    const double latitude = ClampDraggedLatitude(start_.latitude + (point.v - anchor.v) * radiansPerPixel_);
    space.SetPositionFromEcliptic(SphericalToCartesian(SphericalPosition(longitude, latitude, distance)));
}

void TLatLongTracker::End()
{
    // The flag is still raised while the base class invalidates the sky and broadcasts the redraw.
    // The state is then marked as changed even if the mouse did not move.
    TViewTracker::End();
    SetLocationDragging(false);
    GetView().GetSkyStateObject().SetChanged(true);
}
