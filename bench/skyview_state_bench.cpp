// Times what a sky document does with its sky state, over every layer of the
// built data folder, on the Earth at Greenwich:
// - Write and then Read of the state's version-20 stream, with five selected
//   points and three bodies' orbits shown: one pair per timing;
// - one swap of an options change ('SETT'), alternately undone and redone;
// - 100,000 time changes ('TIME') posted into the undo history and then
//   100,000 Undos, timed as a whole, with the growth of the resident memory
//   they cause.
// Each of the first two prints the median of its timed rounds after warm-up
// rounds.
//
// Usage: skyview_state_bench [DATA_FOLDER] [--targets]
// DATA_FOLDER defaults to "Orvanta Data" beside the program. With --targets
// it exits with 1 when a figure passes its target: 2 ms per Write and Read
// pair, 2 ms per options swap, 200 ms and 20 MB for the time changes and
// their Undos.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro/body_ids.h"
#include "astro/core/constants.h"
#include "astro/core/fixed_scalar.h"
#include "astro/core/fixed_vector.h"
#include "astro/orbit_element_classes.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_record_classes.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "bench/bench_frame_timing.h"
#include "bench/bench_data_folder_main.h"
#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "platform/installed.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/action_makers_installation.h"
#include "skyview/options_manager.h"
#include "skyview/settings_action.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view_classes.h"
#include "skyview/time_actions.h"
#include "skyview/undo_history.h"
#include "skyview/undo_text_items.h"
#include "solarsystem/planets_layer_loading.h"
#include "solarsystem/solar_system_classes.h"
#include "solarsystem/solar_system_display.h"
#include "solarsystem/solar_system_display_installation.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpRounds = 5;
constexpr int kTimedRounds = 50;
constexpr int kTimeChanges = 100000;
constexpr int kSelectedPoints = 5;
constexpr double kGreenwichLatitude = 51.48 * kRadiansPerDegree;
// STR# 11000 item "Options".
constexpr std::int16_t kOptionsItem = 49;
// Bodies whose orbits are shown: Mars, Jupiter and Saturn.
constexpr std::int32_t kShownOrbits[] = {5, 6, 7};

constexpr double kPairTargetMs = 2.0;
constexpr double kSwapTargetMs = 2.0;
constexpr double kTimeChangesTargetMs = 200.0;
constexpr double kTimeChangesTargetMegabytes = 20.0;

struct Arguments {
    std::filesystem::path folder;
    bool checkTargets = false;
};

Arguments ParseArguments(int argc, char** argv)
{
    Arguments arguments;
    arguments.folder = std::filesystem::path(argv[0]).parent_path() / "Orvanta Data";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--targets") == 0) {
            arguments.checkTargets = true;
        } else {
            arguments.folder = argv[i];
        }
    }
    return arguments;
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Five points on the celestial equator, and three bodies' orbits shown.
void SelectAndShow(TSkyState& state)
{
    for (int point = 0; point < kSelectedPoints; ++point) {
        FixedVector3 position;
        FixedSinCos(point * 2.0 * std::numbers::pi / kSelectedPoints, position.y, position.x);
        state.AddToSelection(std::make_unique<TSkyPointSelection>(position));
    }
    for (const std::int32_t id : kShownOrbits) {
        if (TSolarBody* body = state.FindBody(id)) {
            body->SetShowOrbit(true);
        }
    }
}

bool Report(const char* name, double figure, const char* unit, double target, const Arguments& arguments)
{
    const bool met = figure <= target;
    std::printf("%-38s %10.3f %s (target %.1f %s)%s\n", name, figure, unit, target, unit,
                arguments.checkTargets && !met ? "  MISSED" : "");
    return met || !arguments.checkTargets;
}

int RunBench(const Arguments& arguments)
{
    RegisterSkyRecordClasses();
    RegisterOrbitElementClasses();
    RegisterSolarSystemClasses();
    RegisterSkyViewClasses();
    InitBodyScaleTables();
    InstallPlanetDataLoading();
    SkyViewActionMakersInstallation::InstallForTheRun();
    auto types = std::make_unique<TSkyLayerTypeList>();
    types->ReadFolderSky(arguments.folder, ECatalogueAccess::kMapped);
    if (types->planetDatabase == nullptr) {
        std::fprintf(stderr, "no planet data in %s\n", arguments.folder.c_str());
        return 2;
    }
    const ScopedSkyLayerTypeList installedTypes(types.get());
    platform::ScopedInstall<TPlanetDatabase> installedDatabase(types->planetDatabase);
    const std::unique_ptr<SolarSystemDisplayInstallation> display = std::make_unique<SolarSystemDisplayInstallation>();
    auto home = std::make_unique<TPlanetSurfaceLocation>(nullptr, kEarthId);
    home->SetLatitude(kGreenwichLatitude);
    gHomeLocation = home.get();
    CreateGlobalSkyOptions();
    // Kept to the end of the program: its end would save the default
    // options file into the user's folder.
    gOptionsManager = new TOptionsManager(*types);

    bool met = true;
    auto state = std::make_unique<TSkyState>(nullptr);
    SelectAndShow(*state);
    std::printf("%zu layers, %d selected points, %zu orbits shown\n", state->GetLayers().size(),
                state->GetSelectionCount(), std::size(kShownOrbits));

    std::vector<double> pairs;
    for (int round = 0; round < kWarmUpRounds + kTimedRounds; ++round) {
        const Clock::time_point start = Clock::now();
        LHandleStream stream;
        state->Write(stream, kCurrentStreamVersion);
        stream.SetMarker(0, platform::PositionMode::FromStart);
        state->Read(stream, kCurrentStreamVersion);
        if (round >= kWarmUpRounds) {
            pairs.push_back(Milliseconds(Clock::now() - start));
        }
    }
    met &= Report("Write + Read of the state (median)", MedianOf(pairs), "ms", kPairTargetMs, arguments);

    auto kept = std::make_unique<LHandleStream>();
    gOptionsManager->WriteOptionSets(*kept, kCurrentStreamVersion);
    state->PostAction(std::make_unique<TSettingsAction>(std::move(kept), state.get(), kOptionsItem, true));
    std::vector<double> swaps;
    for (int round = 0; round < kWarmUpRounds + kTimedRounds; ++round) {
        const Clock::time_point start = Clock::now();
        if (round % 2 == 0) {
            state->GetUndoHistory().Undo();
        } else {
            state->GetUndoHistory().Redo();
        }
        if (round >= kWarmUpRounds) {
            swaps.push_back(Milliseconds(Clock::now() - start));
        }
    }
    met &= Report("options swap (median)", MedianOf(swaps), "ms", kSwapTargetMs, arguments);

    state->GetUndoHistory().Clear();
    const double residentBefore = ResidentMegabytes();
    const double firstDay = state->GetTimeFlow()->GetJulianDay();
    const Clock::time_point start = Clock::now();
    for (int change = 1; change <= kTimeChanges; ++change) {
        state->PostAction(std::make_unique<TTimeAction>(*state, firstDay + change, kTimeChangeItem, false));
    }
    const double residentAfter = ResidentMegabytes();
    for (int change = 0; change < kTimeChanges; ++change) {
        state->GetUndoHistory().Undo();
    }
    const double total = Milliseconds(Clock::now() - start);
    if (state->GetTimeFlow()->GetJulianDay() != firstDay) {
        std::fprintf(stderr, "the Undos did not return to the first time\n");
        met = false;
    }
    met &= Report("100,000 time changes and their Undos", total, "ms", kTimeChangesTargetMs, arguments);
    met &= Report("  memory growth", residentAfter - residentBefore, "MB", kTimeChangesTargetMegabytes, arguments);

    state.reset();
    gHomeLocation = nullptr;
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const Arguments arguments = ParseArguments(argc, argv);
    const BenchSkyDataProgram program;
    const ScopedGraphicsServices graphics;
    return RunWithFolderResources(arguments.folder, arguments.folder, [&] { return RunBench(arguments); });
}
