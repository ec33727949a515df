/*
 * Keeps the list's rows in step with the planet database and a sky state. The database's tree
 * becomes an outline whose stored rows hold a body id and a visible byte; records and bodies are
 * looked up from the id when needed. Stored rows are numbered with hidden ones included, shown
 * rows without them, and the code converts between the two. The sky state supplies the horizon
 * answers for shading and receives column changes after a delay. Expanding or collapsing a row is
 * written to its record, from which a rebuild restores it.
 */
#include "palettes/planet_list_pane.h"

#include <vector>

#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/planet_database.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/viewing_location.h"
#include "framework/tables/table_geometry.h"
#include "framework/tables/table_selector.h"
#include "framework/tables/table_storage.h"
#include "palettes/planet_list_layout.h"
#include "platform/ticks.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// The record of that id in the subtree, depth first; null when none has it.
TSolarBodyRecord* FindPlanetListRecord(TSolarBodyRecord& record, std::int32_t id)
{
    if (record.GetId() == id) {
        return &record;
    }
    // Children are numbered from 1, so the count itself is a valid index.
    for (std::int32_t index = 1; index <= record.GetChildCount(); ++index) {
        if (TSolarBodyRecord* found = FindPlanetListRecord(*static_cast<TSolarBodyRecord*>(record.GetChild(index)), id)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

TPlanetListPane::TPlanetListPane(LStream& stream) : LItemTableView(stream)
{
    InitPlanetList();
}

TPlanetListPane::TPlanetListPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LItemTableView(paneInfo, viewInfo)
{
    InitPlanetList();
}

TPlanetListPane::~TPlanetListPane()
{
    if (skyState_ != nullptr) {
        skyState_->RemoveListener(this);
    }
}

void TPlanetListPane::InitPlanetList()
{
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    // An empty or inverted frame gives a width of 1, because a negative difference cast to an
    // unsigned type would become a huge width.
    const auto width = static_cast<std::uint16_t>(frame.right > frame.left ? frame.right - frame.left : 1);
    SetTableGeometry(new LUniformTableGeometry(this, width, planet_list::kRowHeight));
    SetTableSelector(new LSingleTableSelector(this));
    SetTableStorage(new LArrayTableStorage(this, sizeof(RowData)));
    InsertCols(1, 0);
    SetTextTraitsID(planet_list::kTextTraits);
}

void TPlanetListPane::SetSkyState(TSkyState* state)
{
    if (state == skyState_) {
        return;
    }
    // Must run before skyState_ changes, since the pending change is broadcast through it and
    // belongs to the old sky.
    FlushChange();
    if (skyState_ != nullptr) {
        skyState_->RemoveListener(this);
    }
    skyState_ = state;
    // Converted to the broadcaster base while the object is whole. The base's address may differ
    // from the state's own, so skyState_ itself would not do for the comparison in
    // ListenToMessage.
    skyStateBroadcaster_ = state;
    if (skyState_ != nullptr) {
        skyState_->AddListener(this);
    }
}

void TPlanetListPane::FollowActiveSkyView()
{
    TSkyView* view = ActiveSkyView();
    SetSkyState(view != nullptr ? &view->GetSkyStateObject() : nullptr);
    Rebuild();
}

void TPlanetListPane::ListenToMessage(std::int32_t message, void* param)
{
    // The state is half destroyed by now: only its address is compared.
    if (message == kMsgBroadcasterDied && param != nullptr && param == skyStateBroadcaster_) {
        // The answers are dropped so that a later state at the same address and stamp cannot pick
        // them up.
        horizon_ = HorizonAnswers {};
        skyState_ = nullptr;
        skyStateBroadcaster_ = nullptr;
        changePending_ = false;
    }
}

TPlanetListPane::RowData TPlanetListPane::DataOfItem(TableIndexT item) const
{
    RowData data;
    std::uint32_t size = sizeof(data);
    // The cell's row here is the stored item index, not the shown row.
    GetCellData(STableCell {item, 1}, &data, size);
    return data;
}

TSolarBodyRecord* TPlanetListPane::RecordOfItem(TableIndexT item) const
{
    TPlanetDatabase* database = PlanetDatabase();
    if (database == nullptr || database->GetRoot() == nullptr || item == 0 || item > CountStoredRows()) {
        return nullptr;
    }
    return FindPlanetListRecord(*database->GetRoot(), DataOfItem(item).bodyId);
}

bool TPlanetListPane::IsItemVisible(TableIndexT item) const
{
    return DataOfItem(item).visible != 0;
}

TSolarBody* TPlanetListPane::BodyOfItem(TableIndexT item) const
{
    if (skyState_ == nullptr || item == 0 || item > CountStoredRows()) {
        return nullptr;
    }
    return skyState_->FindBody(DataOfItem(item).bodyId);
}

void TPlanetListPane::Rebuild()
{
    RemoveAllRows(false);
    TPlanetDatabase* database = PlanetDatabase();
    TSolarBodyRecord* sun = database != nullptr ? database->GetRoot() : nullptr;
    if (sun != nullptr) {
        RowData data;
        data.bodyId = sun->GetId();
        const TableIndexT sunItem = AppendChildRow(0, &data, sizeof(data), true, false);
        // Collapsed first, so that the rows below it are added hidden.
        LItemTableView::CollapseRow(sunItem);
        AddChildRows(*sun, sunItem);
        if (sun->ChildrenListed()) {
            // The base class is called directly because this pane's own ExpandRow and CollapseRow
            // would write the half-built outline's state into the records being read.
            LItemTableView::ExpandRow(sunItem);
        }
    }
    RefreshShading();
    Refresh();
}

void TPlanetListPane::AddChildRows(const TSolarBodyRecord& parent, TableIndexT parentItem)
{
    for (std::int32_t index = 1; index <= parent.GetChildCount(); ++index) {
        const auto& child = *static_cast<const TSolarBodyRecord*>(parent.GetChild(index));
        if (child.IsHidden()) {
            // Leaves out the whole subtree as well, since the recursion below is not reached.
            continue;
        }
        RowData data;
        data.bodyId = child.GetId();
        const bool hasChildren = child.GetChildCount() > 0;
        const TableIndexT item = AppendChildRow(parentItem, &data, sizeof(data), hasChildren, false);
        if (!hasChildren) {
            continue;
        }
        if (!child.ChildrenListed()) {
            // Must precede the children, as with the Sun's row in Rebuild, and goes to the base
            // class so that no record is written.
            LItemTableView::CollapseRow(item);
        }
        AddChildRows(child, item);
    }
}

void TPlanetListPane::RefreshShading()
{
    const TViewingLocation* location = skyState_ != nullptr ? skyState_->GetViewingLocation() : nullptr;
    const bool onSurface = location != nullptr && location->GetKind() == TPlanetSurfaceLocation::kKind;
    if (onSurface) {
        UpdateHorizonAnswers();
    }
    const TableIndexT items = CountStoredRows();
    for (TableIndexT item = 1; item <= items; ++item) {
        RowData data = DataOfItem(item);
        std::uint8_t visible = 1;
        if (onSurface) {
            // A body the answers do not cover keeps 1 and is drawn as visible, as is every body
            // when the observer is not on a planet's surface.
            if (const auto found = horizon_.aboveById.find(data.bodyId); found != horizon_.aboveById.end()) {
                visible = found->second ? 1 : 0;
            }
        }
        if (visible == data.visible) {
            continue;
        }
        data.visible = visible;
        SetCellData(STableCell {item, 1}, &data, sizeof(data));
        // Stored data is updated for hidden rows too, but they have no shown row: index 0 means
        // there is nothing to redraw.
        if (const TableIndexT row = GetItemList().VisibleIndexOf(item); row != 0) {
            RefreshCell(STableCell {row, 1});
        }
    }
}

void TPlanetListPane::UpdateHorizonAnswers()
{
    const std::uint32_t stamp = skyState_->GetEphemerisStamp();
    if (horizon_.settled && horizon_.state == skyState_ && horizon_.stamp == stamp) {
        return;
    }
    horizon_.aboveById.clear();
    horizon_.state = skyState_;
    horizon_.stamp = stamp;
    // Assumed until a body in the loop proves otherwise; a single unplaced body makes the next
    // call ask about all of them again, even at the same stamp.
    horizon_.settled = true;
    for (TSolarBody* body : skyState_->MakeBodyList()) {
        horizon_.aboveById.emplace(body->GetId(), body->IsAboveHorizon(stamp));
        double distance = 0.0;
        // The observer's own body is exempt, so a missing distance for it cannot keep the answers
        // unsettled.
        if (!body->IsObserverBody() && !body->GetDistanceIfCurrent(stamp, distance)) {
            // Not placed at this stamp yet: the sky's next drawing may place
            // it, so the answers are asked again next time.
            horizon_.settled = false;
        }
    }
}

TSolarBody* TPlanetListPane::GetSelectedBody() const
{
    TSkyView* view = ActiveSkyView();
    STableCell cell;
    GetFirstSelectedCell(cell);
    if (view == nullptr || cell.row == 0) {
        return nullptr;
    }
    const TableIndexT item = GetItemList().ItemIndexOfVisible(cell.row);
    if (item == 0) {
        return nullptr;
    }
    return view->GetSkyStateObject().FindBody(DataOfItem(item).bodyId);
}

bool TPlanetListPane::FindRowOfBody(const TSolarBody* body, TableIndexT& row) const
{
    if (body == nullptr) {
        return false;
    }
    std::vector<std::int32_t> ancestors;
    for (const TSolarBody* parent = body->GetParentBody(); parent != nullptr; parent = parent->GetParentBody()) {
        ancestors.push_back(parent->GetId());
    }
    bool found = false;
    const TableIndexT rows = GetItemList().CountVisibleItems();
    for (TableIndexT visible = 1; visible <= rows; ++visible) {
        const std::int32_t id = DataOfItem(GetItemList().ItemIndexOfVisible(visible)).bodyId;
        if (id == body->GetId()) {
            row = visible;
            return true;
        }
        for (const std::int32_t ancestor : ancestors) {
            if (ancestor == id) {
                // The search goes on after an ancestor matches, and a later match replaces it.
                // Parents come before their children, so the last is the nearest: for a satellite
                // of collapsed Jupiter the Sun's row matches first, then Jupiter's.
                row = visible;
                found = true;
            }
        }
    }
    return found;
}

void TPlanetListPane::SelectBody(const TSolarBody* body)
{
    TableIndexT row = 0;
    if (!FindRowOfBody(body, row)) {
        return;
    }
    TableIndexT item = GetItemList().ItemIndexOfVisible(row);
    // The climb ends at item 0 or after kSelectBodyLevels tries, and the selection then stays as
    // it was.
    for (int level = 0; level < planet_list::kSelectBodyLevels && item != 0; ++level) {
        if (const TableIndexT shown = GetItemList().VisibleIndexOf(item); shown != 0) {
            SelectCell(STableCell {shown, 1});
            return;
        }
        item = GetItemList().ParentOf(item);
    }
}

void TPlanetListPane::SelectionChanged()
{
    LItemTableView::SelectionChanged();
    BroadcastMessage(kMsgPlanetListSelectionChanged, GetSelectedBody());
}

void TPlanetListPane::StoreExpansion(TableIndexT item)
{
    const LAbstractOutlineItemList& items = GetItemList();
    // Descendants directly follow their item, as AddChildRows appends them depth first: item 5
    // with 3 descendants covers 5 to 8.
    const TableIndexT last = item + items.CountDescendants(item);
    for (TableIndexT each = item; each <= last; ++each) {
        if (!items.CanExpand(each)) {
            continue;
        }
        if (TSolarBodyRecord* record = RecordOfItem(each)) {
            record->SetChildrenListed(items.IsExpanded(each));
        }
    }
}

void TPlanetListPane::CollapseRow(TableIndexT item)
{
    LItemTableView::CollapseRow(item);
    // Comes after the base call, because StoreExpansion reads the state that call has just set.
    StoreExpansion(item);
}

void TPlanetListPane::CollapseRowAll(TableIndexT item)
{
    LItemTableView::CollapseRowAll(item);
    StoreExpansion(item);
}

void TPlanetListPane::ExpandRow(TableIndexT item)
{
    LItemTableView::ExpandRow(item);
    StoreExpansion(item);
}

void TPlanetListPane::ExpandRowAll(TableIndexT item)
{
    LItemTableView::ExpandRowAll(item);
    StoreExpansion(item);
}

void TPlanetListPane::ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh)
{
    LItemTableView::ResizeFrameBy(dw, dh, refresh);
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    // A frame without width leaves the column at its last one.
    if (frame.right > frame.left) {
        SetColWidth(static_cast<std::uint16_t>(frame.right - frame.left), 1, 1);
    }
}

void TPlanetListPane::MarkChange()
{
    changePending_ = true;
    // Each call restarts the wait: changes at ticks 1000 and 1040 go out together, no earlier than
    // tick 1100 unless SetSkyState flushes them sooner.
    changeTicks_ = platform::Ticks();
    StartIdling();
}

void TPlanetListPane::FlushChange()
{
    if (!changePending_) {
        return;
    }
    // Cleared before the broadcast, so a listener that leads back here finds nothing pending and
    // the change is not sent twice.
    changePending_ = false;
    StopIdling();
    if (skyState_ != nullptr) {
        skyState_->BroadcastChanged();
    }
}

void TPlanetListPane::SpendTime(const platform::ToolboxEvent& /*event*/)
{
    if (changePending_ && platform::Ticks() - changeTicks_ >= planet_list::kChangeDelayTicks) {
        FlushChange();
    }
}
