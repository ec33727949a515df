// A resource file of these bytes as the program's constellation resources:
// the constellation data is made from it when its index and cell index pass
// their checks, and then every table, candidate, inside test and shape list
// is read, as drawing and finding read them.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "skydata/constellations/constellation_data.h"
#include "skydata/constellations/constellation_layer_type.h"

namespace {

// Reads every direction of every list of a shape resource that passed its
// check.
void WalkConstellationShapes(const ConstellationShapes& shapes)
{
    if (!shapes.IsValid()) {
        return;
    }
    for (std::int32_t n = 0; n < kConstellationAreaCount; ++n) {
        for (std::uint32_t k = 0; k < shapes.Count(n); ++k) {
            (void)shapes.Direction(n, k);
        }
    }
}

} // namespace

FUZZ_INITIALISE(constellation_data)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(constellation_data)
{
    platform::FileSpec spec;
    spec.path = fuzz::WriteScratchFile("Constellations.qtr", data, size);
    const platform::FileRef file = platform::OpenResourceFile(spec, 1);
    if (file <= 0) {
        return 0;
    }
    const std::unique_ptr<TSkyLayerType> type = MakeConstellationLayerType();
    if (type != nullptr) {
        const TConstellationData& constellations = static_cast<TConstellationLayerType&>(*type).GetData();
        for (std::int32_t column = 0; column < kConstellationGridColumns; column += 7) {
            for (std::int32_t row = 0; row < kConstellationGridRows; row += 4) {
                const ConstellationCell cell = constellations.GetCellCandidates(column, row);
                if (cell.countCode > kLargestCandidateCode) {
                    std::abort();
                }
                for (std::uint8_t k = 0; k <= cell.countCode; ++k) {
                    const std::int32_t n = cell.candidates.at(k);
                    if (n >= kConstellationAreaCount) {
                        std::abort();
                    }
                    (void)constellations.ContainsDirection(constellations.GetLabelDirection(n), n);
                }
            }
        }
        WalkConstellationShapes(ConstellationShapes(kBoundariesResource, 0, constellations.IndexBytes()));
        WalkConstellationShapes(ConstellationShapes(kTavFiguresResource, 1, constellations.IndexBytes()));
        WalkConstellationShapes(ConstellationShapes(kAstronomicalFiguresResource, 2, constellations.IndexBytes()));
    }
    platform::CloseResourceFile(file);
    return 0;
}
