// The enhanced orbit paths of the bodies being drawn: each body's path is
// kept here between its prepare and release steps, as bodies are drawn one
// after another on the drawing thread.

#include <cmath>
#include <new>
#include <unordered_map>

#include "astro/core/truncation.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/orbit_path.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"

namespace {

// Elements are brought up to date with ten times the record's tolerance.
constexpr double kOrbitElementTolerance = 10.0;
// An orbit smaller than this on the screen (pixels) gets no path.
constexpr double kSmallestOrbitPixels = 10.0;
// The marks' size at label scale 1, pixels.
constexpr double kMarkerPixels = 7.0;

std::unordered_map<const TSolarBody*, std::unique_ptr<TOrbitPath>>& OrbitPaths()
{
    static std::unordered_map<const TSolarBody*, std::unique_ptr<TOrbitPath>> paths;
    return paths;
}

// The nearest ancestor positioned for the stamp, with its distance.
const TSolarBody* PositionedAncestor(const TSolarBody& body, std::uint32_t stamp, double& distance)
{
    for (const TSolarBody* ancestor = body.GetParentBody(); ancestor != nullptr; ancestor = ancestor->GetParentBody()) {
        if (ancestor->GetDistanceIfCurrent(stamp, distance)) {
            return ancestor;
        }
    }
    return nullptr;
}

// The square of half side s around the body's screen point meets the
// view's frame.
bool SquareMeetsFrame(const TSolarBody& body, TSkyViewLayersInterface& view, TSkyProjection& projection, double s)
{
    LongPoint point;
    if (!projection.SkyToScreenLong(kFrameEquatorOfDate, body.GetDirection(), point)) {
        return false;
    }
    LongRect frame;
    view.GetFrameRect(frame);
    return point.v + s >= frame.Top() && point.v - s <= frame.Bottom() && point.h + s >= frame.Left() &&
           point.h - s <= frame.Right();
}

} // namespace

void PrepareOrbitPath(TSolarBody& body, TSkyViewLayersInterface& view, double T)
{
    ReleaseOrbitPath(body);
    TSkyProjection* projection = view.GetProjection();
    auto* options = dynamic_cast<const TPlanetOptions*>(ViewPlanetsLayer(view).options.get());
    if (projection == nullptr || options == nullptr || body.GetRecord() == nullptr) {
        return;
    }
    body.UpdateElements(T, kOrbitElementTolerance * body.GetRecord()->GetElementTolerance());
    const double a = body.GetOrbitValues().a;
    const double e = body.GetOrbitValues().e;
    if (!std::isfinite(a) || !(a > 0.0) || !(e >= 0.0 && e < 1.0)) {
        return;
    }
    double ancestorDistance = 0.0;
    const TSolarBody* ancestor =
        PositionedAncestor(body, view.GetSkyState().GetEphemerisStamp(), ancestorDistance);
    if (ancestor == nullptr) {
        return;
    }
    const double scale = projection->GetScale();
    const double clearance = ancestorDistance - 2.0 * a;
    double span = 2.0 * projection->GetFieldRadius();
    if (clearance > 0.0) {
        span = 2.0 * a / clearance * scale;
        if (!(span >= kSmallestOrbitPixels)) {
            return;
        }
        if (span < scale / 2.0 && !SquareMeetsFrame(*ancestor, view, *projection, span)) {
            return;
        }
    }
    const double markerPixels = kMarkerPixels * view.GetLabelScale();
    const std::int32_t markerSize = std::isfinite(markerPixels) ? TruncateToInt32(markerPixels) : 0;
    const bool chart = view.IsPrinting() || view.IsChartView();
    try {
        OrbitPaths()[&body] = std::make_unique<TOrbitPath>(body, view, *options, span >= TOrbitPath::kLargeOrbitPixels,
                                                           markerSize, chart);
    } catch (const std::bad_alloc&) {
        OrbitPaths().erase(&body);
    }
}

void DrawOrbitPass(TSolarBody& body, TSkyViewLayersInterface& /*view*/, double /*T*/, int pass)
{
    if (TOrbitPath* path = FindOrbitPath(body)) {
        path->DrawPass(pass);
    }
}

void ReleaseOrbitPath(TSolarBody& body)
{
    OrbitPaths().erase(&body);
}

TOrbitPath* FindOrbitPath(const TSolarBody& body)
{
    const auto found = OrbitPaths().find(&body);
    return found != OrbitPaths().end() ? found->second.get() : nullptr;
}
