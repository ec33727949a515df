/*
 * Runs the modal dialogs and the note that the engine asks for through its TEngineDialogs port.
 * The class methods keep no state and only forward to the free functions, which can also be called
 * directly. Both dialog functions build an LDialogHandler, show its window and call DoDialog until
 * it returns something other than zero.
 */
#include "skyview/standard_engine_dialogs.h"

#include "astro/home_location.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/home_dialog_host.h"
#include "astro/ports/location_dialog.h"
#include "framework/commands/commander.h"
#include "framework/ports/application_shell.h"
#include "framework/windows/alerts.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/installed.h"

namespace {

constexpr std::int16_t kPreferencesNotSavedText = 9;

} // namespace

void ShowReadOnlyFileWarning()
{
    LDialogHandler handler(kReadOnlyFileWarningLayout, DialogSuperCommander());
    handler.GetDialog()->Show();
    // Zero means that nothing has ended the dialog yet; which value ended it is not looked at.
    while (handler.DoDialog() == 0) {
    }
}

void RunHomeLocationDialog()
{
    LDialogHandler handler(kHomeLocationLayout, DialogSuperCommander());
    LWindow* dialog = handler.GetDialog();
    // The steps below use the window without further checks, so a missing one has to stop here
    // with the nil-object error.
    platform::ThrowIfNull(dialog, platform::kCodeNilObject);
    // A window without this interface is still shown and run, only without being filled in.
    if (auto* locationDialog = dynamic_cast<TLocationDialogInterface*>(dialog)) {
        locationDialog->SetUp(nullptr, gHomeLocation);
    }
    // A kept place of (0, 0) is none: the window record then centres it.
    if (const THomeDialogHost* host = platform::Installed<THomeDialogHost>::Find();
        host != nullptr && (host->homeDialogTop != 0 || host->homeDialogLeft != 0)) {
        // One non-zero coordinate is enough: top 0 with left 40 still counts as a kept place.
        platform::ToolboxPoint place;
        place.v = static_cast<std::int16_t>(host->homeDialogTop);
        place.h = static_cast<std::int16_t>(host->homeDialogLeft);
        dialog->DoSetPosition(place);
    }
    dialog->Show();
    dialog->Enable();
    while (handler.DoDialog() == 0) {
    }
}

void ShowPreferencesNotSaved()
{
    ShowNoteAlertWithButton(kProgramNotesList, kPreferencesNotSavedText, kKeepLayoutText, kKeepLayoutText);
}

void TStandardEngineDialogs::AskForHomeLocation()
{
    RunHomeLocationDialog();
}

void TStandardEngineDialogs::ReportPreferencesNotSaved()
{
    ShowPreferencesNotSaved();
}

void TStandardEngineDialogs::ReportPlanetFileNotWritten()
{
    ShowReadOnlyFileWarning();
}
