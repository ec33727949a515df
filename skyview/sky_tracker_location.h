#pragma once

#include <cstdint>

#include "astro/core/vector3.h"
#include "astro/rect_geometry.h"
#include "skyview/sky_tracker.h"

class TViewingLocation;

// Where the observer stands as the location scroller moves it: a surface
// position's longitude and latitude and its time-zone offset, or a space
// position's ecliptic longitude and latitude (zone 0). False for any other
// kind of location.
bool TakeLatLong(TViewingLocation& location, double& latitude, double& longitude, std::int32_t& zoneOffset);

// The steps (radians per pixel of mouse movement along the screen axes)
// along the body's rotation axis, kept from the last move in which the axis
// was long enough on the screen to give them.
struct SurfaceDragSteps {
    double alongAxis = 0.0;
    double acrossAxis = 0.0;
};

// One move of the observer over a body's surface: the mouse moved from last
// to point, the body's axis runs on the screen from south to north. Dragging
// along the axis changes the latitude, across it the longitude. An axis
// shorter than 2 pixels (seen along it) keeps the steps of the last move,
// moving on in the same direction. Alt slows the move ten times.
SphericalPosition SurfaceDragMove(const SphericalPosition& location, platform::ToolboxPoint last,
                                  platform::ToolboxPoint point, const LongPoint& south, const LongPoint& north,
                                  double radiansPerPixel, bool slow, SurfaceDragSteps& steps);

// The location scroller: drags the observer's latitude and longitude, the
// sky drawn fast at every move and the Tools palette's read-out following.
class TLatLongTracker : public TViewTracker {
public:
    TLatLongTracker(TSkyView& view, platform::ToolboxPoint anchor);
    ~TLatLongTracker() override;

protected:
    void Begin() override;
    void Continue(platform::ToolboxPoint anchor, platform::ToolboxPoint point, bool moved) override;
    void End() override;

private:
    // The body's axis on the screen, from the projections of its poles,
    // seen or not; false without a body or a clock.
    bool ProjectedAxis(LongPoint& south, LongPoint& north) const;
    void MoveOnSurface(platform::ToolboxPoint point);
    void MoveInSpace(platform::ToolboxPoint anchor, platform::ToolboxPoint point);

    SphericalPosition start_ {};
    platform::ToolboxPoint last_ {};
    SurfaceDragSteps steps_ {};
};
