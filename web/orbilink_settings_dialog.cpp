/*
 * Runs the modal dialog that edits the bookmark settings. The dialog finds its controls while it
 * is being created, is loaded from the caller's record by SetUp, and is read back by ShownSettings
 * only after OK, so the record does not change while the user is still choosing. The export button
 * calls a function supplied by the caller and leaves the settings record alone.
 */
#include "web/orbilink_settings_dialog.h"

#include <utility>

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/open_skies.h"
#include "framework/controls/native_buttons.h"
#include "framework/panes/layout_reader.h"
#include "framework/ports/application_shell.h"
#include "framework/widgets/colour_control.h"
#include "framework/windows/dialog_handler.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "web/orbilink_dialogs.h"

TOrbilinkSettingsDialog::TOrbilinkSettingsDialog(LStream& stream) : LDialogBox(stream) {}

void TOrbilinkSettingsDialog::FinishCreateSelf()
{
    // The base class finishes its own part first; the lookups and the linking below build on that.
    LDialogBox::FinishCreateSelf();
    markersBox_ = dynamic_cast<LCheckBox*>(FindPaneByID(kMarkersBox));
    allowChangesBox_ = dynamic_cast<LCheckBox*>(FindPaneByID(kAllowChangesBox));
    colourSwatch_ = dynamic_cast<TColourControl*>(FindPaneByID(kColourSwatch));
    exportButton_ = dynamic_cast<LPushButton*>(FindPaneByID(kExportButton));
    // A pane that is missing or of another type comes out of the cast as null. Throwing here lets
    // the other methods use the four pointers without testing them.
    if (markersBox_ == nullptr || allowChangesBox_ == nullptr || colourSwatch_ == nullptr || exportButton_ == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    // Makes this dialog the listener of its own controls, which is how a press of the export
    // button reaches ListenToMessage.
    LinkListenersToControls(this, this, kLayoutId);
}

void TOrbilinkSettingsDialog::SetUp(const BookmarkSettingsRecord& settings, bool exportEnabled,
                                    std::function<void()> exportBookmarks)
{
    // Has to run after creation, as it needs the controls, and before Show, so the dialog opens
    // with the caller's values.
    markersBox_->SetValue(settings.showMarkers ? 1 : 0);
    allowChangesBox_->SetValue(settings.allowChanges ? 1 : 0);
    colourSwatch_->SetColour(settings.markerColour);
    colourSwatch_->Refresh();
    if (exportEnabled) {
        exportButton_->Enable();
    } else {
        exportButton_->Disable();
    }
    exportBookmarks_ = std::move(exportBookmarks);
}

BookmarkSettingsRecord TOrbilinkSettingsDialog::ShownSettings() const
{
    BookmarkSettingsRecord settings;
    // Only the value 1 counts as ticked, matching the 1 and 0 written by SetUp.
    settings.showMarkers = markersBox_->GetValue() == 1;
    settings.allowChanges = allowChangesBox_->GetValue() == 1;
    colourSwatch_->GetColour(settings.markerColour);
    return settings;
}

void TOrbilinkSettingsDialog::ListenToMessage(std::int32_t message, void* param)
{
    // The export message is dealt with here and not passed to the base class, even when no
    // function was supplied. Everything else, OK and Cancel included, goes on to the base.
    if (message == kExportButton) {
        if (exportBookmarks_) {
            exportBookmarks_();
        }
        return;
    }
    LDialogBox::ListenToMessage(message, param);
}

bool RunOrbilinkSettingsDialog(BookmarkSettingsRecord& settings, bool exportEnabled,
                               const std::function<void()>& exportBookmarks)
{
    LDialogHandler handler(TOrbilinkSettingsDialog::kLayoutId, DialogSuperCommander());
    // Null when the layout gives no window or one of another class; the next line then throws
    // before anything is shown.
    auto* dialog = dynamic_cast<TOrbilinkSettingsDialog*>(handler.GetDialog());
    platform::ThrowIfNull(dialog, platform::kCodeNilObject);
    dialog->SetUp(settings, exportEnabled, exportBookmarks);
    dialog->Show();
    const std::int32_t ending = handler.DoDialogUntil({LDialogHandler::kMsgOK, LDialogHandler::kMsgCancel});
    // Any ending other than OK counts as cancelling, and the caller's record stays as it was.
    if (ending != TOrbilinkSettingsDialog::kOkButton) {
        PlayApplicationSound(kSoundCancel);
        return false;
    }
    PlayApplicationSound(kSoundConfirm);
    // The controls are read while the handler, and the dialog it ran, are still in scope. The
    // record is stored before the redraw, so drawing code that consults it finds the new values.
    settings = dialog->ShownSettings();
    RefreshAllSkyViews();
    return true;
}
