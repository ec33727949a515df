// A block of surface-feature outlines of these bytes, read outline by outline
// as the Earth's disc reads them; the outlines must lie within the block.

#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "solarsystem/feature_outline_block.h"

FUZZ_INITIALISE(feature_outlines) { return fuzz::Initialise(); }

FUZZ_TEST_ONE_INPUT(feature_outlines)
{
    constexpr std::size_t kCountBytes = 4;
    constexpr std::size_t kHeadBytes = 8;
    constexpr std::size_t kPointBytes = 16;
    FeatureOutlineBlock block(data, size);
    std::vector<FixedVector3> points;
    std::size_t used = kCountBytes;
    while (block.NextOutline(points)) {
        used += kHeadBytes + points.size() * kPointBytes;
        if (points.empty() || used > size) {
            std::abort();
        }
    }
    if (!points.empty()) {
        std::abort();
    }
    return 0;
}
