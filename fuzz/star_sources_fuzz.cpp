// The readers of the packaged star files, chosen by the first byte: the
// star zone files, the Bright Star Catalogue, the cross-identifications, the
// proper motions, the parallax errors, the star names and the spectral
// types.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tools/databuild/bsc_catalogue.h"
#include "tools/databuild/star_cross_tables.h"
#include "tools/databuild/star_proper_names.h"
#include "tools/databuild/star_spectral_code.h"
#include "tools/databuild/zone_star_file.h"

FUZZ_INITIALISE(star_sources)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(star_sources)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 7) {
        case 0:
            DecodeZoneStarFile(text, "zones");
            break;
        case 1:
            ReadBSCStars(text, "BSC");
            break;
        case 2:
            ReadStarCrossIds(text, "cross-id");
            break;
        case 3:
            ReadStarProperMotions(text, "pm");
            break;
        case 4:
            ReadStarParallaxErrors(text, "plx");
            break;
        case 5:
            ReadStarProperNames(text, "names");
            break;
        default:
            SpectralCodeOfType(text);
            break;
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
