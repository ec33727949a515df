/*
 * Takes the application through suspend and resume, idle time and event sounds, then the quit
 * question and the final teardown. AttemptQuitSelf can still refuse to quit, whereas the
 * destructor saves what is left and releases the members in a fixed order. shellServices_ holds
 * the preference store that the saving steps use, so it is released last. The sound calls go to
 * eventSounds_ and do nothing, or answer false, when it is null.
 */
#include "app/sky_application.h"

#include "app/event_sounds.h"
#include "app/item_file.h"
#include "app/ports/browser_link.h"
#include "app/ports/information_windows.h"
#include "app/shell_services.h"
#include "app/startup_globals.h"
#include "astro/planet_database.h"
#include "astro/ports/planet_database.h"
#include "astro/scratch_picture_file.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "graphics/screen_regions.h"
#include "platform/event_pump.h"
#include "platform/four_cc.h"
#include "platform/resource_manager.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/ports/toggler_palette.h"
#include "skyview/hover_identifier.h"
#include "skyview/options_manager.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// The question about an unsaved planet database at quit, its buttons'
// messages and their sounds.
constexpr std::int16_t kPlanetDatabaseQuestionLayout = 3052;
constexpr std::int32_t kMsgDontSave = static_cast<std::int32_t>(platform::MakeFourCC("DONT"));
constexpr std::int16_t kSaveSound = 9090;
constexpr std::int16_t kCancelSound = 9052;

// Runs the question until one of its buttons ends it: its message.
std::int32_t AskToSavePlanetDatabase(LCommander* application)
{
    // The three messages listed below are the ones that end the loop; the caller gets the message
    // alone, as the handler goes out of scope here.
    LDialogHandler handler(kPlanetDatabaseQuestionLayout, application);
    LWindow* question = handler.GetDialog();
    question->Show();
    const std::int32_t message =
        handler.DoDialogUntil({LDialogHandler::kMsgOK, LDialogHandler::kMsgCancel, kMsgDontSave});
    question->Hide();
    return message;
}

} // namespace

TSkyApplication::~TSkyApplication()
{
    LCommander::SetTarget(nullptr);
    // It stops idling, and its identified object may refer to sky data
    // deleted below.
    hoverIdentifier_.reset();
    if (TTogglerPaletteInterface* toggler = TogglerPalette()) {
        toggler->TurnListeningOff();
    }
    // The placements reach the preference store before SavePreferences runs, and both need
    // shellServices_ to be alive.
    SavePalettePlacements();
    TPreferenceStore& preferences = shellServices_->Preferences();
    preferences.SavePreferences();
    preferences.SavePlanetListExpansion();
    if (plugInManager_ != nullptr) {
        plugInManager_->SaveBuiltInPlugIns();
    }
    plugInManager_.reset();
    startupGlobals_.reset();
    // Remove needs the pointer to the list, so it runs before reset destroys the list and leaves
    // layerTypes_ null.
    platform::Installed<TSkyLayerTypeList>::Remove(layerTypes_.get());
    layerTypes_.reset();
    // Pictures pasted and not saved go with the planet database.
    CloseTempPictureFile();
    eventSounds_.reset();
    // Only a positive reference is an open file; -1 means no sound set is open.
    if (openSoundSet_ > 0) {
        platform::CloseResourceFile(openSoundSet_);
        openSoundSet_ = -1;
    }
    browserLink_.reset();
    locationDatabase_.reset();
    shellServices_.reset();
}

bool TSkyApplication::AttemptQuitSelf(platform::FourCC option)
{
    if (TInformationWindowList* infoWindows = InformationWindowList()) {
        infoWindows->DeleteAll();
    }
    TPlanetDatabase* planets = PlanetDatabase();
    if (planets == nullptr || !planets->HasUnsavedChanges()) {
        return LDocApplication::AttemptQuitSelf(option);
    }
    switch (AskToSavePlanetDatabase(this)) {
    case LDialogHandler::kMsgOK:
        PlayEventSound(kSaveSound);
        // A database that could not be saved keeps the program running; the
        // question comes again at the next Quit.
        if (!planets->SaveUserPlanets()) {
            return false;
        }
        break;
    case LDialogHandler::kMsgCancel:
        PlayEventSound(kCancelSound);
        return false;
    // Reached for kMsgDontSave: the changes stay unsaved and quitting goes on to the base class.
    default:
        break;
    }
    return LDocApplication::AttemptQuitSelf(option);
}

bool TSkyApplication::WantsContinuousIdle()
{
    // Continuous idling is asked for only while time runs in the active view, forward or backward.
    // With the program off duty or no view, the answer is false before the view is used.
    const TSkyView* view = ActiveSkyView();
    if (!IsProgramApplicationOnDuty() || view == nullptr) {
        return false;
    }
    const std::int32_t flowMode = view->GetSkyStateObject().GetTimeFlow()->GetFlowMode();
    return flowMode == kFlowForward || flowMode == kFlowBackward;
}

void TSkyApplication::SpendTime(const platform::ToolboxEvent&)
{
    // Idle work for sounds needs both the object and a loaded set, while PlayEventSound below
    // checks the object alone.
    if (eventSounds_ != nullptr && shellServices_->Preferences().Preferences().soundSetLoaded != 0) {
        eventSounds_->SpendTime();
    }
}

void TSkyApplication::EventSuspend()
{
    LCommander::SwitchTarget(this);
    HandleSuspend(platform::MakeNullToolboxEvent());
    RestoreDragSetting();
}

void TSkyApplication::EventResume()
{
    // Mirrors EventSuspend: the drag preference is applied before HandleResume, as
    // RestoreDragSetting runs after HandleSuspend.
    ApplyDragPreference();
    ScreenRegions().Build();
    HandleResume(platform::MakeNullToolboxEvent());
    if (gOptionsManager != nullptr) {
        gOptionsManager->BuildUseOptionsMenu();
    }
}

bool TSkyApplication::Resume()
{
    EventResume();
    return true;
}

bool TSkyApplication::Suspend()
{
    EventSuspend();
    return true;
}

void TSkyApplication::PlayEventSound(std::int16_t eventId)
{
    if (eventSounds_ != nullptr) {
        eventSounds_->PlayEventSound(eventId);
    }
}

bool TSkyApplication::HasEventSound(std::int16_t eventId) const
{
    return eventSounds_ != nullptr && eventSounds_->HasEventSound(eventId);
}

void TSkyApplication::ServiceSoundChannels()
{
    if (eventSounds_ != nullptr) {
        eventSounds_->ServiceSoundChannels();
    }
}
