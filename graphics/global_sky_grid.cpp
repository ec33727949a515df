/*
 * Maps grid directions to the screen and screen points back to grid cells through the frame of an
 * attached body. Unit directions are first scaled to the body's surface, and the row heights are
 * kept at that same scale so that points found on the surface compare with them directly. SetBody
 * must come before any mapping, cell search on the screen or stub drawing, because these throw
 * without a body.
 */
#include "graphics/global_sky_grid.h"

#include <new>

#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/ports/program_values.h"
#include "graphics/clipped_pen.h"
#include "graphics/ports/sky_view.h"
#include "graphics/warp_body.h"
#include "graphics/warp_mesh.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// The stubs run from the pole at the surface (0.1) out to 0.125 of the
// body's frame, 1.25 radii from the centre.
constexpr Fract31 kStubTip = 268435456;
constexpr std::int16_t kStubPenSize = 2;
constexpr std::int16_t kStubColourDepth = 8;
constexpr TRGBColour kNorthStubColour {0, 0xFFFF, 0xFFFF};
constexpr TRGBColour kSouthStubColour {0xFFFF, 0xFFFF, 0};
constexpr TRGBColour kMonochromeStubColour {0, 0, 0};

// Makes one height for each row boundary, both ends included, hence rows + 1 entries. Each is the
// row's cosine times the surface length; entries beyond the end of the shared table stay zero.
std::vector<Fract31> ScaledRowHeights(const SphereGridTables& tables, std::int16_t rows)
{
    std::vector<Fract31> scaled;
    try {
        scaled.resize(static_cast<std::size_t>(rows) + 1);
    } catch (const std::bad_alloc&) {
        platform::ThrowCode(platform::kCodeOutOfResources);
    }
    for (std::size_t j = 0; j < scaled.size() && j < tables.rowCosine.size(); ++j) {
        scaled[j] = MultiplyFract31(tables.rowCosine[j], kBodySurfaceLength);
    }
    return scaled;
}

// One stub from the pole at `base` to `tip`, unless the front pass finds
// its base behind the body.
void DrawStub(const TWarpBody& body, Fract31 base, Fract31 tip, bool frontPass, const TRGBColour& colour)
{
    LongPoint from;
    LongPoint to;
    // MapVector returns true for a point behind the body's centre plane, which is why
    // ProjectDirection negates its result.
    const bool baseBehind = body.MapVector({0, 0, base}, from);
    body.MapVector({0, 0, tip}, to);
    if (frontPass && baseBehind) {
        return;
    }
    gDrawContext.SetForeColor(colour);
    gSkyPen.SetCurrentPoint(from);
    gSkyPen.LineTo(to);
}

} // namespace

TGlobalSkyGrid::TGlobalSkyGrid(std::int16_t columns, std::int16_t rows, const SphereGridTables& tables)
    : TSphereGrid(kFrameEquatorOfDate, columns, rows, &tables, nullptr), scaledRows_(ScaledRowHeights(tables, rows))
{
}

const TWarpBody& TGlobalSkyGrid::RequireBody() const
{
    platform::ThrowIfNull(body_, platform::kCodeNilObject);
    return *body_;
}

bool TGlobalSkyGrid::ProjectDirection(const FixedVector3& direction, LongPoint& point)
{
    return !RequireBody().MapVector(ToBodySurface(direction), point);
}

bool TGlobalSkyGrid::CellOfScreenPoint(Point16 point, GridCell& cell)
{
    // Cleared first, so that a miss leaves a default cell and not the caller's old one.
    cell = {};
    FixedVector3 direction;
    if (!RequireBody().ScreenToBodyPoint(point, direction)) {
        return false;
    }
    cell = DirectionToCell(direction);
    return true;
}

bool TGlobalSkyGrid::FindStartCell(const LongRect& rect, GridCell& cell)
{
    if (!CellOfScreenPoint(BodyGridSeedPoint(rect, RequireBody().ScreenCentre()), cell)) {
        return false;
    }
    // One full turn is added, which names the same meridian: with 72 columns, 5 becomes 77. A walk
    // can then step up to a turn towards lower columns without going negative.
    cell.column = static_cast<std::int16_t>(cell.column + GetColumns());
    SetStartCell(cell);
    return true;
}

bool TGlobalSkyGrid::SharesGeometryWith(const TSkyGrid& other) const
{
    // The cast checks nothing at run time, so the base comparison stands before it, and a grid
    // that passes it must be of this class.
    return TSphereGrid::SharesGeometryWith(other) && static_cast<const TGlobalSkyGrid&>(other).body_ == body_;
}

GridCell TGlobalSkyGrid::DirectionToCell(const FixedVector3& direction) const
{
    // The direction must already be at surface scale, as ScreenToBodyPoint delivers it, because
    // the rows are scaled too. ProjectDirection, by contrast, takes a unit direction.
    return BodyDirectionToCell(direction, GetColumns(), 0, scaledRows_, GetRows());
}

void TGlobalSkyGrid::DrawAxisStubs(bool frontPass)
{
    const TWarpBody& body = RequireBody();
    const TSkyViewGraphicsInterface& view = body.View();
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    LongPoint centre;
    // The centre's position is not used further; the call just tells whether it is on the view.
    // Returning here leaves the pen untouched.
    if (!projection->SkyToScreenLong(kFrameEquatorOfDate, body.CentreDirection(), centre)) {
        return;
    }
    const bool monochrome = gScreenDepth < kStubColourDepth || body.IsChartView() || view.IsPrinting();
    gDrawContext.SetPenSize(kStubPenSize, kStubPenSize);
    DrawStub(body, kBodySurfaceLength, kStubTip, frontPass, monochrome ? kMonochromeStubColour : kNorthStubColour);
    // The south pole is the north one mirrored in z, so both the base and the tip change sign.
    DrawStub(body, -kBodySurfaceLength, -kStubTip, frontPass, monochrome ? kMonochromeStubColour : kSouthStubColour);
    gDrawContext.ResetPen();
}
