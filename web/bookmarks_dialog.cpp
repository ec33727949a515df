/*
 * Shows one object's bookmarks in a list and passes edits and deletions on to the bookmark lists.
 * RunBookmarksDialog moves the caller's items into the dialog, runs it and moves the remaining
 * ones back, also when an exception passes through. Meanwhile items_ owns the bookmarks and the
 * list's rows refer to those same objects, so a row has to go before its item does.
 * FinishCreateSelf must have found the panes before SetUp fills them, and SetUp must supply the
 * lists before Edit or Delete has an effect.
 */
#include "web/bookmarks_dialog.h"

#include <algorithm>
#include <utility>

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "framework/panes/layout_reader.h"
#include "framework/ports/application_shell.h"
#include "framework/windows/dialog_handler.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "web/bookmark_item.h"
#include "web/bookmark_list_pane.h"
#include "web/bookmark_lists.h"
#include "web/orbilink_dialogs.h"

namespace {

void EnableBookmarksDialogPane(LPane& pane, bool enabled)
{
    if (enabled) {
        pane.Enable();
    } else {
        pane.Disable();
    }
}

// Gives the caller the bookmarks the dialog has left, unless the caller
// made its list again meanwhile: that one is newer.
void ReturnBookmarksDialogItems(TBookmarksDialog& dialog, std::vector<std::unique_ptr<TBookmarkItem>>& items)
{
    std::vector<std::unique_ptr<TBookmarkItem>> left = dialog.TakeItems();
    if (items.empty()) {
        items = std::move(left);
    }
}

} // namespace

TBookmarksDialog::TBookmarksDialog(LStream& stream) : LDialogBox(stream) {}

void TBookmarksDialog::FinishCreateSelf()
{
    LDialogBox::FinishCreateSelf();
    list_ = dynamic_cast<TBookmarkListPane*>(FindPaneByID(kList));
    editButton_ = FindPaneByID(kEditButton);
    deleteButton_ = FindPaneByID(kDeleteButton);
    // The cast also gives null for a pane of another class, so a layout that does not fit stops
    // here, before the pointers are used unchecked elsewhere.
    if (list_ == nullptr || editButton_ == nullptr || deleteButton_ == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    list_->AddListener(this);
    LinkListenersToControls(this, this, kLayoutId);
    EnableButtons();
}

void TBookmarksDialog::SetUp(std::vector<std::unique_ptr<TBookmarkItem>> items, TBookmarkLists& lists)
{
    lists_ = &lists;
    items_ = std::move(items);
    for (const std::unique_ptr<TBookmarkItem>& item : items_) {
        list_->AppendItem(*item);
    }
    list_->SelectRow(1);
    EnableButtons();
}

std::vector<std::unique_ptr<TBookmarkItem>> TBookmarksDialog::TakeItems()
{
    // The rows go first, since they refer to items about to leave the dialog.
    list_->RemoveAllRows(false);
    return std::move(items_);
}

void TBookmarksDialog::ListenToMessage(std::int32_t message, void* param)
{
    switch (message) {
    case TBookmarkListPane::kMsgListClicked:
        EnableButtons();
        break;
    case kEditButton:
        EditSelected();
        break;
    case kDeleteButton:
        DeleteSelected();
        break;
    default:
        LDialogBox::ListenToMessage(message, param);
        break;
    }
}

TBookmarkItem* TBookmarksDialog::SelectedOwnItem() const
{
    TBookmarkItem* item = list_->SelectedItem();
    return item != nullptr && item->IsOwn() ? item : nullptr;
}

void TBookmarksDialog::EnableButtons()
{
    const bool own = SelectedOwnItem() != nullptr;
    EnableBookmarksDialogPane(*editButton_, own);
    EnableBookmarksDialogPane(*deleteButton_, own);
}

void TBookmarksDialog::EditSelected()
{
    TBookmarkItem* item = SelectedOwnItem();
    if (item == nullptr || lists_ == nullptr) {
        return;
    }
    // When the editor answers false or the item is unchanged, the lists are not touched and their
    // change listener does not run.
    if (!RunBookmarkEditor(*item) || !item->IsChanged()) {
        return;
    }
    lists_->ReplaceBookmark(*item);
    item->ClearChanged();
    // A bookmark edited to an empty address has no entry any more.
    std::uint32_t size = 0;
    if (item->Flatten(size) == nullptr) {
        ForgetRemovedItem(*item);
    } else {
        list_->RefreshRow(list_->SelectedRow());
    }
}

void TBookmarksDialog::DeleteSelected()
{
    TBookmarkItem* item = SelectedOwnItem();
    if (item == nullptr || lists_ == nullptr) {
        return;
    }
    // The mark makes the item flatten to none, which is how ReplaceBookmark comes to remove the
    // entry instead of rewriting it.
    item->MarkDeleted();
    lists_->ReplaceBookmark(*item);
    item->ClearChanged();
    // This destroys the item, so nothing may use it afterwards.
    ForgetRemovedItem(*item);
}

void TBookmarksDialog::ForgetRemovedItem(TBookmarkItem& item)
{
    // Rows count from 1 and a null item ends the search; the row is matched by the object's
    // address, so two bookmarks with equal contents are not confused.
    for (TableIndexT row = 1; list_->ItemAtRow(row) != nullptr; ++row) {
        if (list_->ItemAtRow(row) == &item) {
            list_->RemoveItemRow(row);
            break;
        }
    }
    std::erase_if(items_, [&item](const std::unique_ptr<TBookmarkItem>& kept) { return kept.get() == &item; });
    EnableButtons();
}

void RunBookmarksDialog(std::vector<std::unique_ptr<TBookmarkItem>>& items, TBookmarkLists& lists)
{
    LDialogHandler handler(TBookmarksDialog::kLayoutId, DialogSuperCommander());
    auto* dialog = dynamic_cast<TBookmarksDialog*>(handler.GetDialog());
    platform::ThrowIfNull(dialog, platform::kCodeNilObject);
    dialog->SetUp(std::move(items), lists);
    // Makes the vector certainly empty after the move, because ReturnBookmarksDialogItems takes a
    // non-empty one to mean that the caller refilled it while the dialog ran.
    items.clear();
    std::int32_t message = 0;
    try {
        dialog->Show();
        message = handler.DoDialogUntil({LDialogHandler::kMsgOK, LDialogHandler::kMsgCancel});
    } catch (...) {
        ReturnBookmarksDialogItems(*dialog, items);
        throw;
    }
    PlayApplicationSound(message == TBookmarksDialog::kOkButton ? kSoundConfirm : kSoundCancel);
    ReturnBookmarksDialogItems(*dialog, items);
}
