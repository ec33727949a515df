/*
 * Shows modal alerts from three stock layouts and waits for the answer. Each public function ends
 * up with a dialog handler on the stack, replaces some texts of its still hidden window, then
 * shows it and runs passes until a message arrives. Returning destroys the handler and with it the
 * window. Button ids serve twice: as the pane whose text is set and as the message that reports
 * the click.
 */
#include "framework/windows/alerts.h"

#include <memory>

#include "framework/ports/application_shell.h"
#include "framework/windows/dialog_handler.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window.h"
#include "platform/four_cc.h"

namespace {

constexpr std::int32_t kMessagePane = static_cast<std::int32_t>(platform::MakeFourCC("MSG "));

// The super-commander of alerts: the program's application, else the
// framework's.
LCommander* AlertSuperCommander()
{
    LCommander* program = ProgramApplication();
    return program != nullptr ? program : gApplication;
}

// The index is tested before the string is fetched, so a kept text never touches the list. A
// layout without the pane is accepted and simply goes without the text.
void SetPaneText(LWindow& window, std::int32_t paneID, std::int16_t listID, std::int16_t index)
{
    if (index == kKeepLayoutText) {
        return;
    }
    const LPascalString255 text(listID, index);
    if (LPane* pane = window.FindPaneByID(paneID)) {
        pane->SetDescriptor(text);
    }
}

std::int32_t RunUntilAnswered(LDialogHandler& handler)
{
    handler.GetDialog()->Show();
    std::int32_t message = 0;
    // Zero means that nothing was answered in that pass. Every other message ends the loop,
    // including the Cancel that the handler records when the program is asked to end.
    while (message == 0) {
        message = handler.DoDialog();
    }
    return message;
}

struct AlertTexts {
    std::int16_t listID;
    std::int16_t messageIndex;
    std::int16_t titleIndex;
    std::int16_t okIndex;
    std::int16_t cancelIndex;
};

// With list 200, message index 3 and the other indexes 0x7FFF, only the message pane changes. With
// list 0x7FFF the indexes are not looked at.
std::int32_t RunAlert(std::int16_t layoutID, const AlertTexts& texts)
{
    LDialogHandler handler(layoutID, AlertSuperCommander());
    LWindow& window = *handler.GetDialog();
    if (texts.listID != kKeepLayoutText) {
        SetPaneText(window, kMessagePane, texts.listID, texts.messageIndex);
        SetPaneText(window, LDialogHandler::kMsgOK, texts.listID, texts.okIndex);
        SetPaneText(window, LDialogHandler::kMsgCancel, texts.listID, texts.cancelIndex);
        if (texts.titleIndex != kKeepLayoutText) {
            // The title belongs to the window itself, so it cannot be set through a pane id.
            window.SetDescriptor(LPascalString255(texts.listID, texts.titleIndex));
        }
    }
    return RunUntilAnswered(handler);
}

} // namespace

bool ShowCautionAlert(std::int16_t listID, std::int16_t messageIndex, std::int16_t titleIndex,
                      std::int16_t okIndex, std::int16_t cancelIndex)
{
    // Any answer other than OK gives false, so a forced Cancel counts as a refusal.
    return RunAlert(kLayoutGenericCaution, {listID, messageIndex, titleIndex, okIndex, cancelIndex})
           == LDialogHandler::kMsgOK;
}

void ShowNoteAlert(std::int16_t listID, std::int16_t messageIndex, std::int16_t titleIndex)
{
    RunAlert(kLayoutGenericNote, {listID, messageIndex, titleIndex, kKeepLayoutText, kKeepLayoutText});
}

void ShowNoteAlertWithButton(std::int16_t listID, std::int16_t messageIndex, std::int16_t titleIndex,
                             std::int16_t okIndex)
{
    RunAlert(kLayoutGenericNote, {listID, messageIndex, titleIndex, okIndex, kKeepLayoutText});
}

// Bypasses RunAlert because the text is given directly instead of by list and index; title and
// button stay as the layout has them.
void ShowStopAlert(const LPascalString& message)
{
    LDialogHandler handler(kLayoutGenericStop, AlertSuperCommander());
    if (LPane* pane = handler.GetDialog()->FindPaneByID(kMessagePane)) {
        pane->SetDescriptor(message);
    }
    RunUntilAnswered(handler);
}

void ShowNoteAlertWithText(const LPascalString& message, std::int16_t listID, std::int16_t okIndex)
{
    LDialogHandler handler(kLayoutGenericNote, AlertSuperCommander());
    LWindow& window = *handler.GetDialog();
    if (LPane* pane = window.FindPaneByID(kMessagePane)) {
        pane->SetDescriptor(message);
    }
    // Only okIndex is compared with 0x7FFF here; when it matches, listID goes unused.
    SetPaneText(window, LDialogHandler::kMsgOK, listID, okIndex);
    RunUntilAnswered(handler);
}
