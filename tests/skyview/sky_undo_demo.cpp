// Builds a sky as a new document does, from the built data folder, and walks
// it through undoable changes and options files as a user would, printing one
// line per step: the Undo and Redo texts, the time, the elevation, the
// location's name and the layers shown. The options files it saves ("Deep
// Sky.ovo" and the default "Default.ovo") stay in the Options folder of
// $XDG_CONFIG_HOME/orvanta/.
//
// Usage: sky_undo_demo

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "astro/body_ids.h"
#include "astro/core/constants.h"
#include "astro/home_location.h"
#include "astro/orbit_element_classes.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_clock.h"
#include "astro/sky_record_classes.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/ports/toolbox_state.h"
#include "graphics/graphics_services.h"
#include "platform/code_exception.h"
#include "platform/file_spec.h"
#include "platform/installed.h"
#include "platform/resource_manager.h"
#include "platform/text_encoding.h"
#include "platform/widget_application.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/options/option_set.h"
#include "skydata/sky_data_classes.h"
#include "skydata/stars/star_options.h"
#include "skyview/action_makers_installation.h"
#include "skyview/location_actions.h"
#include "skyview/options_manager.h"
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
#include "tests/skyview/sky_reading_setup.h"

namespace {

// Metres, going by the unit PrintStep prints, so the raised step should read 1000.0 more in the
// elevation column than the step before it.
constexpr double kRaisedBy = 1000.0;
// SetLatitude is handed radians, so 51.48 degrees becomes about 0.8985.
constexpr double kHomeLatitude = 51.48 * kRadiansPerDegree;

// The program's texts are Windows-1252; they are turned into UTF-8 here so that accented letters
// print properly on a terminal.
std::string Text(const LPascalString& text)
{
    return platform::Win1252ToUtf8(text.Text());
}

// Asks the history for the command's status through the same record a menu would fill. The record
// holds pointers to the locals above it, so they must outlive the call; only the name is used
// afterwards, and the enabled state and the mark are dropped.
std::string MenuText(TUndoHistory& history, bool undo)
{
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    SCommandStatus status {&enabled, &usesMark, &mark, &name, undo ? LCommander::kCmdUndo : kCmdRedo};
    if (undo) {
        history.FindUndoStatus(status);
    } else {
        history.FindRedoStatus(status);
    }
    std::string text = Text(name);
    // Cuts off whatever follows a tab, where menu texts carry their shortcut: "Undo Move\tCtrl+Z"
    // would print as "Undo Move". A text without a tab stays whole.
    if (const std::size_t tab = text.find('\t'); tab != std::string::npos) {
        text.erase(tab);
    }
    return text;
}

void PrintStep(const char* step, TSkyState& state)
{
    std::string shown;
    for (const TSkyLayer* layer : state.GetLayers()) {
        // A layer may have no options, so the pointer is tested before the shown flag is read.
        // Layers whose type has an empty name are left out, as they would print as a bare comma.
        if (layer->options != nullptr && layer->options->shown && layer->layerType->name.Length() > 0) {
            shown += (shown.empty() ? "" : ", ") + Text(layer->layerType->name);
        }
    }
    const TViewingLocation* location = state.GetViewingLocation();
    // The strings made in the argument list live until printf returns, which keeps their c_str()
    // pointers valid. Five decimals of a Julian day resolve about 0.9 seconds.
    std::printf("%-24s | %-22s | %-22s | JD %.5f | %7.1f m | %s | shown: %s\n", step,
                MenuText(state.GetUndoHistory(), true).c_str(), MenuText(state.GetUndoHistory(), false).c_str(),
                state.GetTimeFlow()->GetJulianDay(), location->GetElevation(), std::string(location->GetName()).c_str(),
                shown.c_str());
}

int RunDemo()
{
    auto types = std::make_unique<TSkyLayerTypeList>();
    types->ReadFolderSky(ORVANTA_BUILT_DATA_FOLDER, ECatalogueAccess::kMapped);
    if (types->planetDatabase == nullptr) {
        std::fprintf(stderr, "sky_undo_demo: no planet data in %s\n", ORVANTA_BUILT_DATA_FOLDER);
        return 1;
    }
    // The scoped installations are declared after the type list, so they are destroyed in reverse
    // order before it and never outlive what they point to.
    const ScopedSkyLayerTypeList installedTypes(types.get());
    platform::ScopedInstall<TPlanetDatabase> installedDatabase(types->planetDatabase);
    const std::unique_ptr<SolarSystemDisplayInstallation> display = std::make_unique<SolarSystemDisplayInstallation>();
    // The home a new user gives in the Home Location dialog.
    auto home = std::make_unique<TPlanetSurfaceLocation>(nullptr, kEarthId);
    home->SetName("Greenwich");
    home->SetLatitude(kHomeLatitude);
    home->SetLongitude(0.0, true);
    // The plain global takes the home over from the unique_ptr, so from here it is
    // DeleteHomeLocation at the end that disposes of it.
    gHomeLocation = home.release();
    CreateGlobalSkyOptions();
    auto manager = std::make_unique<TOptionsManager>(*types);
    // The global only borrows the manager, which the unique_ptr still owns.
    gOptionsManager = manager.get();

    {
        // The inner block ends the sky's life before the manager, the global options and the home
        // location are taken down below.
        auto state = std::make_unique<TSkyState>(nullptr);
        ++gDocumentsCreated;
        PrintStep("new sky", *state);

        state->ProcessCommand(kStarsCommand, nullptr);
        PrintStep("hide the stars", *state);

        // The old time is read before the change, because the action is built with it and the sky
        // already stands at the new time when the action is posted. From 2460000.0 the sky moves
        // to 2460001.0 and the action keeps 2460000.0.
        const double before = state->GetTimeFlow()->GetJulianDay();
        SetSkyTime(*state, before + 1.0);
        state->PostAction(std::make_unique<TTimeAction>(*state, before, kTimeChangeItem, true));
        PrintStep("one day later", *state);

        TViewingLocation& location = *state->GetViewingLocation();
        const double elevation = location.GetElevation();
        location.SetElevation(elevation + kRaisedBy);
        state->PostAction(std::make_unique<TElevationAction>(*state, elevation, kElevationChangeItem, true));
        PrintStep("raise the elevation", *state);

        // Changes are taken back newest first: this undo concerns the elevation, the next one the
        // time, and the redo after them brings the later day back.
        state->ProcessCommand(LCommander::kCmdUndo, nullptr);
        PrintStep("undo", *state);
        state->ProcessCommand(LCommander::kCmdUndo, nullptr);
        PrintStep("undo", *state);
        state->ProcessCommand(kCmdRedo, nullptr);
        PrintStep("redo", *state);

        // What "Save Options As..." does once the user has typed the name.
        std::filesystem::path folder;
        if (!FindDataSubfolder(kOptionsTextsList, kOptionsFolderItem, true, folder)) {
            std::fprintf(stderr, "sky_undo_demo: no Options folder\n");
            return 1;
        }
        // The manager first takes over the sky's present options, since the save that follows is
        // given only a path and no sky.
        manager->CaptureFromSkyState(*state);
        manager->SaveOptionsFile(folder / "Deep Sky.ovo");
        PrintStep("save options as Deep Sky", *state);

        state->ProcessCommand(kCmdUseDefaultOptions, nullptr);
        PrintStep("use Default", *state);
        state->ProcessCommand(LCommander::kCmdUndo, nullptr);
        PrintStep("undo", *state);
    }

    // The borrowed pointer is cleared before its manager is destroyed, so that nothing reached
    // during the teardown can find a dead manager through it.
    gOptionsManager = nullptr;
    manager.reset();
    DeleteGlobalSkyOptions();
    DeleteHomeLocation();
    std::filesystem::path folder;
    FindDataSubfolder(kOptionsTextsList, kOptionsFolderItem, false, folder);
    std::printf("options files in %s:\n", folder.c_str());
    // A missing file is only marked in the listing; the run still returns 0.
    for (const char* name : {"Deep Sky.ovo", "Default.ovo"}) {
        std::printf("  %s%s\n", name, std::filesystem::exists(folder / name) ? "" : " (missing)");
    }
    return 0;
}

} // namespace

int main()
{
    // Line buffering keeps the steps in order with messages on stderr even when the output goes to
    // a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt reads the platform variable when the application is made, so it is set beforehand; the
    // final 0 in that call keeps a value the user has already set.
    platform::EnsureWidgetApplication();
    // The toolbox is running, so that the engine releases its handles.
    gToolboxActive = true;
    platform::FileSpec spec;
    spec.path = ORVANTA_BUILT_RESOURCE_FILE;
    const platform::FileRef resources = platform::OpenResourceFile(spec, 1);
    if (resources <= 0) {
        std::fprintf(stderr, "sky_undo_demo: cannot open %s\n", ORVANTA_BUILT_RESOURCE_FILE);
        return 1;
    }
    PrepareSkyDataReading();
    SkyViewActionMakersInstallation::InstallForTheRun();
    // Starts as a failure, so a CodeException that cuts RunDemo short still gives exit status 1.
    int status = 1;
    try {
        status = RunDemo();
    } catch (const platform::CodeException& error) {
        std::fprintf(stderr, "sky_undo_demo: failed with error %d\n", error.Code());
    }
    // Resources and the application go last, once RunDemo has returned or unwound and its local
    // objects are destroyed.
    platform::CloseResourceFile(resources);
    platform::ShutDownWidgetApplication();
    return status;
}
