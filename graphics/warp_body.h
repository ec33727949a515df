#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"

class TSkyViewGraphicsInterface;
class TSolarBodyRecord;

// The length of a surface point in a body's frame: 0.1 in 1.31.
inline constexpr Fract31 kBodySurfaceLength = 214748364;

// A unit direction scaled to the body's surface.
FixedVector3 ToBodySurface(const FixedVector3& direction);

// The body a warped picture or a body-surface grid is laid on, as the body
// drawing has set it up: the mappings between points of the body's own
// frame (its surface at length 0.1) and the screen, and the few values of
// its drawing that the mesh and the grids read. The body drawing implements
// it over the body being drawn.
class TWarpBody {
public:
    virtual ~TWarpBody() = default;

    // The 24.8 screen point of a body point and whether it faces the viewer;
    // sunlight is the cosine of the Sun's incidence there (1.31, negative on
    // the unlit side).
    virtual bool ProjectPoint(const FixedVector3& point, LongPoint& screen, Fract31& sunlight) const = 0;
    // The pixel point of a body point; answers whether it lies behind the
    // body's centre plane (or cannot be placed).
    virtual bool MapVector(const FixedVector3& point, LongPoint& pixel) const = 0;
    // The body point on the near side under a screen point; false when the
    // line of sight misses the body.
    virtual bool ScreenToBodyPoint(Point16 screen, FixedVector3& point) const = 0;

    // The body's centre on the screen, pixels.
    virtual LongPoint ScreenCentre() const = 0;
    // The disc's diameter, pixels.
    virtual std::uint32_t DiscSize() const = 0;
    // The body's radius and the observer's distance from its centre, in one
    // length unit.
    virtual double Radius() const = 0;
    virtual double Distance() const = 0;
    // The unit direction from the observer to the body's centre in the view
    // frame of date (frame 5).
    virtual FixedVector3 CentreDirection() const = 0;
    // The shading byte of the body's planet options (its phase style).
    virtual std::int16_t ShadingStyle() const = 0;

    // The body's record, whose pictures the texture is found among.
    virtual const TSolarBodyRecord& Record() const = 0;
    // The view the body is drawn in.
    virtual const TSkyViewGraphicsInterface& View() const = 0;
    // Whether the view shows chart colours.
    virtual bool IsChartView() const = 0;
};
