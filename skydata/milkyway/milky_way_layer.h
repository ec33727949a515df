#pragma once

#include <cstdint>

#include "platform/toolbox_geometry.h"
#include "skydata/catalogue/cell_visitor.h"
#include "skydata/layers/catalogue_layer.h"

class TChunkedCatalogue;
class TMilkyWayLayerType;

// The sky limit at or below which the sky is too bright for the Milky Way.
inline constexpr std::int16_t kMilkyWaySkyLimit = 800;
// With the hide flag on, the band shows only in views wider than this
// (25 degrees, in radians).
inline constexpr double kMilkyWayNarrowestField = 0.4363323129985824;
// The fill pattern of screens with too few colours, and of paper without
// colour.
inline constexpr platform::Pattern kMilkyWayDotPattern{0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};
// Screens of fewer bits per pixel get the dot pattern.
inline constexpr std::int16_t kMilkyWayColourDepth = 4;

// A sky's layer of the Milky Way (or of a further polygon set): each visible
// cell's polygons painted as closed filled shapes in the set's colour.
class TMilkyWayLayer : public TCatalogueLayer, private TCellVisitor {
public:
    TMilkyWayLayer(TSkyStateLayersInterface& state, TMilkyWayLayerType& type);
    ~TMilkyWayLayer() override;

    // Shown, the sky dark enough (limit above 800) and, with the hide flag
    // on, the view wider than 25 degrees.
    bool IsShown(bool quick) const override;
    // Paints the polygons of the grid's visible cells.
    void PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& view, const Rect16& update) override;

    void DrawMilkyWay(TSphereGrid& grid, TSkyViewLayersInterface& view, const Rect16& update);
    // Paints the polygons of one cell's run; a polygon none of whose
    // vertices lies in front of the viewer is left out.
    void DrawCellPolygons(const std::uint8_t* records, std::int32_t byteCount);

private:
    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override;

    TChunkedCatalogue& catalogue_;
};
