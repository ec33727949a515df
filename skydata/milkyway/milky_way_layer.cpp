#include "skydata/milkyway/milky_way_layer.h"

#include <memory>

#include "astro/core/fixed_vector.h"
#include "astro/fixed_vector_stream.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/polygon.h"
#include "framework/ports/program_values.h"
#include "graphics/sphere_grid.h"
#include "platform/big_endian_reader.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/catalogue/sky_grid_cells.h"
#include "skydata/milkyway/milky_way_layer_type.h"
#include "skydata/milkyway/milky_way_options.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

// A polygon's head (the unused word and the vertex count) and one vertex
// (the direction and an unused word).
constexpr std::size_t kPolygonHeadBytes = 8;
constexpr TRGBColour kMilkyWayPatternColour{0, 0, 0};

} // namespace

TMilkyWayLayer::TMilkyWayLayer(TSkyStateLayersInterface& state, TMilkyWayLayerType& type)
    : TCatalogueLayer(state, type, kFrameEquatorJ2000, false), catalogue_(type.Catalogue())
{
    AddCatalogueGrid(std::make_unique<TSphereGrid>(kFrameEquatorJ2000, catalogue_.Columns(), catalogue_.Rows(),
                                                   &catalogue_.GetEdgeTables(), nullptr));
    options = std::make_unique<TMilkyWayOptions>();
}

TMilkyWayLayer::~TMilkyWayLayer() = default;

bool TMilkyWayLayer::IsShown(bool quick) const
{
    if (!TCatalogueLayer::IsShown(quick)) {
        return false;
    }
    const TSkyLayer* background = skyState->FindLayerEntry(kBackgroundLayerId);
    const std::int16_t skyLimit = background != nullptr ? background->GetSkyBrightnessLimit() : kNoSkyLimit;
    if (skyLimit <= kMilkyWaySkyLimit) {
        return false;
    }
    const auto* milkyWay = dynamic_cast<const TMilkyWayOptions*>(options.get());
    if (milkyWay == nullptr || !milkyWay->hideWhenNarrow || view == nullptr) {
        return true;
    }
    double horizontal = 0.0;
    double vertical = 0.0;
    view->GetFieldOfView(horizontal, vertical);
    return horizontal > kMilkyWayNarrowestField;
}

void TMilkyWayLayer::PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& drawnView, const Rect16& update)
{
    DrawMilkyWay(grid, drawnView, update);
}

void TMilkyWayLayer::DrawMilkyWay(TSphereGrid& grid, TSkyViewLayersInterface& drawnView, const Rect16& /*update*/)
{
    const bool monochromePaper = drawnView.IsPrinting() && !drawnView.IsColourPrinter();
    if (gScreenDepth < kMilkyWayColourDepth || monochromePaper) {
        gDrawContext.SetForeColor(kMilkyWayPatternColour);
        gDrawContext.SetPenPattern(kMilkyWayDotPattern);
    } else {
        const auto& milkyWay = static_cast<const TMilkyWayOptions&>(*options);
        const bool chart = drawnView.IsChartView() || drawnView.IsPrinting();
        gDrawContext.SetForeColor(chart ? milkyWay.chartFillColour : milkyWay.fillColour);
    }
    TSkyGridCells cells(grid);
    catalogue_.VisitAll(cells, *this);
    gDrawContext.ResetPen();
}

void TMilkyWayLayer::VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount)
{
    DrawCellPolygons(records, byteCount);
}

void TMilkyWayLayer::DrawCellPolygons(const std::uint8_t* records, std::int32_t byteCount)
{
    platform::BigEndianReader reader(records, static_cast<std::size_t>(byteCount));
    const std::uint32_t polygons = reader.Read32();
    for (std::uint32_t polygon = 0; polygon < polygons && reader.Holds(kPolygonHeadBytes); ++polygon) {
        reader.Read32();
        const std::uint32_t vertices = reader.Read32();
        // The vertex records are taken at once and decoded in place.
        const std::uint8_t* vertexRecords =
            vertices != 0 ? reader.Take(static_cast<std::size_t>(vertices) * kPaddedFixedVectorBytes) : nullptr;
        if (vertexRecords == nullptr) {
            return;
        }
        LPolygon outline(true);
        std::uint16_t visible = 0;
        const FixedVector3 first = FixedVectorAt(vertexRecords);
        visible += projection->MoveToSky(kFrameEquatorJ2000, first) ? 1 : 0;
        for (std::uint32_t vertex = 1; vertex < vertices; ++vertex) {
            const std::uint8_t* record = vertexRecords + static_cast<std::size_t>(vertex) * kPaddedFixedVectorBytes;
            visible += projection->LineToSky(kFrameEquatorJ2000, FixedVectorAt(record)) ? 1 : 0;
        }
        visible += projection->LineToSky(kFrameEquatorJ2000, first) ? 1 : 0;
        outline.Close();
        if (visible != 0) {
            outline.Paint();
        }
    }
}
