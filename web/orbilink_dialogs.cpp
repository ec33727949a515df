/*
 * Shows two notice dialogs that differ only in their layout and in what is filled in beforehand. A
 * shared template builds the dialog, lets the caller set its panes, shows it and waits for OK or
 * Cancel. Both endings mean the same here, so nothing is reported back.
 */
#include "web/orbilink_dialogs.h"

#include <cstdint>

#include "framework/core/pascal_string.h"
#include "framework/ports/application_shell.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/four_cc.h"
#include "skydata/datafolder/data_subfolder.h"

namespace {

constexpr std::int16_t kOrbilinkAboutLayout = 3084;
constexpr std::int16_t kNoWindowInBrowserLayout = 3089;

// The About dialog's version caption, filled with the program's version
// text.
constexpr std::int32_t kOrbilinkAboutVersionPane = static_cast<std::int32_t>(platform::MakeFourCC("Vers"));

// Shows the layout's dialog, with its panes set by prepare, until it is
// closed.
template <typename Prepare>
void ShowOrbilinkNotice(std::int16_t layout, Prepare prepare)
{
    LDialogHandler handler(layout, DialogSuperCommander());
    LWindow* dialog = handler.GetDialog();
    // A layout that gives no window throws here, before prepare is handed a reference to it.
    platform::ThrowIfNull(dialog, platform::kCodeNilObject);
    prepare(*dialog);
    dialog->Show();
    handler.DoDialogUntil({LDialogHandler::kMsgOK, LDialogHandler::kMsgCancel});
}

} // namespace

void RunOrbilinkAboutDialog()
{
    ShowOrbilinkNotice(kOrbilinkAboutLayout, [](LWindow& dialog) {
        // The version pane is optional: without it the dialog still appears, just with no version
        // filled in.
        if (LPane* version = dialog.FindPaneByID(kOrbilinkAboutVersionPane)) {
            version->SetDescriptor(LPascalString255(kProgramFilesTextsList, kVersionTextItem));
        }
    });
}

void ShowNoWindowInBrowser()
{
    ShowOrbilinkNotice(kNoWindowInBrowserLayout, [](LWindow&) {});
}
