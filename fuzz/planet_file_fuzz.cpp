// Planet data files as the program loads a user's planet file: the bytes are
// the file's data, added to the planet database, linked into the record
// tree, made into the bodies of one sky, and every body's position is
// evaluated coarsely and finely, so that the series counts read from the
// file are used as the ephemerides use them.

#include <memory>
#include <vector>

#include "astro/planet_database.h"
#include "astro/solar_body.h"
#include "framework/io/file_stream.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "platform/file_spec.h"
#include "tests/astro/solar_system_fakes.h"

namespace {

constexpr double kCoarsePrecision = 1e-2;  // radians
constexpr double kFinePrecision = 0.0;
constexpr double kCenturiesAfterJ2000 = 0.25;

void EvaluateEveryBody(TSolarBody& root)
{
    std::vector<TSolarBodyNode*> nodes;
    root.CollectSubtree(nodes);
    // One ephemeris stamp per pass, as one redraw of a sky has.
    std::uint32_t stamp = 1;
    for (const double precision : {kCoarsePrecision, kFinePrecision}) {
        ++stamp;
        for (TSolarBodyNode* node : nodes) {
            Vector3 position;
            static_cast<TSolarBody*>(node)->GetHeliocentricPositionAt(position, kCenturiesAfterJ2000, stamp,
                                                                     precision);
        }
    }
}

} // namespace

FUZZ_INITIALISE(planet_file)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(planet_file)
{
    static FakeSolarSystemDisplay display;
    platform::FileSpec spec;
    if (platform::MakeFileSpec(fuzz::WriteScratchFile("Planets.ssd", data, size), spec) != platform::kNoError) {
        return 0;
    }
    try {
        TPlanetDatabase database;
        database.AddFile(std::make_unique<LFileStream>(spec));
        database.RebuildRecords();
        BodySkyState state;
        const std::unique_ptr<TSolarBody> root = database.MakeBodies(state.GetTimeFlow(), &state);
        if (root != nullptr) {
            EvaluateEveryBody(*root);
        }
    } catch (const platform::CodeException&) {
    }
    return 0;
}
