#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/tables/item_table_view.h"
#include "palettes/place_records.h"

class LControl;
class TItemFile;
class TViewingLocation;

// The list of named places of a location panel: its rows are the records
// of one item of the location database (type 'FROM', id the list id), in
// list order, a record's level its nesting. Row n of the fully expanded
// table is record n. Choosing a place moves the panel's location there; the
// panel's Add and Remove buttons add the location under a name and remove
// the chosen place.
//
// The list is read whenever it is bound to a location or its body changes,
// after the list it replaces was saved; a changed list is written back
// into its item (the database reaches the disk when the application closes
// it). Without a database the list lives in memory only.
class THierarchicalList : public LItemTableView, public LBroadcaster, public LListener {
public:
    static constexpr platform::FourCC kItemType = platform::MakeFourCC("FROM");
    static constexpr std::int16_t kRowHeight = 13;
    // The messages of the buttons and of the selection; the add dialog's is
    // its own.
    static constexpr std::int32_t kMsgAddButton = static_cast<std::int32_t>(platform::MakeFourCC("AddN"));
    static constexpr std::int32_t kMsgRemoveButton = static_cast<std::int32_t>(platform::MakeFourCC("Remo"));
    static constexpr std::int32_t kMsgSelectionChanged = static_cast<std::int32_t>(platform::MakeFourCC("newS"));
    // The question that asks before a place is removed, and its buttons.
    static constexpr std::int16_t kDeleteQuestionLayout = 3055;
    static constexpr std::int32_t kDeleteButton = 900;
    static constexpr std::int32_t kKeepButton = 901;

    // One column as wide as the pane, rows 13 pixels high, one selected row
    // at most.
    explicit THierarchicalList(LStream& stream);
    // Saves the list under its id (a list without SetUp saves nothing).
    ~THierarchicalList() override;

    // Remembers the location and the buttons; each button gets its tool
    // tip, the list as listener, and is disabled.
    virtual void SetUp(TViewingLocation* location, LControl* addButton, LControl* removeButton);
    void ListenToMessage(std::int32_t message, void* param) override;
    // Moves the location to the record's place.
    virtual void ApplyRecord(const PlaceRecord& record) = 0;
    virtual std::unique_ptr<PlaceRecord> MakeRecordFromLocation(std::int16_t level) = 0;
    virtual std::unique_ptr<PlaceRecord> MakeNewRecord() const = 0;
    virtual std::int16_t GetListId() const = 0;
    // The location was changed elsewhere: a chosen place is no longer
    // where it stands (a chosen group stays chosen).
    virtual void SyncWithLocation();
    virtual platform::FourCC GetListVersion() const = 0;

    // Saves the list it replaces, then reads the present list id's item;
    // a damaged item keeps the records read before the damage and shows the
    // note alert while the application is on duty.
    void LoadList();
    // Writes a changed list into its item ('FROM', listId).
    void SaveList(std::int16_t listId);
    // Adds the rows of the records after parentItem whose level is above
    // parentLevel as its children, groups collapsed; answers the record
    // after them. The rows and the records share one numbering from 1.
    TableIndexT BuildRows(TableIndexT parentItem, std::int16_t parentLevel);
    // Where a record named name at level goes among the children of
    // startItem (level 0: the top level, startItem 0): after the last
    // sibling whose name sorts at or before it, compared without regard to
    // case, and after that sibling's children. Answers the record after
    // which it goes (startItem when it goes first).
    TableIndexT FindInsertPosition(std::string_view name, TableIndexT startItem, std::int16_t level) const;
    // Adds the location under its present name: on the Earth into the
    // chosen group, elsewhere at the top level; in name order.
    void AddCurrentLocation();
    // Asks, then removes the chosen place.
    void RemoveSelectedPlace();
    void UpdateButtons();
    // Opens the dialog that names the location before it is added.
    void OpenAddDialog();

    // The chosen row as a record number (0: none).
    TableIndexT SelectedItem() const;
    void SelectItem(TableIndexT item);
    const PlaceRecords& Records() const { return records_; }
    bool IsDirty() const { return dirty_; }
    std::int16_t ListId() const { return listId_; }

    void ClickSelf(const MouseDownRecord& record) override;
    void DrawSelf() override;
    void DrawCell(const STableCell& cell, const platform::ToolboxRect& localRect) override;
    void SelectionChanged() override;

protected:
    // Whether the list reads and writes its item in the database. It and
    // the version are taken at each load, for the saves that follow, the
    // last of them in the destructor.
    virtual bool StoresList() const { return true; }
    // The records of a list that has no item yet; none unless a list says.
    virtual void SeedMissingList(PlaceRecords& records) const;
    // Whether the location stands on the Earth, where the list is a tree.
    virtual bool IsTreeList() const;
    TViewingLocation* Location() const { return location_; }

private:
    void ReadStoredList();
    bool IsGroup(TableIndexT item) const;
    // Shows the failure alert of reading (8) or saving (9) while the
    // application is on duty.
    static void ReportDatabaseProblem(std::int16_t item);
    // Runs the question whether to remove the named place: true to remove.
    bool ConfirmRemoval(std::string_view name);
    void ChoosePlace(TableIndexT item);

    LControl* addButton_ = nullptr;
    LControl* removeButton_ = nullptr;
    TViewingLocation* location_ = nullptr;
    bool dirty_ = false;
    std::int16_t listId_ = 0;
    platform::FourCC listVersion_ = 0;
    bool listStored_ = false;
    PlaceRecords records_;
};

// The program's location database; null without one.
TItemFile* ProgramLocationDatabase();
