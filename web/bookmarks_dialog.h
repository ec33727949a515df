#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/windows/dialog_box.h"
#include "platform/four_cc.h"

class LPane;
class LStream;
class TBookmarkItem;
class TBookmarkListPane;
class TBookmarkLists;

// The bookmark list dialog (layout 3085): the bookmarks of one object in a
// list, with Edit and Delete for the selected one, enabled only when it is
// one of the user's own. Edit runs the bookmark editor and stores a changed
// bookmark in the lists; Delete removes the bookmark's entry from the lists
// and its row from the list. RunBookmarksDialog runs it.
class TBookmarksDialog : public LDialogBox {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Book");
    static constexpr std::int16_t kLayoutId = 3085;
    static constexpr std::int32_t kOkButton = 900;
    static constexpr std::int32_t kList = platform::MakeFourCC("tabl");
    static constexpr std::int32_t kEditButton = platform::MakeFourCC("Edit");
    static constexpr std::int32_t kDeleteButton = platform::MakeFourCC("Dele");

    explicit TBookmarksDialog(LStream& stream);

    // One row per item, in their order, and the first row selected. The
    // dialog keeps the items until TakeItems.
    void SetUp(std::vector<std::unique_ptr<TBookmarkItem>> items, TBookmarkLists& lists);
    // The bookmarks left, in their order.
    std::vector<std::unique_ptr<TBookmarkItem>> TakeItems();

    // 8001 from the list enables the buttons for its selection; 'Edit' and
    // 'Dele' work on the selected bookmark.
    void ListenToMessage(std::int32_t message, void* param) override;

    TBookmarkListPane& List() const { return *list_; }
    LPane& EditButton() const { return *editButton_; }
    LPane& DeleteButton() const { return *deleteButton_; }

protected:
    // Finds the panes and listens to the list and to the controls of the
    // layout's list.
    void FinishCreateSelf() override;

private:
    // The selected bookmark when it is one of the user's own; null otherwise.
    TBookmarkItem* SelectedOwnItem() const;
    void EnableButtons();
    void EditSelected();
    void DeleteSelected();
    // Takes the row and the item of a bookmark whose entry left the lists
    // (the lists count the later entries of its key down themselves).
    void ForgetRemovedItem(TBookmarkItem& item);

    TBookmarkListPane* list_ = nullptr;
    LPane* editButton_ = nullptr;
    LPane* deleteButton_ = nullptr;
    TBookmarkLists* lists_ = nullptr;
    std::vector<std::unique_ptr<TBookmarkItem>> items_;
};
