/*
 * Keeps a list of named places as records and as table rows, and stores it in the location
 * database. Both follow the same preorder, a group directly before its children, and item n is
 * records_[n - 1], so an insertion or removal must be made in both. LoadList saves the outgoing
 * list, reads the next one and rebuilds the rows; edits only set dirty_, and SaveList writes them
 * at the next load or at destruction. Messages drive the rest: selecting a place moves the
 * location, and a location moved elsewhere clears the selected place.
 */
#include "palettes/place_list.h"

#include <algorithm>
#include <vector>

#include "app/item_file.h"
#include "app/sky_application.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/viewing_location.h"
#include "framework/controls/control.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_layout.h"
#include "framework/io/memory_stream.h"
#include "framework/ports/application_shell.h"
#include "framework/ports/program_values.h"
#include "framework/tables/table_geometry.h"
#include "framework/tables/table_selector.h"
#include "framework/windows/alerts.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "palettes/add_location_dialog.h"
#include "palettes/location_messages.h"
#include "palettes/place_list_texts.h"
#include "platform/code_exception.h"
#include "platform/rgb_colour.h"
#include "skydata/ports/program_alerts.h"

namespace {

// Where a row's name is drawn: right of the disclosure triangle, indented
// by nesting level, on a baseline inside the 13-pixel row.
constexpr std::int16_t kPlaceNameInset = 20;
constexpr std::int16_t kPlaceNameIndent = 10;
constexpr std::int16_t kPlaceNameBaseline = 11;

// The question's message pane and the mark its text has for the name.
constexpr platform::FourCC kPlaceQuestionMessagePane = platform::MakeFourCC("MSG ");
constexpr char kPlaceNameMark = '*';

// A result above zero means that a sorts after b. Names differing only in case compare as equal,
// and the Pascal strings limit the comparison to 255 characters.
int ComparePlaceNames(std::string_view a, std::string_view b)
{
    const LPascalString255 textA(a.data(), static_cast<std::int32_t>(a.size()));
    const LPascalString255 textB(b.data(), static_cast<std::int32_t>(b.size()));
    return PascalStringCompareNoCase(textA.TextPtr(), textB.TextPtr(), textA.Length(), textB.Length());
}

} // namespace

// Null without an application or without a database; reading and saving both take that as having
// no storage.
TItemFile* ProgramLocationDatabase()
{
    TSkyApplication* application = TheSkyApplication();
    return application != nullptr ? application->LocationDatabase() : nullptr;
}

THierarchicalList::THierarchicalList(LStream& stream) : LItemTableView(stream)
{
    SDimension16 size;
    GetFrameSize(size);
    SetTableGeometry(new LUniformTableGeometry(this, static_cast<std::uint16_t>(size.width), kRowHeight));
    // With a single selection, the first selected cell that SelectedItem asks for is the whole
    // selection.
    SetTableSelector(new LSingleTableSelector(this));
    // The table has just this one column, as wide as the frame, which is why SelectItem can
    // address a row as {row, 1}.
    InsertCols(1, 0);
    SetHelpTextFromResource(kLocationHelpList, kPlaceListTip);
}

THierarchicalList::~THierarchicalList()
{
    // Any derived part is already destroyed here, so SaveList works from the id, version and
    // stored flag that LoadList recorded instead of asking for them again.
    SaveList(listId_);
}

void THierarchicalList::SetUp(TViewingLocation* location, LControl* addButton, LControl* removeButton)
{
    location_ = location;
    addButton_ = addButton;
    removeButton_ = removeButton;
    if (addButton_ != nullptr) {
        addButton_->SetHelpTextFromResource(kLocationHelpList, kAddButtonTip, kAddButtonDisabledTip);
        addButton_->AddListener(this);
        // Both buttons start disabled and stay so until UpdateButtons first weighs the selection.
        addButton_->Disable();
    }
    if (removeButton_ != nullptr) {
        removeButton_->SetHelpTextFromResource(kLocationHelpList, kRemoveButtonTip, kRemoveButtonDisabledTip);
        removeButton_->AddListener(this);
        removeButton_->Disable();
    }
}

void THierarchicalList::ListenToMessage(std::int32_t message, void* /*param*/)
{
    switch (message) {
    case kMsgPanelLocationChanged:
        FocusDraw();
        SyncWithLocation();
        break;
    case kMsgAddButton:
        OpenAddDialog();
        break;
    // The second half of adding a place: OpenAddDialog gave the dialog this list, and the record
    // is made only when this message comes back.
    case TAddLocationDialog::kMsgAddLocation:
        AddCurrentLocation();
        break;
    case kMsgRemoveButton:
        RemoveSelectedPlace();
        break;
    case kMsgSelectionChanged:
        // Selecting a group moves nothing; it only changes which buttons are enabled.
        if (const TableIndexT item = SelectedItem(); item != 0 && !IsGroup(item)) {
            ChoosePlace(item);
        }
        FocusDraw();
        UpdateButtons();
        break;
    default:
        break;
    }
}

void THierarchicalList::ChoosePlace(TableIndexT item)
{
    // The caller guarantees an item between 1 and records_.size(); the index is not checked here.
    const PlaceRecord& record = *records_[item - 1];
    ApplyRecord(record);
    // Named before the others hear of the move, so that they read the
    // whole change.
    if (location_ != nullptr) {
        location_->SetName(record.Name());
    }
    // Listening is suspended so that an answering kMsgPanelLocationChanged cannot come back to
    // SyncWithLocation, which would clear the selection just made.
    StopListening();
    BroadcastMessage(kMsgPanelLocationChanged, nullptr);
    StartListening();
}

void THierarchicalList::SyncWithLocation()
{
    // A selected place no longer describes a location that was moved elsewhere, so it is dropped.
    // A selected group stays, since it marks where a new place would go.
    if (const TableIndexT item = SelectedItem(); item != 0 && !IsGroup(item)) {
        UnselectAllCells();
    }
    UpdateButtons();
}

TableIndexT THierarchicalList::SelectedItem() const
{
    STableCell cell;
    GetFirstSelectedCell(cell);
    // Visible rows and items count differently: with item 1 a collapsed group of five places,
    // visible row 2 is item 7. Zero stands for no selection.
    return cell.row == 0 ? 0 : GetItemList().ItemIndexOfVisible(cell.row);
}

void THierarchicalList::SelectItem(TableIndexT item)
{
    // An item inside a collapsed group has no visible row, so its groups are opened before the row
    // is looked up.
    RevealRow(item);
    const TableIndexT row = GetItemList().VisibleIndexOf(item);
    if (row != 0) {
        SelectCell(STableCell {row, 1});
    }
}

bool THierarchicalList::IsGroup(TableIndexT item) const
{
    // The range test makes 0, meaning no selection, and items past the end count as no group.
    return item >= 1 && item <= records_.size() && records_[item - 1]->HasChildren();
}

bool THierarchicalList::IsTreeList() const
{
    return location_ != nullptr && location_->IsOnEarth();
}

void THierarchicalList::UpdateButtons()
{
    bool addEnabled = false;
    bool removeEnabled = false;
    const TableIndexT selected = SelectedItem();
    if (location_ == nullptr) {
        // Neither.
    } else if (IsTreeList()) {
        // Groups cannot be removed, so no children are left without a parent. In preorder the item
        // after a group is its first child, which is what selected + 1 looks at below.
        removeEnabled = selected != 0 && !IsGroup(selected);
        // Only a group whose first child is a place takes new places.
        addEnabled = selected != 0 && IsGroup(selected) && selected < records_.size() && !IsGroup(selected + 1);
    } else {
        // In a flat list a selected row is already stored and can only be removed; with no
        // selection the current location can be added. The two buttons are thus never enabled
        // together.
        removeEnabled = selected != 0;
        addEnabled = selected == 0;
    }
    for (const auto& [button, enabled] : {std::pair {addButton_, addEnabled}, std::pair {removeButton_, removeEnabled}}) {
        if (button == nullptr) {
            continue;
        }
        if (enabled && !button->IsEnabled()) {
            button->Enable();
            button->Refresh();
        } else if (!enabled && button->IsEnabled()) {
            button->Disable();
            button->Refresh();
        }
    }
    FocusDraw();
}

void THierarchicalList::LoadList()
{
    FocusDraw();
    RemoveAllRows(false);
    // This must come before the records are cleared and listId_ changes: the old records are still
    // to be written under the old id, version and stored flag.
    SaveList(listId_);
    records_.clear();
    listId_ = GetListId();
    listVersion_ = GetListVersion();
    listStored_ = StoresList();
    dirty_ = false;
    try {
        ReadStoredList();
    } catch (...) {
        // Loading goes on with the records read before the failure. dirty_ is still false, so the
        // stored item is not overwritten unless the user then edits the list.
        ReportDatabaseProblem(kListUnreadableText);
    }
    // Level -1 lies below the top level 0, so the call takes in every top-level record and its
    // subtree.
    BuildRows(0, -1);
    Refresh();
}

void THierarchicalList::ReadStoredList()
{
    TItemFile* database = listStored_ ? ProgramLocationDatabase() : nullptr;
    std::int32_t offset = 0;
    std::int32_t length = 0;
    LStream* stream = database != nullptr ? database->FindItem(kItemType, listId_, offset, length) : nullptr;
    if (stream == nullptr) {
        // A list with no item yet; a seeded one is written at the next save.
        const std::size_t before = records_.size();
        SeedMissingList(records_);
        // A list that was seeded with nothing, or that has no database to go to, stays clean.
        dirty_ = records_.size() != before && database != nullptr;
        return;
    }
    // The item's bytes alone: an item handed out for writing is its whole
    // memory stream, one still in the file ends where the view ends.
    stream->SetMarker(offset, platform::PositionMode::FromStart);
    std::int32_t size = stream->BytesLeft();
    // For an item at offset 100 with length 40 in a stream of 500 bytes, 400 bytes are left and
    // the size is cut to 40. Without a usable length the rest of the stream counts as the item.
    if (length != ItemDirectoryEntry::kLengthFromStream && length >= 0 && length < size) {
        size = length;
    }
    // The lower bound of 0 keeps a negative size from turning into a huge unsigned one.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(size, 0)));
    stream->ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // Reading from a stream over the copy keeps the parser from running on into the items that
    // follow.
    LMemoryStream item(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    ReadPlaceListItem(item, listVersion_, [this] { return MakeNewRecord(); }, records_);
}

// The base list adds nothing, so a list without an item simply loads empty.
void THierarchicalList::SeedMissingList(PlaceRecords& /*records*/) const {}

void THierarchicalList::SaveList(std::int16_t listId)
{
    TItemFile* database = ProgramLocationDatabase();
    if (!dirty_ || database == nullptr || !listStored_) {
        return;
    }
    // Exceptions end here because the destructor calls this method, and one leaving a destructor
    // would terminate the program.
    try {
        if (LStream* stream = database->GetItemStream(kItemType, listId)) {
            WritePlaceListItem(*stream, listVersion_, records_);
        }
    } catch (...) {
        ReportDatabaseProblem(kListUnsavedText);
    }
    dirty_ = false;
}

void THierarchicalList::ReportDatabaseProblem(std::int16_t item)
{
    if (!IsProgramApplicationOnDuty()) {
        return;
    }
    if (TProgramAlerts* alerts = ProgramAlerts()) {
        alerts->ItemFileUnusable(kProgramNotesList, item, kKeepLayoutText, kKeepLayoutText);
    }
}

// Adds rows for the records after parentItem that lie deeper than parentLevel and returns the
// first item not taken. With levels 0, 1, 1, 0 the outer call adds item 1, the inner call adds 2
// and 3 under it and returns 4, where the outer loop goes on. Appending in record order keeps row
// and record numbers equal.
TableIndexT THierarchicalList::BuildRows(TableIndexT parentItem, std::int16_t parentLevel)
{
    TableIndexT item = parentItem + 1;
    while (item <= records_.size() && records_[item - 1]->Level() > parentLevel) {
        const PlaceRecord& record = *records_[item - 1];
        AppendChildRow(parentItem, nullptr, 0, record.HasChildren(), false);
        if (record.HasChildren()) {
            CollapseRow(item);
            item = BuildRows(item, record.Level());
        } else {
            ++item;
        }
    }
    return item;
}

// Returns how many records go before the new one, which is also its zero-based index. With group 1
// holding "Bath" and "York" as items 2 and 3, and another group as item 4, "Leeds" stops at York
// and gives 2, while "Zurich" stops at the shallower item 4 and gives 3. A name equal to an
// existing one goes after it.
TableIndexT THierarchicalList::FindInsertPosition(std::string_view name, TableIndexT startItem,
                                                   std::int16_t level) const
{
    const TableIndexT count = records_.size();
    if (startItem >= count) {
        return startItem;
    }
    // Deeper rows belong to a sibling that goes before, so their names are
    // not compared: the new row never lands inside another group.
    TableIndexT item = startItem + 1;
    for (; item <= count; ++item) {
        const PlaceRecord& record = *records_[item - 1];
        if (record.Level() < level || (record.Level() == level && ComparePlaceNames(record.Name(), name) > 0)) {
            break;
        }
    }
    return item - 1;
}

void THierarchicalList::OpenAddDialog()
{
    if (location_ != nullptr) {
        TAddLocationDialog::Open(*location_, this);
    }
}

void THierarchicalList::AddCurrentLocation()
{
    FocusDraw();
    if (location_ == nullptr) {
        return;
    }
    TableIndexT start = 0;
    std::int16_t level = PlaceRecord::kRegionLevel;
    // In the tree the new place goes one level below the selected group; UpdateButtons enables the
    // add button only for a group that takes places. Otherwise it joins the top level.
    if (const TableIndexT selected = SelectedItem(); IsTreeList() && selected != 0) {
        start = selected;
        level = static_cast<std::int16_t>(records_[selected - 1]->Level() + 1);
    }
    const TableIndexT index = FindInsertPosition(location_->GetName(), start, level);
    std::unique_ptr<PlaceRecord> record = MakeRecordFromLocation(level);
    // The record goes in before its row, so that a cell drawn during the row calls already finds
    // the right name.
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(index), std::move(record));
    dirty_ = true;
    // The preceding sibling, if any: the new row follows its whole subtree.
    TableIndexT sibling = 0;
    // index is also the item number of the record just before the new one, so the search walks
    // back from there and stops at the group itself.
    for (TableIndexT item = index; item > start; --item) {
        if (records_[item - 1]->Level() == level) {
            sibling = item;
            break;
        }
    }
    if (sibling != 0) {
        InsertSiblingRows(1, sibling, nullptr, 0, false, false);
    } else if (start != 0) {
        // No place in the group sorts before the new one, so it becomes the group's first child;
        // without a group it becomes the first row of the whole table.
        InsertChildRows(1, start, nullptr, 0, false, false);
    } else {
        InsertSiblingRows(1, 0, nullptr, 0, false, false);
    }
    Refresh();
    UpdateButtons();
}

void THierarchicalList::RemoveSelectedPlace()
{
    const TableIndexT item = SelectedItem();
    if (item == 0 || IsGroup(item)) {
        return;
    }
    // The name is read out of the record itself, so the question has to be finished before the
    // erase below destroys it.
    if (!ConfirmRemoval(records_[item - 1]->Name())) {
        return;
    }
    PlayApplicationSound(kSoundConfirm);
    FocusDraw();
    // The record and the row go under the same item number, which was fetched before either
    // changed.
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(item - 1));
    dirty_ = true;
    RemoveRows(1, item, true);
    Refresh();
    UpdateButtons();
}

bool THierarchicalList::ConfirmRemoval(std::string_view name)
{
    LDialogHandler handler(kDeleteQuestionLayout, ProgramApplication() != nullptr ? ProgramApplication() : gApplication);
    LWindow* question = handler.GetDialog();
    if (LPane* message = question->FindPaneByID(static_cast<std::int32_t>(kPlaceQuestionMessagePane))) {
        LPascalString255 text;
        message->GetDescriptor(text);
        std::string filled(text.Text());
        // Only the first mark is replaced, so a '*' within the name is left alone: with the name
        // "York", "*?" becomes "York?". A text without the mark is shown as it is.
        if (const std::size_t mark = filled.find(kPlaceNameMark); mark != std::string::npos) {
            filled.replace(mark, 1, name);
        }
        message->SetDescriptor(LPascalString255(filled.data(), static_cast<std::int32_t>(filled.size())));
    }
    question->Show();
    const std::int32_t answer = handler.DoDialogUntil({kDeleteButton, kKeepButton});
    question->Hide();
    // Only the delete button confirms; the loop above ends on either button, and the keep button
    // leaves the list untouched.
    return answer == kDeleteButton;
}

void THierarchicalList::ClickSelf(const MouseDownRecord& record)
{
    LItemTableView::ClickSelf(record);
    SPoint32 imagePoint;
    LocalToImagePoint(record.localPoint, imagePoint);
    STableCell cell;
    // The base class handles the click first; this selects the cell only if it is still
    // unselected, so a row already chosen is not selected a second time.
    if (CellAtImagePoint(imagePoint, cell) && !CellIsSelected(cell)) {
        SelectCell(cell);
    }
}

void THierarchicalList::DrawSelf()
{
    platform::ToolboxRect frame {};
    if (CalcLocalFrameRect(frame)) {
        // The background is painted before the rows because DrawCell draws only the flag and the
        // text, which would otherwise land on top of older names.
        gDrawContext.SetForeColor(kWhiteColour);
        gDrawContext.PaintRect(frame);
    }
    LItemTableView::DrawSelf();
}

void THierarchicalList::DrawCell(const STableCell& cell, const platform::ToolboxRect& localRect)
{
    const TableIndexT item = GetItemList().ItemIndexOfVisible(cell.row);
    // Rows and records change one after the other, so for a moment a row may have no record; such
    // a row is left blank.
    if (item == 0 || item > records_.size()) {
        return;
    }
    DrawFlag(cell, item);
    const auto depth = static_cast<std::int16_t>(GetItemList().DepthOf(item));
    // A row at depth 2 starts 20 + 10 * 2 = 40 to the right of the cell's edge, and the name is
    // cut to the width that remains.
    const auto left = static_cast<std::int16_t>(localRect.left + kPlaceNameInset + kPlaceNameIndent * depth);
    const std::string_view name = records_[item - 1]->Name();
    LPascalString255 text(name.data(), static_cast<std::int32_t>(name.size()));
    TruncatePStringToWidth(static_cast<std::int16_t>(localRect.right - left), text);
    gDrawContext.SetForeColor(kBlackColour);
    gDrawContext.MoveTo(left, static_cast<std::int16_t>(localRect.top + kPlaceNameBaseline));
    gDrawContext.DrawString(text.RawString());
}

void THierarchicalList::SelectionChanged()
{
    LItemTableView::SelectionChanged();
    // The call is made directly instead of being broadcast, so the list handles its own selection
    // even while it has stopped listening to others.
    ListenToMessage(kMsgSelectionChanged, this);
}
