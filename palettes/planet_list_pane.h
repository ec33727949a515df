#pragma once

#include <cstdint>

#include "framework/application/periodical.h"
#include "framework/commands/commander.h"
#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/tables/item_table_view.h"
#include "platform/four_cc.h"

class LStream;
class TSkyState;
class TSolarBody;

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
    ~TPlanetListPane() override;

    // The sky state whose bodies the list shows; null: no sky. A column
    // change still pending goes out through the old state at once.
    void SetSkyState(TSkyState* state);
    TSkyState* GetSkyState() const { return skyState_; }

    // Fills the rows again from the planet database.
    void Rebuild();
    // Works out every row's visible byte again and redraws the rows whose
    // byte changed.
    void RefreshShading();
    // The selected row's body in the active sky view's sky state, or null.
    TSolarBody* GetSelectedBody() const;
    // The row (an item index) of the body, or of the last row whose subtree
    // holds it; false when no row does.
    bool FindRowOfBody(const TSolarBody* body, TableIndexT& row) const;
    // Selects the body's row, or that of its nearest shown ancestor.
    void SelectBody(const TSolarBody* body);

    // The operations on the selected body (LockOn on the given one), each
    // for the active sky view; nothing without a view or a body.
    void GoThere();
    void CentreSelected();
    void LockOn(TSolarBody* body);
    void LockOnSelected();

    void ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh) override;
    void ClickSelf(const MouseDownRecord& record) override;
    void DrawCell(const STableCell& cell, const platform::ToolboxRect& localRect) override;
    void SelectionChanged() override;
    void CollapseRow(TableIndexT item) override;
    void ExpandRow(TableIndexT item) override;
    void SpendTime(const platform::ToolboxEvent& event) override;
    void ListenToMessage(std::int32_t message, void* param) override;

private:
    TSkyState* skyState_ = nullptr;
    bool changePending_ = false;
    std::uint32_t changeTicks_ = 0;
};
