#pragma once

#include <cstdint>
#include <memory>

#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/layers/sky_layer_type.h"

class LFileStream;
class TSkyLayerTypeList;

// The Milky Way's layer type: owns the catalogue of polygon outlines of a
// data file and the Milky Way's current and default option sets. Its layers
// paint the polygons of the visible cells.
class TMilkyWayLayerType : public TSkyLayerType {
public:
    // The object kind of the polygons: none selectable.
    static constexpr std::int16_t kObjectKind = 0;

    // Walks every cell's polygons once and refuses the catalogue with 'asrt'
    // when a polygon or vertex count runs past its cell's run, so that
    // drawing can trust the runs.
    explicit TMilkyWayLayerType(std::unique_ptr<TChunkedCatalogue> catalogue);
    ~TMilkyWayLayerType() override;

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override;
    // The "Milky Way" item with the Milky Way command, and its Toggler
    // button.
    bool AddOptionsMenuItems(std::int16_t position) override;

    TChunkedCatalogue& Catalogue() const { return *catalogue_; }

private:
    std::unique_ptr<TChunkedCatalogue> catalogue_;
};

// A further set of polygons from its own data file, painted right after the
// Milky Way in its own colour; it has no options item and its settings are
// never kept.
class TMilkyWayVariantLayerType : public TMilkyWayLayerType {
public:
    static constexpr std::int32_t kLayerId = 2050;
    static constexpr std::int32_t kDrawingOrder = 2010;

    explicit TMilkyWayVariantLayerType(std::unique_ptr<TChunkedCatalogue> catalogue);

    bool AddOptionsMenuItems(std::int16_t position) override;
};

// Whether a cell's run holds whole polygon blocks: a count, then each
// polygon's unused word, vertex count and 16-byte vertices, ending exactly
// at the run's end.
bool IsWellFormedPolygonRun(const std::uint8_t* records, std::int32_t byteCount);

// The loader's readers of kinds 4 and 5: the first Milky Way file makes the
// Milky Way's type and later ones are closed; every file of the further
// polygon sets makes a type of its own.
void ReadMilkyWayFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess access);
void ReadMilkyWayVariantFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream,
                             ECatalogueAccess access);
