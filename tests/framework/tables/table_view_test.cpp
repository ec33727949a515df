/*
 * Tests LTableView by way of RecordingTable, which logs selections, cell clicks and drawn cells,
 * together with the parts a table delegates to: a geometry for cell sizes, a selector, and a
 * storage for cell data. Rows, columns and array items count from 1, and the cell {0, 0} stands
 * for no cell. MakeTable gives a table its own window where drawing, scrolling or the mouse
 * matters, and otherwise leaves it to own_. Later tests cover items of varying size, the deletion
 * of replaced parts, the variable array used by the storage, and a table built from a layout
 * resource.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/panes/layout_reader.h"
#include "framework/tables/table_view.h"
#include "framework/core/variable_array.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/posted_mouse_events.h"
#include "tests/framework/table_test_support.h"
#include "tests/framework/tracking_window_fixture.h"
#include "tests/framework/window_test_support.h"

namespace {

using table_test::RecordingTable;

// Cell geometry used throughout: with 40 x 20 cells, point (45, 25) of the table lies in row 2,
// column 2. Port points are 10 more each way, because of where the frame lies.
class TableView : public window_test::TrackingWindowFixture {
protected:

    // A table of rows x columns cells of 40 x 20 pixels in a 100 x 80 frame at
    // (10, 10) of a shown window, or on its own.
    RecordingTable* MakeTable(std::uint32_t rows, std::uint32_t columns, bool inWindow = true,
                              std::uint16_t colWidth = 40, std::uint16_t rowHeight = 20)
    {
        if (inWindow) {
            window_ = new LWindow(Info(window_test::kDocument, 2));
        }
        SPaneInfo info;
        info.width = 100;
        info.height = 80;
        info.left = 10;
        info.top = 10;
        info.superView = window_;
        auto* table = new RecordingTable(info, colWidth, rowHeight);
        // Without a superview no window holds the table, so own_ has to.
        if (!inWindow) {
            own_.reset(table);
        }
        table->InsertCols(columns, 0);
        table->InsertRows(rows, 0);
        table->FinishCreate();
        // Drawing once here leaves no pending update, so a test can clear the drawing log and then
        // see just what its own refresh causes.
        if (window_ != nullptr) {
            window_->Show();
            window_->UpdatePort();
        }
        return table;
    }

    // Stores 1, 2, 3 and so on, row by row. The walk starts from a default cell, {0, 0}, whose
    // next cell is {1, 1}.
    static void PutNumbers(LTableView& table)
    {
        STableCell cell;
        std::int32_t n = 0;
        while (table.GetNextCell(cell)) {
            ++n;
            table.SetCellData(cell, &n, sizeof n);
        }
    }
    // Reads the cells in the order PutNumbers fills them, so an edit shows up as missing, added or
    // moved numbers.
    static std::vector<std::int32_t> Numbers(const LTableView& table)
    {
        std::vector<std::int32_t> numbers;
        STableCell cell;
        while (table.GetNextCell(cell)) {
            std::int32_t n = 0;
            // GetCellData takes the size by reference and may write to it, so it is set afresh for
            // each cell.
            std::uint32_t size = sizeof n;
            table.GetCellData(cell, &n, size);
            numbers.push_back(n);
        }
        return numbers;
    }

    // Builds the record for a direct call of ClickSelf, bypassing the window's event handling. The
    // point is given relative to the table, and Local converts it.
    MouseDownRecord ClickAt(const RecordingTable& table, std::int32_t h, std::int32_t v, std::uint16_t modifiers = 0)
    {
        MouseDownRecord record;
        record.localPoint = table.Local(h, v);
        record.event.modifiers = modifiers;
        return record;
    }

    LWindow* window_ = nullptr;
    // Set only for tables without a window; resetting it deletes the table, and pointers to that
    // table must not be used afterwards.
    std::unique_ptr<RecordingTable> own_;
};

// Reaching the end also puts the cell back to {0, 0}, so the same variable can start another walk.
// An empty table ends at once.
TEST_F(TableView, NextCellVisitsEveryCellRowByRowThenEnds)
{
    RecordingTable* empty = MakeTable(0, 0, false);
    STableCell cell;
    EXPECT_FALSE(empty->GetNextCell(cell));
    EXPECT_EQ(cell, STableCell {});

    own_.reset();
    RecordingTable* table = MakeTable(2, 3, false);
    std::vector<STableCell> visited;
    cell = STableCell {};
    while (table->GetNextCell(cell)) {
        visited.push_back(cell);
    }
    EXPECT_EQ(visited, (std::vector<STableCell> {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(cell, STableCell {});
}

TEST_F(TableView, PreviousCellStepsBackAndClampsCellsBeyondTheTable)
{
    RecordingTable* table = MakeTable(2, 3, false);
    struct Case {
        STableCell from;
        bool answer;
        STableCell to;
    };
    const Case cases[] = {
        {{0, 0}, true, {2, 3}},     // no cell: the last one
        {{9, 1}, true, {2, 3}},     // a row beyond the table: the last one
        {{2, 1}, true, {1, 3}},     // column 1: end of the row before
        {{2, 0}, true, {1, 3}},
        {{1, 9}, true, {1, 3}},     // a column beyond: the last of the same row
        {{2, 3}, true, {2, 2}},
        {{1, 1}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        STableCell cell = c.from;
        EXPECT_EQ(table->GetPreviousCell(cell), c.answer) << c.from;
        EXPECT_EQ(cell, c.to) << c.from;
    }
    STableCell cell;
    // The conversion uses the column count alone and is not cut to the table. With 3 columns,
    // index 7 is row 6 / 3 + 1 = 3, column 6 % 3 + 1 = 1, although there are 2 rows; going back
    // gives 2 * 3 + 1 = 7.
    table->IndexToCell(7, cell);
    EXPECT_EQ(cell, (STableCell {3, 1}));
    TableIndexT index = 0;
    table->CellToIndex(cell, index);
    EXPECT_EQ(index, 7U);
    table->IndexToCell(0, cell);
    EXPECT_EQ(cell, STableCell {});
}

// The cells hold 1 to 4, so the numbers left name the surviving rows. Data, row count and image
// height must shrink together: removing 5 rows from row 3 takes 2, leaving 2 rows and a height of
// 40.
TEST_F(TableView, RemovingRowsIsCutToTheTableAndTheStorageFollows)
{
    struct Case {
        std::uint32_t count;
        TableIndexT from;
        std::vector<std::int32_t> left;
    };
    const Case cases[] = {
        {1, 5, {1, 2, 3, 4}},     // beyond the last row: nothing
        {5, 3, {1, 2}},           // cut to rows 3 and 4
        {1, 0, {2, 3, 4}},        // row 0 is row 1
        {2, 2, {1, 4}},
    };
    for (const Case& c : cases) {
        own_.reset();
        RecordingTable* table = MakeTable(4, 1, false);
        PutNumbers(*table);
        table->RemoveRows(c.count, c.from, false);
        EXPECT_EQ(Numbers(*table), c.left) << c.count << " from " << c.from;
        TableIndexT rows = 0;
        TableIndexT columns = 0;
        table->GetTableSize(rows, columns);
        EXPECT_EQ(rows, c.left.size());
        SDimension32 image;
        table->GetImageSize(image);
        EXPECT_EQ(image.height, static_cast<std::int32_t>(20 * c.left.size()));
    }
}

TEST_F(TableView, ColumnsInsertedAndRemovedKeepTheDataInCellOrder)
{
    RecordingTable* table = MakeTable(2, 2, false);
    PutNumbers(*table);     // 1 2 / 3 4
    const std::int32_t nine = 9;
    // Insertion goes after the given column, and the value fills the new cell in each row, giving
    // 1 9 2 / 3 9 4.
    table->InsertCols(1, 1, &nine, sizeof nine);
    EXPECT_EQ(Numbers(*table), (std::vector<std::int32_t> {1, 9, 2, 3, 9, 4}));
    // Removal starts at the given column itself, so the same arguments take away the old column 1
    // and not the one just inserted.
    table->RemoveCols(1, 1, false);
    EXPECT_EQ(Numbers(*table), (std::vector<std::int32_t> {9, 2, 9, 4}));
    STableCell found;
    const std::int32_t four = 4;
    ASSERT_TRUE(table->FindCellWithData(found, &four, sizeof four));
    EXPECT_EQ(found, (STableCell {2, 2}));
    const std::int32_t seven = 7;
    EXPECT_FALSE(table->FindCellWithData(found, &seven, sizeof seven));
}

TEST_F(TableView, TheSelectionFollowsInsertedAndRemovedRowsAndGoesQuietlyWithItsRow)
{
    RecordingTable* table = MakeTable(4, 1, false);
    table->SelectCell({3, 1});
    // Clears the entry left by SelectCell, so the closing check sees only what the row changes
    // report.
    table->selections.clear();
    table->RemoveRows(1, 1, false);
    EXPECT_EQ(table->Selected(), (STableCell {2, 1}));
    // Rows inserted after row 0 go in front, moving the selection from row 2 to row 4. Inserting
    // after row 4 or removing row 5 then leaves it alone.
    table->InsertRows(2, 0);
    EXPECT_EQ(table->Selected(), (STableCell {4, 1}));
    table->InsertRows(1, 4);
    EXPECT_EQ(table->Selected(), (STableCell {4, 1}));
    table->RemoveRows(1, 5, false);
    EXPECT_EQ(table->Selected(), (STableCell {4, 1}));
    // Takes rows 2 to 4, the selected one included. The shifts before this are silent too, as the
    // empty log shows.
    table->RemoveRows(3, 2, false);
    EXPECT_EQ(table->Selected(), STableCell {});
    EXPECT_TRUE(table->selections.empty()) << "removing the selected row tells nobody";
}

TEST_F(TableView, ClicksSelectToggleWithShiftOrAltAndUnselectBelowTheRows)
{
    RecordingTable* table = MakeTable(3, 2);
    table->ClickSelf(ClickAt(*table, 45, 25));
    EXPECT_EQ(table->Selected(), (STableCell {2, 2}));
    table->ClickSelf(ClickAt(*table, 50, 30));
    EXPECT_EQ(table->Selected(), (STableCell {2, 2})) << "a plain click keeps the selected cell";
    EXPECT_EQ(table->clicked, (std::vector<STableCell> {{2, 2}, {2, 2}}));
    for (const std::uint16_t modifiers : {0x0200, 0x0100}) {
        // The previous turn cleared the selection, and a modified click unselects only a cell that
        // was selected.
        table->SelectCell({2, 2});
        table->ClickSelf(ClickAt(*table, 45, 25, modifiers));
        EXPECT_EQ(table->Selected(), STableCell {}) << modifiers;
    }
    table->SelectCell({1, 1});
    table->clicked.clear();
    table->selections.clear();
    // Three rows of 20 end at 60 and the frame at 80, so this point hits the table but no cell.
    // The unselection is reported, unlike the one caused by removing a row, and no cell click
    // follows.
    table->ClickSelf(ClickAt(*table, 10, 65));     // below the last row, inside the frame
    EXPECT_EQ(table->Selected(), STableCell {});
    EXPECT_EQ(table->selections, (std::vector<STableCell> {{0, 0}}));
    EXPECT_TRUE(table->clicked.empty());
}

TEST_F(TableView, DoubleClickPointsMustHitTheSameCell)
{
    RecordingTable* table = MakeTable(3, 2);
    EXPECT_TRUE(table->PointsAreClose(table->Local(10, 10), table->Local(12, 12)));
    // Three pixels apart, but the column border at 40 lies between them.
    EXPECT_FALSE(table->PointsAreClose(table->Local(38, 10), table->Local(41, 10)));
    // The same cell, but 20 pixels apart, so sharing a cell is not enough either.
    EXPECT_FALSE(table->PointsAreClose(table->Local(10, 10), table->Local(30, 10)));
}

TEST_F(TableView, DraggingSelectsEachCellPassedAndLeavesTheLastWithoutACellClick)
{
    RecordingTable* table = MakeTable(3, 2);
    table->SetSelectWhileDragging(true);
    QWidget* client = platform::ClientWidgetOf(*window_->GetHostWindow());
    // Qt takes ownership of a posted event, which is why it is allocated on the heap. The global
    // position is the local one plus 100, matching the press below.
    const auto post = [client](QEvent::Type type, int h, int v, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QCoreApplication::postEvent(
                client, NewPostedMouseEvent(type, QPointF(h, v), QPointF(100 + h, 100 + v), button, buttons));
    };
    // Port points: the frame lies at (10, 10); cells are 40 x 20.
    table->script = {
        [&] { post(QEvent::MouseMove, 15, 35, Qt::NoButton, Qt::LeftButton); },
        [&] { post(QEvent::MouseMove, 16, 36, Qt::NoButton, Qt::LeftButton); },
        [&] { post(QEvent::MouseMove, 55, 35, Qt::NoButton, Qt::LeftButton); },
        [&] { post(QEvent::MouseButtonRelease, 55, 35, Qt::LeftButton, Qt::NoButton); },
    };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(15, 15), QPointF(115, 115), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent returns only after the press has been handled, and the checks follow directly, so
    // the whole drag has to finish inside this call. The moves and the release come from the
    // script meanwhile.
    QCoreApplication::sendEvent(client, &press);
    // The move to (16, 36) stays in cell {2, 1} and adds no second entry. The later move to (55,
    // 35) is point (45, 25) of the table, which is cell {2, 2}.
    EXPECT_EQ(table->selections, (std::vector<STableCell> {{1, 1}, {2, 1}, {2, 2}}));
    EXPECT_EQ(table->Selected(), (STableCell {2, 2}));
    EXPECT_TRUE(table->clicked.empty());
}

TEST_F(TableView, ScrollingACellIntoTheFrameMeetsTheNearEdgeAndPutsWideCellsAtTheLeft)
{
    struct Case {
        std::uint16_t colWidth;
        std::uint16_t rowHeight;
        STableCell cell;
        SPoint32 position;
    };
    const Case cases[] = {
        {40, 20, {6, 1}, {0, 40}},      // below: its bottom meets the frame's bottom
        {40, 20, {2, 2}, {0, 0}},       // already shown: nothing
        {150, 20, {1, 2}, {150, 0}},    // wider than the frame: its left edge at the frame's left
        {40, 100, {2, 1}, {0, 100}},    // higher than the frame: its top at the frame's top
    };
    // The frame is 100 x 80. Row 6 of height 20 ends at 120, so 120 - 80 = 40 is the least scroll
    // that shows it. A cell larger than the frame cannot fit, so its left or top edge is lined up:
    // column 2 of width 150 starts at 150.
    for (const Case& c : cases) {
        if (window_ != nullptr) {
            delete window_;
            window_ = nullptr;
        }
        RecordingTable* table = MakeTable(6, 3, true, c.colWidth, c.rowHeight);
        table->ScrollCellIntoFrame(c.cell);
        SPoint32 position;
        table->GetScrollPosition(position);
        EXPECT_EQ(position, c.position) << c.cell;
    }
}

TEST_F(TableView, SetRowHeightActsOnlyOnANewHeightWhichBecomesTheScrollUnit)
{
    RecordingTable* table = MakeTable(3, 2);
    table->refreshes = 0;
    table->SetRowHeight(20, 1, 3);
    // Setting the height the rows already have must not cause a redraw.
    EXPECT_EQ(table->refreshes, 0);
    // Only row 1 is named, but the geometry is uniform, so the other rows change with it: the
    // image becomes 3 * 17 = 51 high and row 3 reports 17.
    table->SetRowHeight(17, 1, 1);
    SPoint32 unit;
    table->GetScrollUnit(unit);
    EXPECT_EQ(unit.v, 17);
    EXPECT_EQ(unit.h, 40);
    EXPECT_GT(table->refreshes, 0);
    SDimension32 image;
    table->GetImageSize(image);
    EXPECT_EQ(image, (SDimension32 {80, 51}));
    EXPECT_EQ(table->GetRowHeight(3), 17);
}

TEST_F(TableView, CellsAtImagePointsOutsideTheImageAreReportedAsOutside)
{
    RecordingTable* table = MakeTable(3, 2, false);
    struct Case {
        SPoint32 point;
        bool inside;
        STableCell cell;
    };
    // The image is 80 x 60, so the last points inside are 79 and 59. Outside it the cell is still
    // worked out and not clamped: h 80 gives column 3 of a 2-column table.
    const Case cases[] = {
        {{0, 0}, true, {1, 1}},
        {{79, 59}, true, {3, 2}},
        {{80, 10}, false, {1, 3}},
        {{10, 60}, false, {4, 1}},
        {{-1, -1}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        STableCell cell;
        EXPECT_EQ(table->CellAtImagePoint(c.point, cell), c.inside) << c.point.h << ", " << c.point.v;
        EXPECT_EQ(cell, c.cell) << c.point.h << ", " << c.point.v;
    }
}

TEST_F(TableView, OnlyTheCellsOfTheUpdateRegionAreDrawn)
{
    RecordingTable* table = MakeTable(3, 2);
    // MakeTable already updated the port, which logged the 3 x 2 cells.
    EXPECT_EQ(table->drawn.size(), 6U) << "the first update draws every cell";
    table->drawn.clear();
    table->RefreshCell({2, 2});
    window_->UpdatePort();
    EXPECT_EQ(table->drawn, (std::vector<STableCell> {{2, 2}}));
    table->drawn.clear();
    // The far corner lies beyond the table, so the range is cut to rows 2 and 3 and both columns.
    table->RefreshCellRange({2, 1}, {9, 9});
    window_->UpdatePort();
    EXPECT_EQ(table->drawn, (std::vector<STableCell> {{2, 1}, {2, 2}, {3, 1}, {3, 2}}));
}

// Storage.

std::string CellText(const LTableView& table, const STableCell& cell)
{
    // The first call passes no buffer and only asks for the size; the second copies the data into
    // a string of that length.
    std::uint32_t size = 0;
    table.GetCellData(cell, nullptr, size);
    std::string text(size, '\0');
    table.GetCellData(cell, text.data(), size);
    return text.substr(0, size);
}

TEST_F(TableView, AStorageOfItemSizeZeroKeepsEachCellsOwnSize)
{
    SPaneInfo info;
    info.width = 100;
    info.height = 80;
    // The last argument is the item size; with 0, a cell is as long as the data put into it.
    RecordingTable table(info, 40, 20, 0);
    // With no rows yet, the columns bring no cells; the two rows then fill four cells with "ab",
    // which the loop overwrites.
    table.InsertCols(2, 0);
    table.InsertRows(2, 0, "ab", 2);
    const char* texts[] = {"one", "", "three!", "4"};
    STableCell cell;
    for (const char* text : texts) {
        table.GetNextCell(cell);
        table.SetCellData(cell, text, static_cast<std::uint32_t>(std::strlen(text)));
    }
    // The 99 shows that asking with a null buffer replaces whatever the caller had in size.
    std::uint32_t size = 99;
    table.GetCellData({2, 1}, nullptr, size);
    EXPECT_EQ(size, 6U);
    table.GetCellData({1, 2}, nullptr, size);
    EXPECT_EQ(size, 0U);
    EXPECT_EQ(CellText(table, {1, 1}), "one");
    EXPECT_EQ(CellText(table, {2, 2}), "4");

    // The row goes in after row 1 and the column in front of the first, giving c, one, empty / c,
    // new row, new row / c, three!, 4.
    table.InsertRows(1, 1, "new row", 7);
    table.InsertCols(1, 0, "c", 1);
    EXPECT_EQ(CellText(table, {1, 2}), "one");
    EXPECT_EQ(CellText(table, {2, 1}), "c");
    EXPECT_EQ(CellText(table, {2, 3}), "new row");
    EXPECT_EQ(CellText(table, {3, 2}), "three!");
    // Removing the added row and column must bring back the four original texts, with no bytes
    // shifted between items of different lengths.
    table.RemoveRows(1, 2, false);
    table.RemoveCols(1, 1, false);
    EXPECT_EQ(CellText(table, {1, 1}), "one");
    EXPECT_EQ(CellText(table, {1, 2}), "");
    EXPECT_EQ(CellText(table, {2, 1}), "three!");
    EXPECT_EQ(CellText(table, {2, 2}), "4");
    STableCell found;
    ASSERT_TRUE(table.FindCellWithData(found, "4", 1));
    EXPECT_EQ(found, (STableCell {2, 2}));
    // The search compares whole items, so the start of "three!" does not match.
    EXPECT_FALSE(table.FindCellWithData(found, "thr", 3));
}

TEST_F(TableView, ATableTakesItsSizeFromAFilledStorage)
{
    SPaneInfo info;
    info.width = 100;
    info.height = 80;
    RecordingTable table(info, 40, 20, 0);
    auto* storage = new LArrayTableStorage(&table, sizeof(std::int16_t));
    const std::int16_t value = 5;
    // The array is filled before the table gets the storage. The table reads three items as 3 rows
    // of 1 column, and its image as 40 x 60, without any InsertRows.
    storage->GetDataArray().InsertAt(3, 1, &value, sizeof value);
    table.SetTableStorage(storage);
    TableIndexT rows = 0;
    TableIndexT columns = 0;
    table.GetTableSize(rows, columns);
    EXPECT_EQ(rows, 3U);
    EXPECT_EQ(columns, 1U);
    SDimension32 image;
    table.GetImageSize(image);
    EXPECT_EQ(image, (SDimension32 {40, 60}));
    std::int16_t read = 0;
    std::uint32_t size = sizeof read;
    table.GetCellData({3, 1}, &read, size);
    EXPECT_EQ(read, 5);
}

// Companions that count their deletions.
class CountedGeometry : public LUniformTableGeometry {
public:
    using LUniformTableGeometry::LUniformTableGeometry;
    // Overrides the base destructor, so it also runs when the table deletes the companion through
    // a base pointer.
    ~CountedGeometry() override { ++table_test::gDeletedCompanions; }
};
class CountedSelector : public LSingleTableSelector {
public:
    using LSingleTableSelector::LSingleTableSelector;
    ~CountedSelector() override { ++table_test::gDeletedCompanions; }
};
class CountedStorage : public LArrayTableStorage {
public:
    using LArrayTableStorage::LArrayTableStorage;
    ~CountedStorage() override { ++table_test::gDeletedCompanions; }
};

TEST_F(TableView, ReplacingACompanionDeletesTheOldOneAndTheTableDeletesTheRest)
{
    // The counter is global, so it starts from 0 here whatever ran before.
    table_test::gDeletedCompanions = 0;
    {
        SPaneInfo info;
        info.width = 100;
        info.height = 80;
        RecordingTable table(info, 40, 20);
        auto* geometry = new CountedGeometry(&table, 40, 20);
        auto* selector = new CountedSelector(&table);
        auto* storage = new CountedStorage(&table, 4);
        table.SetTableGeometry(geometry);
        table.SetTableSelector(selector);
        table.SetTableStorage(storage);
        // A setter that deleted the old companion without comparing pointers would leave the table
        // holding a deleted object here.
        table.SetTableGeometry(geometry);
        table.SetTableSelector(selector);
        table.SetTableStorage(storage);
        EXPECT_EQ(table_test::gDeletedCompanions, 0) << "installing the same companion again deletes nothing";
        // The three new companions push out the three counted ones. Leaving the block destroys the
        // table and with it the new ones, which makes 6.
        table.SetTableGeometry(new CountedGeometry(&table, 40, 20));
        table.SetTableSelector(new CountedSelector(&table));
        table.SetTableStorage(new CountedStorage(&table, 4));
        EXPECT_EQ(table_test::gDeletedCompanions, 3);
    }
    EXPECT_EQ(table_test::gDeletedCompanions, 6);
}

// The variable array under the storage.

std::vector<std::string> ArrayItems(const LVariableArray& array)
{
    // The items carry no terminating zero, so each string is built from its pointer and its size.
    // An empty item gives an empty string.
    std::vector<std::string> items;
    for (std::int32_t i = 1; i <= array.Count(); ++i) {
        items.emplace_back(static_cast<const char*>(array.ItemPointer(i)), array.ItemSizeAt(i));
    }
    return items;
}

// Items are packed with their own lengths, so a change of size at one index must not disturb its
// neighbours. The arguments of InsertAt are count, index, data and size.
TEST(VariableArray, ItemsOfTheirOwnSizesSurviveInsertionReplacementRemovalAndSorting)
{
    LVariableArray array;
    array.InsertAt(1, kArrayIndexLast, "pear", 4);
    // The array inserts before the given index, unlike the table's rows and columns, and stores
    // the item twice: fig, fig, pear.
    array.InsertAt(2, 1, "fig", 3);
    array.InsertAt(1, 2, "", 0);
    array.InsertAt(1, kArrayIndexLast, "banana", 6);
    EXPECT_EQ(ArrayItems(array), (std::vector<std::string> {"fig", "", "fig", "pear", "banana"}));
    // 3 + 0 + 3 + 4 + 6 bytes; the empty item counts as an item but adds nothing.
    EXPECT_EQ(array.BytesStored(), 16);

    array.ReplaceAt(1, 1, "apricot", 7);
    array.CopyItemIn(4, "kiwi!", 5);
    array.CopyItemIn(3, "", 0);
    EXPECT_EQ(ArrayItems(array), (std::vector<std::string> {"apricot", "", "", "kiwi!", "banana"}));
    EXPECT_EQ(array.IndexOf("kiwi!", 5), 4);
    // The size has to match as well, and 0 means not found.
    EXPECT_EQ(array.IndexOf("kiwi", 4), 0);

    // The swap gives banana, two empty items, kiwi!, apricot; the move then takes item 4 to the
    // front and shifts the others back by one.
    array.Swap(1, 5);
    array.Move(4, 1);
    EXPECT_EQ(ArrayItems(array), (std::vector<std::string> {"kiwi!", "banana", "", "", "apricot"}));

    array.Sort();
    EXPECT_EQ(ArrayItems(array), (std::vector<std::string> {"", "", "apricot", "banana", "kiwi!"}));

    // The count is cut to what follows the index: four are asked for from item 4, and two exist.
    array.RemoveAt(2, 4);      // the last two
    array.RemoveAt(1, 1);
    EXPECT_EQ(ArrayItems(array), (std::vector<std::string> {"", "apricot"}));
    EXPECT_EQ(array.BytesStored(), 7);
    char buffer[8] = {};
    // The size goes in as the room in the buffer and comes back as the item's length.
    std::uint32_t size = sizeof buffer;
    ASSERT_TRUE(array.GetItemSized(2, buffer, size));
    EXPECT_EQ(size, 7U);
    EXPECT_EQ(std::string(buffer, size), "apricot");
    array.RemoveAt(5, 1);
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.BytesStored(), 0);
}

// The failed call throws and leaves the array usable: reserving 10 afterwards works, and reserving
// adds no items.
TEST(VariableArray, ANegativeReserveFailsWithTheMemoryError)
{
    LVariableArray array;
    EXPECT_EQ(window_test::ThrownCode([&] { array.Reserve(-1); }), platform::kErrOutOfMemory);
    array.Reserve(10);
    EXPECT_EQ(array.Count(), 0);
}

// The program's table class: its stream constructor installs the companions.
class StreamTable : public LTableView {
public:
    // The view's own data comes from the stream; the cell size of 25 x 12 and the 2-byte items are
    // set here. The table deletes the companions, so nothing else has to keep them.
    explicit StreamTable(LStream& stream) : LTableView(stream)
    {
        SetTableGeometry(new LUniformTableGeometry(this, 25, 12));
        SetTableSelector(new LSingleTableSelector(this));
        SetTableStorage(new LArrayTableStorage(this, 2));
    }
};

TEST_F(TableView, ALayoutBuildsTheProgramsTableClassFromAViewRecord)
{
    alert_fixtures::OpenedResourceFile layouts;
    ASSERT_TRUE(layouts.Open(ORVANTA_TEST_LAYOUTS_FILE));
    // The class must be registered before the layout is read, since the layout names it by this
    // code.
    RegisterClassCreator(platform::MakeFourCC("Ttab"), CreateFromStream<StreamTable>);
    window_ = new LWindow(Info(window_test::kDocument, 2));
    LPane* pane = CreateObjectsFromPPob(2300, window_, nullptr);
    // A plain view in place of the registered class would make the cast give null.
    auto* table = dynamic_cast<StreamTable*>(pane);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetPaneID(), static_cast<std::int32_t>(platform::MakeFourCC("tabl")));
    table->InsertCols(2, 0);
    table->InsertRows(3, 0);
    SDimension32 image;
    table->GetImageSize(image);
    // 2 columns of 25 and 3 rows of 12.
    EXPECT_EQ(image, (SDimension32 {50, 36}));
    SPoint32 unit;
    table->GetScrollUnit(unit);
    EXPECT_EQ(unit, (SPoint32 {25, 12})) << "the geometry sets the scroll units";
}

} // namespace
