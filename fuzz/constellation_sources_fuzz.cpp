// The constellations step's readers of outside files, chosen by the first
// byte: the constellation table alone, and the boundary table, the label
// points or a stick-figure file read with the constellation table that comes
// before them (the two parts split at a form feed). Boundary tables that
// read are also cut into areas, traced into rings and indexed by cell.

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/databuild/constellation_regions.h"
#include "tools/databuild/constellation_sources.h"

namespace {

// Bounds the work of cutting the sky into areas: the cut count grows with
// the table's boxes.
constexpr std::size_t kFuzzBoundaryTableLimit = 4096;

void CutIntoAreas(const std::vector<BoundaryBox>& boxes)
{
    const ConstellationRegions regions(boxes);
    for (std::size_t number = 0; number < datawriter::kConstellationCount; ++number) {
        try {
            regions.Ring(number);
        } catch (const std::runtime_error&) {
        }
    }
    for (std::int32_t column = 0; column < datawriter::kConstellationCellColumns; column += 7) {
        for (std::int32_t row = 0; row < datawriter::kConstellationCellRows; row += 5) {
            regions.CellCandidates(column, row);
        }
    }
}

} // namespace

FUZZ_INITIALISE(constellation_sources)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(constellation_sources)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] % 4 == 0) {
            ReadConstellationTable(text, "table");
            return 0;
        }
        const std::size_t split = text.find('\f');
        if (split == std::string_view::npos) {
            return 0;
        }
        const std::vector<ConstellationRow> rows = ReadConstellationTable(text.substr(0, split), "table");
        const std::string_view source = text.substr(split + 1);
        switch (data[0] % 4) {
        case 1:
            if (source.size() <= kFuzzBoundaryTableLimit) {
                CutIntoAreas(ReadBoundaryTable(source, "boundaries", rows));
            }
            break;
        case 2:
            ReadLabelPoints(source, "labels", rows);
            break;
        default:
            ReadFigureFile(source, "figures");
            break;
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
