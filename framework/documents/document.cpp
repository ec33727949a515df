/*
 * Carries a document through its commands, from saving and reverting to closing and quitting, and
 * keeps a process-wide list of the living documents. ObeyCommand leads to the virtual DoSave,
 * DoSaveAs, DoRevert and DoPrint, which do nothing here. Closing and quitting first ask through
 * AskToSave when there are changes, and the answer decides whether the document is saved, kept or
 * deleted. Since a document deletes itself, it has to be on the heap, and callers must not touch
 * it after a successful close or quit.
 */
#include "framework/documents/document.h"

#include "framework/ports/application_shell.h"
#include "framework/windows/alerts.h"
#include "framework/windows/dialog_handler.h"
#include "framework/documents/file_dialog.h"
#include "framework/core/pascal_string.h"
#include "framework/core/pointer_array.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"

namespace {

constexpr std::int32_t kAlertMessagePane = static_cast<std::int32_t>(platform::MakeFourCC("MSG "));
constexpr std::int16_t kRevertQuestionIndex = 24;

// The list is made on first use and is not deleted here, so a document can join or leave it
// however early or late in the program's run it is built or destroyed.
LPointerArray*& DocumentList()
{
    static LPointerArray* list = nullptr;
    if (list == nullptr) {
        list = new LPointerArray();
    }
    return list;
}

// Questions belong to the program's application, else the framework's.
LCommander* QuestionSuperCommander()
{
    LCommander* program = ProgramApplication();
    return program != nullptr ? program : gApplication;
}

// The text with its first "*" replaced by the name.
void InsertName(LPascalString& text, const LPascalString& name)
{
    const std::int32_t star = text.Find("*", 1);
    // Positions count from 1, so a result of 0 or less means the text has no star and stays as it
    // is. With the name Plan, "Save *?" becomes "Save Plan?"; a star inside the name is not
    // replaced in turn.
    if (star > 0) {
        text.Replace(star, 1, name.TextPtr(), name.Length());
    }
}

// Puts the text into the dialog's message pane, with the name for its "*".
void FillMessage(LWindow& dialog, const LPascalString& text, const LPascalString& name)
{
    LPane* pane = dialog.FindPaneByID(kAlertMessagePane);
    if (pane == nullptr) {
        return;
    }
    LPascalString255 message(text);
    InsertName(message, name);
    pane->SetDescriptor(message);
}

std::int32_t RunAlertUntilAnswered(LDialogHandler& handler)
{
    handler.GetDialog()->Show();
    std::int32_t message = 0;
    // DoDialog answers 0 as long as nothing has been chosen, so the loop runs until a button or a
    // cancel gives a message.
    while (message == 0) {
        message = handler.DoDialog();
    }
    handler.GetDialog()->Hide();
    return message;
}

} // namespace

LDocument::LDocument(LCommander* superCommander) : LCommander(superCommander)
{
    LDocument* self = this;
    // Inserting after the last item keeps the list in order of creation. The array stores the
    // pointer itself, hence the address of a local holding it; the destructor removes it by the
    // same value.
    DocumentList()->InsertAt(1, kArrayIndexLast, &self);
}

LDocument::~LDocument()
{
    printRecord_.reset();
    LDocument* self = this;
    DocumentList()->RemoveItem(&self);
}

const LPointerArray& LDocument::GetDocumentList()
{
    return *DocumentList();
}

void LDocument::Close()
{
    LCommander* super = GetSuperCommander();
    // A refusal by the super-commander leaves the document open, even when AttemptClose has just
    // saved it.
    if (super != nullptr && !super->AllowSubCommanderRemoval(this)) {
        return;
    }
    delete this;
}

bool LDocument::IsModified() const
{
    return modified_;
}

void LDocument::SetModified(bool modified)
{
    // Only a real change asks for a menu update, so setting the same value repeatedly costs
    // nothing.
    if (modified != modified_) {
        modified_ = modified;
        SetUpdateCommandStatus(true);
    }
}

void LDocument::GetDescriptor(LPascalString& name) const
{
    name = "";
}

bool LDocument::AskSaveAs(platform::FileSpec& spec, bool)
{
    LPascalString255 proposed;
    GetDescriptor(proposed);
    LFileDialog dialog;
    LPascalString255 chosenName;
    // The dialog empties the specification it is given when the user cancels, so it gets a local
    // one and the caller's spec changes only after a confirmed choice.
    platform::FileSpec chosen;
    if (!dialog.AskSaveFile(chosen, chosenName, proposed)) {
        return false;
    }
    spec = chosen;
    DoSaveAs(spec, platform::MakeFourCC("****"));
    return true;
}

bool LDocument::SaveNow()
{
    DoSave();
    return true;
}

bool LDocument::SaveForClosing()
{
    // Without a file there is nothing to save over, so the user picks one; dismissing that dialog
    // answers false, which stops the close or quit.
    if (hasFile_) {
        return SaveNow();
    }
    platform::FileSpec spec;
    return AskSaveAs(spec, false);
}

void LDocument::AttemptClose(bool)
{
    bool proceed = true;
    if (AsksToSaveBeforeClosing()) {
        switch (AskToSave(kLayoutSaveBeforeClosing)) {
        case kAnswerSave:
            proceed = SaveForClosing();
            break;
        case kAnswerCancel:
            proceed = false;
            break;
        // Any answer other than Save or Cancel, such as kAnswerDontSave, goes on to close and
        // drops the changes.
        default:
            break;
        }
    }
    // This must stay the last step, because Close may delete the object.
    if (proceed) {
        Close();
    }
}

bool LDocument::AttemptQuitSelf(platform::FourCC option)
{
    // An option other than 'yes ' and 'ask ' skips both branches, so the document is deleted with
    // its changes unsaved.
    if (AsksToSaveBeforeClosing()) {
        if (option == platform::MakeFourCC("yes ")) {
            if (!SaveNow()) {
                return false;
            }
        } else if (option == platform::MakeFourCC("ask ")) {
            const std::int32_t answer = AskToSave(kLayoutSaveBeforeQuitting);
            // Choosing Save and then dismissing the Save As dialog refuses the quit just as Cancel
            // does, so the changes stay in memory.
            if (answer == kAnswerCancel || (answer == kAnswerSave && !SaveForClosing())) {
                return false;
            }
        }
    }
    // Unlike Close, this does not ask the super-commander for permission. Only the constant may be
    // returned afterwards, as the members are gone.
    delete this;
    return true;
}

void LDocument::DoSaveAs(const platform::FileSpec&, platform::FourCC)
{
}

void LDocument::DoSave()
{
}

void LDocument::DoRevert()
{
}

void LDocument::DoPrint()
{
}

bool LDocument::ObeyCommand(std::int32_t command, void* param)
{
    switch (command) {
    case kCmdClose:
        AttemptClose(true);
        return true;
    case kCmdSave:
        if (hasFile_) {
            DoSave();
        } else {
            platform::FileSpec spec;
            AskSaveAs(spec, true);
        }
        return true;
    case kCmdSaveAs: {
        platform::FileSpec spec;
        AskSaveAs(spec, true);
        return true;
    }
    case kCmdRevert:
        if (AskToRevert()) {
            DoRevert();
        }
        return true;
    case kCmdPrint:
        DisableOtherWindows(nullptr);
        ActivateTopModalWindow();
        return true;
    case kCmdPrintOne:
        // Without a print record nothing is printed, yet the command counts as handled. With one,
        // its page range and copies are overwritten and keep these values after DoPrint.
        if (printRecord_ != nullptr) {
            printRecord_->firstPage = 1;
            printRecord_->lastPage = 9999;
            printRecord_->copies = 1;
            DoPrint();
        }
        return true;
    default:
        return LCommander::ObeyCommand(command, param);
    }
}

void LDocument::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                  LPascalString255& name)
{
    switch (command) {
    case kCmdClose:
    case kCmdSaveAs:
    case kCmdPrint:
    case kCmdPrintOne:
        enabled = true;
        return;
    case kCmdSave:
        // A new document without a file can be saved even when unmodified, since saving then means
        // choosing a file; Revert needs both changes and a file to go back to.
        enabled = IsModified() || !hasFile_;
        return;
    case kCmdRevert:
        enabled = IsModified() && hasFile_;
        return;
    default:
        LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
        return;
    }
}

std::int32_t LDocument::AskToSave(std::int16_t layoutID)
{
    LPascalString255 name;
    GetDescriptor(name);
    LDialogHandler handler(layoutID, QuestionSuperCommander());
    LWindow& dialog = *handler.GetDialog();
    LPane* pane = dialog.FindPaneByID(kAlertMessagePane);
    if (pane != nullptr) {
        LPascalString255 text;
        // The layout's own message serves as the template, so its star has to be read and replaced
        // before the dialog is shown.
        pane->GetDescriptor(text);
        FillMessage(dialog, text, name);
    }
    const std::int32_t answer = RunAlertUntilAnswered(handler);
    // Closing the question without an answer (its close box, Escape)
    // cancels: it never throws the changes away.
    if (answer == LDialogHandler::kMsgCancel) {
        return kAnswerCancel;
    }
    return answer;
}

bool LDocument::AskToRevert()
{
    LPascalString255 name;
    GetDescriptor(name);
    LDialogHandler handler(kLayoutGenericCaution, QuestionSuperCommander());
    FillMessage(*handler.GetDialog(), LPascalString255(kProgramNotesList, kRevertQuestionIndex), name);
    // Any answer but OK counts as no, so the changes are lost only on a clear confirmation.
    return RunAlertUntilAnswered(handler) == LDialogHandler::kMsgOK;
}
