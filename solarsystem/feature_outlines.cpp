/*
 * Fills the Earth's surface features over its disc. DrawBodySurfaceFeatures sets the colour first,
 * because the filling uses whatever colour is current, then sends a visitor through the
 * catalogue's cells. The visitor passes each cell's block to DrawFeatureOutlines, which projects
 * the points and fills an outline when at least one of them is in front.
 */
#include "solarsystem/feature_outlines.h"

#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/polygon.h"
#include "framework/ports/program_values.h"
#include "graphics/clipped_pen.h"
#include "graphics/global_sky_grid.h"
#include "skydata/catalogue/cell_visitor.h"
#include "skydata/catalogue/sky_grid_cells.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "solarsystem/body_projection.h"
#include "solarsystem/feature_outline_block.h"

namespace {

constexpr TRGBColour kFeatureColour {0x6666, 0x3333, 0};
constexpr std::int16_t kFewestFeatureColourBits = 8;

// Hands each cell's block of outlines to the body.
class FeatureOutlineVisitor : public TCellVisitor {
public:
    explicit FeatureOutlineVisitor(TSolarBody& body) : body_(body) {}

    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        // The count is signed; a negative one would turn into a huge size in the cast.
        if (byteCount > 0) {
            DrawFeatureOutlines(body_, records, static_cast<std::size_t>(byteCount));
        }
    }

private:
    TSolarBody& body_;
};

} // namespace

std::int32_t DrawFeatureOutlines(TSolarBody& body, const std::uint8_t* block, std::size_t size)
{
    FeatureOutlineBlock outlines(block, size);
    std::vector<FixedVector3> points;
    std::int32_t filled = 0;
    while (outlines.NextOutline(points)) {
        LPolygon region(true);
        LongPoint first;
        bool front = !ProjectOutlinePoint(body, points.front(), first);
        gSkyPen.SetCurrentPoint(first);
        LongPoint pixel;
        for (std::size_t point = 1; point < points.size(); ++point) {
            // The projection stands before the or, so it runs for every point; the other way
            // round, once front was true the pixel would keep the previous point's place.
            front = !ProjectOutlinePoint(body, points[point], pixel) || front;
            gSkyPen.LineToClamped(pixel);
        }
        if (front) {
            // The stroke back to the first point joins the outline's ends before it is closed and
            // painted.
            gSkyPen.LineToClamped(first);
            region.Close();
            region.Paint();
            ++filled;
        } else {
            region.Close();
        }
    }
    return filled;
}

void DrawBodySurfaceFeatures(TSolarBody& body)
{
    if (body.GetId() != kEarthId || gEarthExtrasCatalogue == nullptr || gGlobalSkyGrid == nullptr) {
        return;
    }
    if (gScreenDepth >= kFewestFeatureColourBits) {
        gDrawContext.SetForeColor(kFeatureColour);
    } else {
        gDrawContext.SetForeColor(kBlackColour);
        gDrawContext.SetBackColor(kWhiteColour);
        gDrawContext.SetPenPattern(CurrentDrawingGlobals().gray);
    }
    // Every cell is marked before the cell list is built from the grid, so the visit does not
    // depend on what the sky view last marked.
    gGlobalSkyGrid->MarkAllVisible();
    TSkyGridCells cells(*gGlobalSkyGrid);
    FeatureOutlineVisitor visitor(body);
    gEarthExtrasCatalogue->VisitAll(cells, visitor);
}
