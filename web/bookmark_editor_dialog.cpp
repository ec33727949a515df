/*
 * Runs the dialog that edits a bookmark's title and address. RunBookmarkEditor creates it, fills
 * it through SetUp, waits for OK or Cancel, and calls StoreInto only after OK, so a cancelled edit
 * leaves the title and address as they were. SetUp and StoreInto both ask the item whether it can
 * be edited, and that answer decides whether the address is written back.
 */
#include "web/bookmark_editor_dialog.h"

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "framework/commands/commander.h"
#include "framework/controls/edit_field.h"
#include "framework/core/pascal_string.h"
#include "framework/ports/application_shell.h"
#include "framework/windows/dialog_handler.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "web/bookmark_item.h"
#include "web/orbilink_dialogs.h"

TBookmarkEditorDialog::TBookmarkEditorDialog(LStream& stream) : LDialogBox(stream) {}

void TBookmarkEditorDialog::FinishCreateSelf()
{
    LDialogBox::FinishCreateSelf();
    titleField_ = dynamic_cast<LEditField*>(FindPaneByID(kTitleField));
    addressField_ = dynamic_cast<LEditField*>(FindPaneByID(kAddressField));
    warningCaption_ = FindPaneByID(kWarningCaption);
    // The accessors and SetUp use these pointers without a test, so a layout that lacks one of the
    // panes is refused here.
    if (titleField_ == nullptr || addressField_ == nullptr || warningCaption_ == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    addressField_->SetMaxChars(kLongestAddress);
}

void TBookmarkEditorDialog::SetUp(TBookmarkItem& item)
{
    titleField_->SetDescriptor(item.Title());
    LPascalString255 address;
    item.GetDataString(address);
    if (address.Length() > kLongestAddress) {
        // Positions count from 1: an address of 254 characters loses 14, starting at character
        // 241.
        address.Remove(kLongestAddress + 1, address.Length() - kLongestAddress);
    }
    addressField_->SetDescriptor(address);
    if (item.CanEdit()) {
        warningCaption_->Hide();
        addressField_->Enable();
    } else {
        addressField_->Disable();
        warningCaption_->Show();
    }
    item.ShowData(*this);
}

void TBookmarkEditorDialog::StoreInto(TBookmarkItem& item) const
{
    LPascalString255 title;
    titleField_->GetDescriptor(title);
    item.SetTitle(title);
    // The field may hold only the start of a long address; storing that would cut the item's full
    // data.
    if (item.CanEdit()) {
        LPascalString255 address;
        addressField_->GetDescriptor(address);
        item.SetData(address.TextPtr(), address.Length());
    }
}

bool RunBookmarkEditor(TBookmarkItem& item)
{
    LDialogHandler handler(TBookmarkEditorDialog::kLayoutId, DialogSuperCommander());
    auto* editor = dynamic_cast<TBookmarkEditorDialog*>(handler.GetDialog());
    platform::ThrowIfNull(editor, platform::kCodeNilObject);
    editor->SetUp(item);
    editor->Show();
    // After the show, which hands the focus to the default button.
    LCommander::SwitchTarget(&editor->TitleField());
    editor->TitleField().SelectAll();
    const std::int32_t ending = handler.DoDialogUntil({LDialogHandler::kMsgOK, LDialogHandler::kMsgCancel});
    if (ending != TBookmarkEditorDialog::kOkButton) {
        PlayApplicationSound(kSoundCancel);
        return false;
    }
    editor->StoreInto(item);
    PlayApplicationSound(kSoundConfirm);
    return true;
}
