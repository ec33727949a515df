// Option-set lists as documents, options files and undo actions hold them:
// the first byte picks the list version (1 to 20), the rest is the list. It
// is read into resident sets of two registered test kinds and the
// background, on-screen information, horizon, planet, comet, guide and
// constellation sets, beside a registered record that is not an option set
// and must be refused, then the resident sets are written back as a list.

#include <cstdint>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "skydata/background/background_options.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/guides/guide_options.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/onscreen/onscreen_info_options.h"
#include "skydata/options/option_set_list.h"
#include "skydata/sky_data_classes.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/solar_system_classes.h"
#include "tests/skydata/options/test_option_sets.h"

namespace {

constexpr std::int32_t kOptionListVersions = 20;

} // namespace

FUZZ_INITIALISE(option_set_list)
{
    fuzz::Initialise();
    RegisterTestOptionSets();
    RegisterSkyDataClasses();
    RegisterSolarSystemClasses();
    return 0;
}

FUZZ_TEST_ONE_INPUT(option_set_list)
{
    if (size == 0) {
        return 0;
    }
    const std::int32_t version = 1 + data[0] % kOptionListVersions;
    std::vector<std::uint8_t> list(data + 1, data + size);
    LMemoryStream stream(list.data(), static_cast<std::int32_t>(list.size()));
    TestStarOptions stars;
    TestStarOptions catalogue(5220);
    TestGuideOptions guides;
    TBackgroundOptions background;
    TOnscreenInfoOptions information;
    THorizonOptions horizon;
    TPlanetOptions planets;
    TCometOptions comets;
    TLocalGuideOptions localGuides;
    TEquatorialGuideOptions equatorialGuides;
    TEclipticGuideOptions eclipticGuides;
    TGalacticGuideOptions galacticGuides;
    TConstellationOptions constellations;
    const std::vector<TOptionSet*> resident {&stars,   &catalogue, &guides, &background,  &information,
                                             &horizon, &planets,   &comets, &localGuides, &equatorialGuides,
                                             &eclipticGuides, &galacticGuides, &constellations};
    try {
        ReadOptionSetList(resident, stream, version);
    } catch (const platform::CodeException&) {
    }
    LHandleStream written;
    WriteOptionSetList(resident, written, kCurrentStreamVersion);
    return 0;
}
