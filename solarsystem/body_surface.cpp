/*
 * Draws what lies on a body's sphere: its surface map, its axis stubs and its coordinate grid.
 * Each drawing wraps the body in a warp geometry, which answers the engine's questions about
 * projection and size from the shared drawing state, so that state must be set up before the call.
 * The stubs and the grid share one grid object, lent to a body for the length of a call, while the
 * map is drawn by the record's own texture.
 */
#include "solarsystem/body_surface.h"

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "graphics/body_texture.h"
#include "graphics/global_sky_grid.h"
#include "graphics/sphere_grid_tables.h"
#include "graphics/warp_tables.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_warp_geometry.h"

std::unique_ptr<TGlobalSkyGrid> gSurfaceGrid;

namespace {

constexpr TRGBColour kSurfaceGridForeground {0x4E20, 0x4E20, 0x4E20};
constexpr TRGBColour kSurfaceGridLines {0x4444, 0x4444, 0x4444};
constexpr TRGBColour kSurfaceGridEmphasis {0xEEEE, 0, 0};
constexpr std::uint8_t kSurfaceGridSpacing = 4;

// Going through the initialiser makes the dereference valid even on the first drawing.
TGlobalSkyGrid& SurfaceGrid()
{
    InitBodySurfaceDrawing();
    return *gSurfaceGrid;
}

// Keeps the surface grid attached to a body for one drawing step.
class SurfaceGridAttachment {
public:
    // The grid is given the address of the body, so the body must outlive the attachment. Callers
    // declare the geometry first, and reverse destruction order then detaches the grid before the
    // geometry goes away.
    SurfaceGridAttachment(TGlobalSkyGrid& grid, const TWarpBody& body) : grid_(grid) { grid_.SetBody(&body); }
    ~SurfaceGridAttachment() { grid_.SetBody(nullptr); }
    // A copy would detach the grid when it was destroyed, while the first attachment was still in
    // use.
    SurfaceGridAttachment(const SurfaceGridAttachment&) = delete;
    SurfaceGridAttachment& operator=(const SurfaceGridAttachment&) = delete;

private:
    TGlobalSkyGrid& grid_;
};

} // namespace

void InitBodySurfaceDrawing()
{
    if (gSurfaceGrid) {
        return;
    }
    // The tables come before the grid, which is constructed over the coarse sphere tables.
    InitWarpTables();
    BuildSharedSphereGridTables();
    gSurfaceGrid = std::make_unique<TGlobalSkyGrid>(kCoarseSphereColumns, kCoarseSphereRows, CoarseSphereGridTables());
}

BodyWarpPicture FindBodyWarpPicture(const TSolarBodyRecord& record, bool useAlternate)
{
    BodyWarpPicture picture;
    // The cast gives null both for a record without a texture and for a texture of another kind;
    // either way found stays false.
    const auto* texture = dynamic_cast<const TBodyTexture*>(record.GetTexture());
    if (texture != nullptr) {
        picture.found = texture->FindWarpPicture(record, useAlternate, picture.id, picture.resourceFile);
    }
    return picture;
}

bool DrawBodySurfaceTexture(TSolarBody& body, bool useAlternate, const platform::ToolboxRect& clip,
                            const TRGBColour& shade)
{
    const TSolarBodyRecord* record = body.GetRecord();
    if (record == nullptr) {
        return false;
    }
    // The texture keeps its loaded picture between drawings: a cache the
    // record hands out read-only.
    auto* texture = dynamic_cast<TBodyTexture*>(const_cast<TBodyTextureInterface*>(record->GetTexture()));
    if (texture == nullptr) {
        return false;
    }
    // The texture may be the first thing drawn, so the warp tables are made here before the
    // picture is warped.
    InitBodySurfaceDrawing();
    const TBodyWarpGeometry geometry(body);
    return texture->DrawWarpedPicture(geometry, gBodyDrawState.image, useAlternate, clip, shade);
}

void DrawBodyAxisStubs(TSolarBody& body, bool frontPass)
{
    const TBodyWarpGeometry geometry(body);
    const SurfaceGridAttachment attached(SurfaceGrid(), geometry);
    SurfaceGrid().DrawAxisStubs(frontPass);
}

void DrawBodySurfaceGrid(TSolarBody& body, const platform::ToolboxRect& clip, const BodySurfaceGridRequest& request)
{
    const TBodyWarpGeometry geometry(body);
    TGlobalSkyGrid& grid = SurfaceGrid();
    const SurfaceGridAttachment attached(grid, geometry);
    gDrawContext.SetForeColor(kSurfaceGridForeground);
    const TSkyViewGraphicsInterface& view = geometry.View();
    // Finds the cells that fall inside the clip for this body and view; the line drawing below
    // works from them, so it has to come second.
    grid.ComputeVisibleCells(view, WidenRect(clip), true);
    GridLineStyle style;
    style.lineColour = kSurfaceGridLines;
    style.emphasisColour = kSurfaceGridEmphasis;
    style.spacing = kSurfaceGridSpacing;
    style.hoursFollowColumns = request.labelDirection;
    style.numbers = request.numbers;
    style.grid = request.grid;
    style.meridian = request.meridian;
    style.equator = request.equator;
    grid.DrawGridLines(view, style);
    // The nodes belong to this body and view, so they are released before the shared grid is lent
    // to another body.
    grid.FreeNodeCache();
}
