// A polygon data file of these bytes, opened as the loader opens it (mapped
// and loaded chunk by chunk) and made into the Milky Way's layer type, which
// refuses runs whose counts do not fit; every run of a file it keeps is
// walked again to every vertex.

#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "platform/big_endian_reader.h"
#include "platform/code_exception.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/milkyway/milky_way_layer_type.h"
#include "skydata/catalogue/every_cell_visibility.h"

namespace {

// Reads every vertex of a run the type accepted; a run that does not hold
// together here is a finding.
class VertexWalk : public TCellVisitor {
public:
    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        if (!IsWellFormedPolygonRun(records, byteCount)) {
            std::abort();
        }
        platform::BigEndianReader reader(records, static_cast<std::size_t>(byteCount));
        const std::uint32_t polygons = reader.Read32();
        for (std::uint32_t polygon = 0; polygon < polygons; ++polygon) {
            reader.Read32();
            const std::uint32_t vertices = reader.Read32();
            for (std::uint32_t vertex = 0; vertex < vertices; ++vertex) {
                sum += reader.Read32() ^ reader.Read32() ^ reader.Read32();
                reader.Read32();
            }
        }
        if (!reader.AtEnd()) {
            std::abort();
        }
    }
    std::uint32_t sum = 0;
};

void OpenAndWalk(const std::filesystem::path& path, ECatalogueAccess access)
{
    TMilkyWayLayerType type(OpenChunkedCatalogue(path, access));
    EveryCellVisibility grid(type.Catalogue().Rows(), type.Catalogue().Columns());
    VertexWalk walk;
    type.Catalogue().VisitAll(grid, walk);
    std::int64_t toFree = 1;
    type.Catalogue().Purge(toFree, true);
}

} // namespace

FUZZ_INITIALISE(milky_way_file)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(milky_way_file)
{
    const std::filesystem::path path = fuzz::WriteScratchFile("milky way.ssd", data, size);
    for (ECatalogueAccess access : {ECatalogueAccess::kMapped, ECatalogueAccess::kLoaded}) {
        try {
            OpenAndWalk(path, access);
        } catch (const platform::CodeException&) {
        }
    }
    return 0;
}
