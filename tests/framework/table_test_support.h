#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include "framework/tables/table_view.h"
#include "tests/framework/scripted_events.h"

// Cells print as (row, column) in test messages.
inline std::ostream& operator<<(std::ostream& out, const STableCell& cell)
{
    return out << "(" << cell.row << ", " << cell.col << ")";
}

namespace table_test {

inline int gDeletedCompanions = 0;

// A table of uniform cells with a single selector and an array storage that
// records what its hooks are told.
class RecordingTable : public LTableView {
public:
    RecordingTable(const SPaneInfo& paneInfo, std::uint16_t colWidth, std::uint16_t rowHeight,
                   std::uint32_t itemSize = sizeof(std::int32_t))
        : LTableView(paneInfo, SViewInfo {0, 0, 0, 0, 1, 1, 0})
    {
        SetTableGeometry(new LUniformTableGeometry(this, colWidth, rowHeight));
        SetTableSelector(new LSingleTableSelector(this));
        SetTableStorage(new LArrayTableStorage(this, itemSize));
    }

    void SelectionChanged() override
    {
        STableCell cell;
        GetFirstSelectedCell(cell);
        selections.push_back(cell);
    }
    void CellClicked(const STableCell& cell, const MouseDownRecord&) override { clicked.push_back(cell); }
    void DrawCell(const STableCell& cell, const platform::ToolboxRect&) override { drawn.push_back(cell); }
    void Refresh() override
    {
        ++refreshes;
        LTableView::Refresh();
    }
    // Called once in each pass of a tracking loop: the next step of the
    // user's input goes out from here.
    void GetMouseLocal(platform::ToolboxPoint& point) override
    {
        RunNextScriptStep(script);
        LTableView::GetMouseLocal(point);
    }

    STableCell Selected() const
    {
        STableCell cell;
        GetFirstSelectedCell(cell);
        return cell;
    }
    // The local point of an image point.
    platform::ToolboxPoint Local(std::int32_t h, std::int32_t v) const
    {
        platform::ToolboxPoint point;
        ImageToLocalPoint(SPoint32 {h, v}, point);
        return point;
    }

    std::vector<STableCell> selections;
    std::vector<STableCell> clicked;
    std::vector<STableCell> drawn;
    int refreshes = 0;
    std::deque<std::function<void()>> script;
};

} // namespace table_test
