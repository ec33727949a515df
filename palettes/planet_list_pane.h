#pragma once

#include <cstdint>
#include <unordered_map>

#include "framework/application/periodical.h"
#include "framework/commands/commander.h"
#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/tables/item_table_view.h"
#include "platform/four_cc.h"

class LStream;
class TSkyState;
class TSkyView;
class TSolarBody;
class TSolarBodyRecord;

// Broadcast by the planet list when its selection changes; the parameter is
// the selected TSolarBody* or null.
inline constexpr std::int32_t kMsgPlanetListSelectionChanged = 8000;

// The hierarchical list of the planet database's bodies inside the Planets
// palette: the Sun, the bodies that orbit it and their satellites. Bodies
// below the observer's horizon are drawn grey. Four narrow columns at the
// right of each row switch the body's orbit, local path and celestial path
// and show which body the view is locked on. The list also carries out the
// palette's operations on the selected body: go there, centre and lock on,
// each one undoable action of the sky state.
//
// Each row keeps the body id and a visible byte. A row's expanded state
// lives in the body's record, so that it survives rebuilding. The list
// listens to its sky state so that it forgets a sky that closes.
class TPlanetListPane : public LItemTableView,
                        public LBroadcaster,
                        public LCommander,
                        public LPeriodical,
                        public LListener {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Plst");

    explicit TPlanetListPane(LStream& stream);
    TPlanetListPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    ~TPlanetListPane() override;

    // The sky state whose bodies the list shows; null: no sky. A column
    // change still pending goes out through the old state at once.
    void SetSkyState(TSkyState* state);
    TSkyState* GetSkyState() const { return skyState_; }
    // Takes the active sky view's sky state (none without a view) and fills
    // the rows again; the palette calls it whenever the active view changes.
    void FollowActiveSkyView();

    // Fills the rows again from the planet database.
    void Rebuild();
    // Works out every row's visible byte again and redraws the rows whose
    // byte changed.
    void RefreshShading();
    // The selected row's body in the active sky view's sky state, or null.
    TSolarBody* GetSelectedBody() const;
    // The shown row (a table row) of the body, or else the last shown row
    // whose subtree holds it; false when no row does.
    bool FindRowOfBody(const TSolarBody* body, TableIndexT& row) const;
    // Selects the body's row, or that of its nearest shown ancestor.
    void SelectBody(const TSolarBody* body);

    // The operations on the selected body (LockOn on the given one), each
    // for the active sky view; nothing without a view or a body.
    void GoThere();
    void CentreSelected();
    void LockOn(TSolarBody* body);
    void LockOnSelected();

    // The record and the visible byte of an item (an index of the outline,
    // hidden rows included); null for an item whose record is gone.
    TSolarBodyRecord* RecordOfItem(TableIndexT item) const;
    bool IsItemVisible(TableIndexT item) const;

    // The single column stays as wide as the list.
    void ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh) override;
    // The column switches, the double click, then the table's own click.
    void ClickSelf(const MouseDownRecord& record) override;
    void DrawCell(const STableCell& cell, const platform::ToolboxRect& localRect) override;
    // The selected row is drawn in its own colours, not inverted.
    void DrawActiveHilite(const STableCell& cell, bool hilite) override;
    void DrawInactiveHilite(const STableCell& cell, bool hilite) override;
    // Broadcasts kMsgPlanetListSelectionChanged.
    void SelectionChanged() override;
    // Each stores the expanded state in the records.
    void CollapseRow(TableIndexT item) override;
    void CollapseRowAll(TableIndexT item) override;
    void ExpandRow(TableIndexT item) override;
    void ExpandRowAll(TableIndexT item) override;
    // The triangle moves right with the row's nesting.
    void GetFlagRect(const STableCell& cell, platform::ToolboxRect& rect) const override;
    // Sends a column change that has waited long enough.
    void SpendTime(const platform::ToolboxEvent& event) override;
    // Forgets its sky state when that state goes.
    void ListenToMessage(std::int32_t message, void* param) override;

private:
    // The data of each row: the body id and the visible byte.
    struct RowData {
        std::int32_t bodyId = 0;
        std::uint8_t visible = 1;
        std::uint8_t spare[3] = {0, 0, 0};
    };
    static_assert(sizeof(RowData) == 8);

    void InitPlanetList();
    RowData DataOfItem(TableIndexT item) const;
    TSolarBody* BodyOfItem(TableIndexT item) const;
    void AddChildRows(const TSolarBodyRecord& parent, TableIndexT parentItem);
    // Stores the expanded state of the item and of its descendants.
    void StoreExpansion(TableIndexT item);
    // A column change: the sky is redrawn once the changes stop for a while.
    void MarkChange();
    // Sends a pending change at once through the list's sky state.
    void FlushChange();
    void ClickColumn(std::int32_t column, TSolarBody& body, bool altDown);
    // Centring and locking on (selectBody) or cancelling the lock: with the
    // body, first the horizon question; then one select-and-zoom step with
    // that undo text.
    void SelectAndZoom(TSkyView& view, TSolarBody& body, std::int16_t undoItem, bool selectBody);
    void DrawRow(TableIndexT row, const platform::ToolboxRect& rect, bool highlighted);
    void DrawMarks(const platform::ToolboxRect& rect, const TSolarBody* body, std::int32_t bodyId);
    void DrawLockIcon(const platform::ToolboxRect& rect, TableIndexT item, const TSolarBodyRecord* record);

    // The horizon test of every body of the sky for one ephemeris stamp,
    // kept while every body was placed at that stamp, so that refreshing
    // the shading after each drawing of an unchanged sky costs little.
    struct HorizonAnswers {
        const TSkyState* state = nullptr;
        std::uint32_t stamp = 0;
        bool settled = false;
        std::unordered_map<std::int32_t, bool> aboveById;
    };
    void UpdateHorizonAnswers();

    HorizonAnswers horizon_;
    TSkyState* skyState_ = nullptr;
    // The same sky state as a broadcaster, compared with the sender of the
    // message a dying broadcaster sends.
    const LBroadcaster* skyStateBroadcaster_ = nullptr;
    bool changePending_ = false;
    std::uint32_t changeTicks_ = 0;
};
