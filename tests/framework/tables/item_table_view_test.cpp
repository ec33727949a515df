/*
 * Tests that an outline table keeps three things in step: the rows it shows, the list of all its
 * items and the cells stored for them. Rows count what is visible, while items are numbered depth
 * first and include hidden ones. The fixture puts an OutlineTable in a window; tests change it by
 * direct calls or by mouse events sent to the window's client widget. For a click on a triangle
 * the script is set first, then Press sends the button down, and each triangle drawn during the
 * tracking runs one script step, which posts the next move or release.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/tables/item_table_view.h"
#include "framework/panes/layout_reader.h"
#include "framework/tables/table_geometry.h"
#include "framework/tables/table_selector.h"
#include "framework/tables/table_storage.h"
#include "framework/windows/window_layering.h"
#include "tests/framework/tracking_window_fixture.h"
#include "tests/framework/outline_model.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/scripted_events.h"
#include "tests/framework/window_test_support.h"

namespace {

using Labels = std::vector<std::int32_t>;

// With uniform rows the expected image height is the number of rows times this value.
constexpr std::int16_t kRowHeight = 20;

// The six rows of BuildTree take 120 of the 150 pixels in height, so each of their triangles is in
// view and can be clicked.
SPaneInfo TableFrame(LView* superView)
{
    SPaneInfo info;
    info.paneID = 9;
    info.width = 200;
    info.height = 150;
    info.left = 10;
    info.top = 10;
    info.superView = superView;
    return info;
}

// One column of 32-bit labels; records the triangle icons it draws with the
// tick of each, and runs the next step of a script at each of them.
class OutlineTable : public LItemTableView {
public:
    explicit OutlineTable(LView* superView) : LItemTableView(TableFrame(superView), SViewInfo {})
    {
        SetTableGeometry(new LUniformTableGeometry(this, 200, kRowHeight));
        SetTableSelector(new LSingleTableSelector(this));
        SetTableStorage(new LArrayTableStorage(this, sizeof(std::int32_t)));
        InsertCols(1, 0);
    }

    TableIndexT Append(TableIndexT parent, std::int32_t label, bool canExpand = false)
    {
        // The label's bytes become the data of the new row's cell. Parent 0 adds a top-level item,
        // and the result is the new item's index.
        return AppendChildRow(parent, &label, sizeof label, canExpand, true);
    }

    std::int32_t LabelOfItem(TableIndexT item) const
    {
        std::int32_t label = 0;
        std::uint32_t size = sizeof label;
        // Cell data is addressed by item index, not by visible row, so this also reads the labels
        // of hidden items.
        GetCellData(STableCell {item, 1}, &label, size);
        return label;
    }

    // The labels of the rows shown.
    Labels Shown() const
    {
        Labels shown;
        TableIndexT rows = 0;
        TableIndexT columns = 0;
        // The base class version gives the number of rows shown. The outline's own GetTableSize
        // counts items, hidden ones included, so the qualified call matters.
        LTableView::GetTableSize(rows, columns);
        for (TableIndexT row = 1; row <= rows; ++row) {
            // Turns the visible row into its item first: with item 1 collapsed over four
            // descendants, row 2 is item 6.
            shown.push_back(LabelOfItem(GetItemList().ItemIndexOfVisible(row)));
        }
        return shown;
    }

    TableIndexT Rows() const
    {
        TableIndexT rows = 0;
        TableIndexT columns = 0;
        LTableView::GetTableSize(rows, columns);
        return rows;
    }

    TableIndexT StoredItems() const
    {
        TableIndexT rows = 0;
        TableIndexT columns = 0;
        // Asks the storage itself, which counts cells: with one column that is the number of
        // items, with two columns six items give 12.
        GetTableStorage()->GetStorageSize(rows, columns);
        return rows;
    }

    TableIndexT SelectedRow() const
    {
        STableCell cell;
        GetFirstSelectedCell(cell);
        // Row 0 stands for no selection.
        return cell.row;
    }

    std::int32_t ImageHeight() const
    {
        SDimension32 size;
        GetImageSize(size);
        return size.height;
    }

    // Counts the clicks that reach a cell; a click taken by a triangle is not among them.
    void CellClicked(const STableCell&, const MouseDownRecord&) override { ++cellClicks; }

    struct Drawn {
        std::int16_t icon;
        std::uint32_t tick;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };

    std::vector<Drawn> drawn;
    std::deque<std::function<void()>> script;
    // Points to the test's own tick counter when a test sets one; otherwise each icon is recorded
    // with tick 0.
    std::uint32_t* ticks = nullptr;
    int cellClicks = 0;

protected:
    void DrawFlagIcon(std::int16_t iconID, const platform::ToolboxRect& flagRect) override
    {
        // Reads the counter without advancing it, so recording does not disturb the time being
        // measured.
        drawn.push_back({iconID, ticks != nullptr ? *ticks : 0});
        LItemTableView::DrawFlagIcon(iconID, flagRect);
        // Runs inside the table's tracking, after the icon is drawn, so the input it posts answers
        // what the user would see at that moment.
        RunNextScriptStep(script);
    }
};

// Leaves out the ticks, so that a test can compare just the sequence of icons.
std::vector<std::int16_t> Icons(const std::vector<OutlineTable::Drawn>& drawn)
{
    std::vector<std::int16_t> icons;
    for (const auto& each : drawn) {
        icons.push_back(each.icon);
    }
    return icons;
}

class ItemTable : public window_test::TrackingWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window_ = new LWindow(Info(window_test::kDocument, 2));
        table_ = new OutlineTable(window_);
        table_->FinishCreate();
        window_->Show();
        client_ = platform::ClientWidgetOf(*window_->GetHostWindow());
    }


    // A 10 > A1 11 > A1a 12, A1b 13; A2 14; B 20 (items 1 to 6).
    void BuildTree()
    {
        // Parents are given by item index. A child is added behind its parent's whole subtree, so
        // A2 becomes item 5, after A1 and its two children.
        table_->Append(0, 10, true);
        table_->Append(1, 11, true);
        table_->Append(2, 12);
        table_->Append(2, 13);
        table_->Append(1, 14);
        table_->Append(0, 20);
    }

    void Post(QEvent::Type type, platform::ToolboxPoint port, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // Qt takes ownership of a posted event and deletes it after delivery, so it has to be made
        // with new.
        QCoreApplication::postEvent(client_, new QMouseEvent(type, QPointF(port.h, port.v),
                                                             QPointF(100 + port.h, 100 + port.v), button, buttons,
                                                             Qt::NoModifier));
    }

    // The port point of a local point of the table.
    platform::ToolboxPoint Port(platform::ToolboxPoint local) const
    {
        // The parameter is a copy, so converting it in place leaves the caller's point alone.
        table_->LocalToPortPoint(local);
        return local;
    }

    // Inside the triangle of a row.
    platform::ToolboxPoint FlagPoint(TableIndexT row) const
    {
        platform::ToolboxRect flag;
        table_->GetFlagRect(STableCell {row, 1}, flag);
        return Port(platform::ToolboxPoint {static_cast<std::int16_t>(flag.top + 4),
                                            static_cast<std::int16_t>(flag.left + 4)});
    }

    // Presses at a port point; the script moves and releases.
    void Press(platform::ToolboxPoint port, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Forgets the icons of earlier drawing, so that afterwards the list holds those drawn
        // since this press.
        table_->drawn.clear();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(port.h, port.v), QPointF(100 + port.h, 100 + port.v),
                          Qt::LeftButton, Qt::LeftButton, modifiers);
        // Sent directly, so the call returns once the table has finished handling the press. The
        // script has to be in place before it.
        QCoreApplication::sendEvent(client_, &press);
        // Delivers input that the tracking did not take, so that it does not run into the next
        // click.
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
    }

    // Presses on a row's triangle and lets go there.
    void ClickFlag(TableIndexT row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const platform::ToolboxPoint at = FlagPoint(row);
        // The release is posted when the pressed triangle is drawn, which is the first icon of the
        // tracking. The point is captured by value because the step runs after this line.
        table_->script = {[this, at] { Post(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }};
        Press(at, modifiers);
    }

    LWindow* window_ = nullptr;
    OutlineTable* table_ = nullptr;
    QWidget* client_ = nullptr;
};

TEST_F(ItemTable, ChildrenUnderACollapsedParentShowRightBelowItOnceItExpands)
{
    table_->Append(0, 10);
    table_->Append(0, 20);
    table_->Append(0, 30);
    // Collapsed in the list directly: the item has no children yet, so no rows have to be hidden.
    table_->GetItemList().Collapse(1);
    table_->SelectCell(STableCell {2, 1});

    const std::int32_t child = 11;
    // Two children go under item 1, both with the label 11; the result is the index of the first.
    // Items 20 and 30 move from 2 and 3 to 4 and 5.
    EXPECT_EQ(table_->InsertChildRows(2, 1, &child, sizeof child, false, true), 2U);
    EXPECT_EQ(table_->Rows(), 3U) << "hidden children add no rows";
    EXPECT_TRUE(table_->GetItemList().CanExpand(1));
    EXPECT_EQ(table_->StoredItems(), 5U) << "their data is stored in item order";
    TableIndexT items = 0;
    TableIndexT columns = 0;
    // The outline's own size counts the two hidden children too, unlike Rows above.
    table_->GetTableSize(items, columns);
    EXPECT_EQ(items, 5U);

    table_->ExpandRow(1);
    EXPECT_EQ(table_->Shown(), (Labels {10, 11, 11, 20, 30}));
    // The selected row was 2, and two rows appeared above it.
    EXPECT_EQ(table_->SelectedRow(), 4U) << "the selection moves down with its row";
    EXPECT_EQ(table_->ImageHeight(), 5 * kRowHeight);
}

TEST_F(ItemTable, CollapsingHidesEveryLevelAndExpandingRestoresTheSameRows)
{
    BuildTree();
    const Labels all {10, 11, 12, 13, 14, 20};
    EXPECT_EQ(table_->Shown(), all);
    // Row 6 is B, the last one, so it must move with every change above it.
    table_->SelectCell(STableCell {6, 1});

    table_->CollapseRow(1);
    // Closing A hides its four descendants at both levels, which takes B from row 6 to row 2.
    EXPECT_EQ(table_->Shown(), (Labels {10, 20}));
    EXPECT_EQ(table_->SelectedRow(), 2U);
    EXPECT_EQ(table_->ImageHeight(), 2 * kRowHeight);
    table_->ExpandRow(1);
    EXPECT_EQ(table_->Shown(), all);
    EXPECT_EQ(table_->SelectedRow(), 6U);

    // The child is closed before its parent, so that opening A alone would still leave A1's
    // children hidden.
    table_->CollapseRow(2);
    table_->CollapseRow(1);
    table_->ExpandRowAll(1);
    EXPECT_EQ(table_->Shown(), all) << "the collapsed child opens too";

    table_->CollapseRow(5);  // A2 cannot expand: nothing
    // The item still counts as expanded, so the refused call has not changed the list either.
    EXPECT_TRUE(table_->GetItemList().IsExpanded(5));
}

// With the item already open, the rows its descendants show lie below each
// of them, not below the item; the table's rows stay those of the list.
TEST_F(ItemTable, ExpandRowAllOnAnOpenItemOpensItsDescendantsInPlace)
{
    BuildTree();
    // Closing A1 takes two rows away, which makes A2 row 3.
    table_->CollapseRow(2);
    table_->SelectCell(STableCell {3, 1});  // A2
    ASSERT_EQ(table_->Shown(), (Labels {10, 11, 14, 20}));

    table_->ExpandRowAll(1);
    // Labels 12 and 13 must appear below 11, not directly below 10 where rows would go if A itself
    // had just opened.
    EXPECT_EQ(table_->Shown(), (Labels {10, 11, 12, 13, 14, 20}));
    EXPECT_EQ(table_->Rows(), table_->GetItemList().CountVisibleItems());
    EXPECT_EQ(table_->SelectedRow(), 5U) << "A2 stays selected";
}

TEST_F(ItemTable, RemovingAnItemTakesTheDataOfItsHiddenDescendants)
{
    BuildTree();
    table_->CollapseRow(2);
    // Asks for two items starting at item 2. The call removes nothing, so all six stay.
    table_->RemoveRows(2, 1, true);
    EXPECT_EQ(table_->StoredItems(), 6U) << "only one item at a time";

    // Removes A1 together with its hidden children 12 and 13, so six stored items become three.
    table_->RemoveRows(1, 2, true);
    EXPECT_EQ(table_->StoredItems(), 3U);
    EXPECT_EQ(table_->Shown(), (Labels {10, 14, 20}));
    EXPECT_EQ(table_->ImageHeight(), 3 * kRowHeight);

    // Everything goes, hidden items' data too, so new rows show their own.
    table_->CollapseRow(1);
    // Item 1 is collapsed at this point, so clearing only the rows shown would leave the data of
    // 14 behind, and the new rows would read old labels.
    table_->RemoveAllRows(true);
    EXPECT_EQ(table_->StoredItems(), 0U);
    EXPECT_EQ(table_->Rows(), 0U);
    table_->Append(0, 99);
    table_->Append(0, 98);
    EXPECT_EQ(table_->Shown(), (Labels {99, 98}));
    EXPECT_EQ(table_->StoredItems(), 2U);
}

// Columns come and go for every item, shown or hidden: the storage keeps a
// row of cells per item.
TEST_F(ItemTable, ColumnsInsertedAndRemovedReachTheHiddenItemsData)
{
    BuildTree();
    table_->CollapseRow(2);
    table_->CollapseRow(1);
    ASSERT_EQ(table_->Shown(), (Labels {10, 20}));
    const Labels labels {10, 11, 12, 13, 14, 20};
    // Reads one column for each item in the list, so the check also covers cells that no row
    // shows.
    const auto column = [this](TableIndexT col) {
        Labels values;
        for (TableIndexT item = 1; item <= table_->GetItemList().CountItems(); ++item) {
            std::int32_t value = 0;
            std::uint32_t size = sizeof value;
            table_->GetCellData(STableCell {item, col}, &value, size);
            values.push_back(value);
        }
        return values;
    };

    const std::int32_t nine = 9;
    // One column goes in after column 1, with 9 in each cell: six items with two cells make 12.
    table_->InsertCols(1, 1, &nine, sizeof nine);
    EXPECT_EQ(table_->StoredItems(), 12U);
    EXPECT_EQ(column(1), labels);
    EXPECT_EQ(column(2), Labels(6, 9));

    const std::int32_t seven = 7;
    // Position 0 puts the column before the first, so the labels move to column 2 and the nines to
    // column 3.
    table_->InsertCols(1, 0, &seven, sizeof seven);
    EXPECT_EQ(column(1), Labels(6, 7));
    EXPECT_EQ(column(2), labels);
    EXPECT_EQ(column(3), Labels(6, 9));

    // Takes out two columns starting at the first, the sevens and the labels, which leaves the
    // nines as the only column.
    table_->RemoveCols(2, 1, false);
    EXPECT_EQ(table_->StoredItems(), 6U);
    EXPECT_EQ(column(1), Labels(6, 9));

    table_->ExpandRowAll(1);
    // Shown reads column 1, so the rows opened again must give the nines that moved there while
    // they were hidden.
    EXPECT_EQ(table_->Shown(), Labels(6, 9)) << "the hidden items' cells moved with theirs";
    table_->RemoveAllCols(false);
    // Without columns there are no cells left to store, although no items were removed.
    EXPECT_EQ(table_->StoredItems(), 0U);
}

TEST_F(ItemTable, ANewListShowsItsVisibleItemsAndRevealingOpensTheAncestors)
{
    BuildTree();
    table_->SelectCell(STableCell {2, 1});
    // Items 1, 2 and 3 are nested in one another; 4 and 5 are at the top level. With 1 and 2
    // collapsed, only 1, 4 and 5 have rows.
    auto* list = new LOutlineItemList;
    list->AppendChild(0, true);
    list->AppendChild(1, true);
    list->AppendChild(2, false);
    list->AppendChild(0, false);
    list->AppendChild(0, false);
    list->Collapse(2);
    list->Collapse(1);
    table_->SetItemList(list);
    EXPECT_EQ(table_->Rows(), 3U);
    EXPECT_EQ(table_->ImageHeight(), 3 * kRowHeight);
    // The earlier selection does not carry over to the new list.
    EXPECT_EQ(table_->SelectedRow(), 0U);

    // Item 3 lies below two collapsed ancestors. Both must open, which shows all five items and
    // makes its row equal to its index.
    table_->RevealRow(3);
    EXPECT_EQ(list->VisibleIndexOf(3), 3U);
    EXPECT_EQ(table_->Rows(), 5U);
}

TEST_F(ItemTable, AClickOnTheSpotOfAMissingTriangleSelects)
{
    BuildTree();
    const platform::ToolboxPoint at = FlagPoint(6);  // B cannot expand
    table_->script = {[this, at] { Post(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }};
    Press(at);
    // B has no triangle, so the press is an ordinary cell click: it selects the row, reports one
    // CellClicked and draws no icon.
    EXPECT_EQ(table_->SelectedRow(), 6U);
    EXPECT_EQ(table_->cellClicks, 1);
    EXPECT_TRUE(table_->drawn.empty());
}

TEST_F(ItemTable, ReleasingOutsideTheTriangleLeavesTheItem)
{
    BuildTree();
    // The point is 100 down and 150 across, away from the triangle of row 1.
    const platform::ToolboxPoint away = Port(platform::ToolboxPoint {100, 150});
    // The pressed icon runs the first step, which moves the mouse away. Leaving draws the plain
    // icon, which runs the second step and releases the button there.
    table_->script = {[this, away] { Post(QEvent::MouseMove, away, Qt::NoButton, Qt::LeftButton); },
                      [this, away] { Post(QEvent::MouseButtonRelease, away, Qt::LeftButton, Qt::NoButton); }};
    Press(FlagPoint(1));
    EXPECT_EQ(Icons(table_->drawn), (std::vector<std::int16_t> {2112, 2111, 2111}))
            << "pressed, plain on leaving, plain at the release";
    EXPECT_TRUE(table_->GetItemList().IsExpanded(1));
    EXPECT_EQ(table_->Rows(), 6U);
    EXPECT_EQ(table_->SelectedRow(), 0U);
    EXPECT_EQ(table_->cellClicks, 0);
}

TEST_F(ItemTable, AReleaseOnTheTriangleTurnsItInThreeStepsAndToggles)
{
    BuildTree();
    std::uint32_t ticks = 1000;
    // Each reading moves the clock on by one tick, so a wait between turning steps ends without
    // real time passing.
    platform::SetTickSourceForTesting([&ticks] { return ticks++; });
    table_->ticks = &ticks;

    ClickFlag(1);
    // The open triangle pressed, half-turned, the shut one pressed and the shut one at rest.
    EXPECT_EQ(Icons(table_->drawn), (std::vector<std::int16_t> {2112, 2103, 2102, 2101}));
    ASSERT_EQ(table_->drawn.size(), 4U);
    // Starts at 1 because each icon is compared with the one before it; four icons give three
    // intervals.
    for (std::size_t step = 1; step < 4; ++step) {
        EXPECT_GE(table_->drawn[step].tick - table_->drawn[step - 1].tick, LItemTableView::kTurnStepTicks)
                << "step " << step;
    }
    EXPECT_EQ(table_->Shown(), (Labels {10, 20}));
    EXPECT_EQ(table_->SelectedRow(), 0U) << "the selection is left alone";

    ClickFlag(1);
    // Opening runs through the same stages the other way round, from the shut triangle pressed to
    // the open one at rest.
    EXPECT_EQ(Icons(table_->drawn), (std::vector<std::int16_t> {2102, 2103, 2112, 2111}));
    EXPECT_EQ(table_->Shown(), (Labels {10, 11, 12, 13, 14, 20}));
}

TEST_F(ItemTable, WithAltEveryLevelToggles)
{
    BuildTree();
    ClickFlag(1, Qt::AltModifier);
    EXPECT_EQ(table_->Shown(), (Labels {10, 20}));
    // A1 is hidden by now, so its state is read from the list. A plain click on A would have left
    // it expanded.
    EXPECT_FALSE(table_->GetItemList().IsExpanded(2));

    // The second click must open A1 as well as A, otherwise labels 12 and 13 would be missing.
    ClickFlag(1, Qt::AltModifier);
    EXPECT_EQ(table_->Shown(), (Labels {10, 11, 12, 13, 14, 20}));
    EXPECT_TRUE(table_->GetItemList().IsExpanded(2));
}

// A window that is not in front takes its first click only to come forward,
// unless it asks for that click too; the triangle answers the next click.
// Clicking into the program while another one is in front is the same case.
TEST_F(ItemTable, TheFirstClickIntoAWindowNotInFrontOnlyBringsItForward)
{
    BuildTree();
    const Labels open {10, 11, 12, 13, 14, 20};
    const Labels shut {10, 20};
    struct Case {
        const char* how;
        bool selectClick;
        bool suspended;
        Labels afterFirstClick;
    };
    const Case cases[] = {
        {"behind another window", false, false, open},
        {"behind another window, taking the select click", true, false, shut},
        {"the program in the background", false, true, open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The case before ended with the item shut, so it is opened again to give each case the
        // same start.
        table_->ExpandRow(1);
        c.selectClick ? window_->SetAttribute(LWindow::kAttrGetSelectClick)
                      : window_->ClearAttribute(LWindow::kAttrGetSelectClick);
        auto* other = new LWindow(Info(window_test::kDocument, 2));
        other->Show();
        other->Select();
        ASSERT_FALSE(IsFrontOfLayer(window_));
        // Here the window is brought to the front before the program is suspended, so it is the
        // suspension, not the other window, that makes this a first click.
        if (c.suspended) {
            window_->Select();
            SuspendWindows();
        }
        ClickFlag(1);
        EXPECT_EQ(table_->Shown(), c.afterFirstClick);
        if (c.suspended) {
            ResumeWindows();
        }
        // With the select click attribute set, the case checks only that the triangle turned.
        if (!c.selectClick) {
            EXPECT_TRUE(IsFrontOfLayer(window_)) << "the click brought the window forward";
        }
        // Brings the window to the front and opens the item again, so the next click meets the
        // same start whether or not the first one turned the triangle.
        window_->Select();
        table_->ExpandRow(1);
        ClickFlag(1);
        EXPECT_EQ(table_->Shown(), shut) << "the second click turns the triangle";
        // Each case makes its own second window, so this one goes before the next case starts.
        delete other;
    }
}

// The size of the city list, filled, opened and shut through the table;
// rows, image and data checked against a model of the outline.
TEST_F(ItemTable, AFourThousandItemOutlineKeepsRowsAndDataInStep)
{
    OutlineModel model;
    std::vector<std::int32_t> labels;  // in item order
    // A failed ASSERT inside the lambda leaves only the lambda, so the later phases still run; the
    // trace names the phase that failed.
    auto check = [&](const char* phase) {
        SCOPED_TRACE(phase);
        ExpectListMatchesModel(table_->GetItemList(), model);
        ASSERT_EQ(table_->Rows(), model.VisibleCount());
        ASSERT_EQ(table_->ImageHeight(), static_cast<std::int32_t>(model.VisibleCount()) * kRowHeight);
        ASSERT_EQ(table_->StoredItems(), model.Count());
        for (TableIndexT item = 1; item <= model.Count(); ++item) {
            // Items count from 1 and the vector from 0.
            ASSERT_EQ(table_->LabelOfItem(item), labels[item - 1]) << "item " << item;
        }
    };

    // Forty countries with 99 places each make 4000 items. Country n is item (n - 1) * 100 + 1,
    // and place 5 of country 3 has the label 3005.
    for (std::int32_t country = 1; country <= 40; ++country) {
        const TableIndexT item = table_->Append(0, country * 1000, true);
        model.AppendChild(0, true);
        labels.push_back(country * 1000);
        for (std::int32_t place = 1; place <= 99; ++place) {
            table_->Append(item, country * 1000 + place);
            model.AppendChild(item, false);
            // The country being filled is the last one, so each place lands at the end of the list
            // and pushing back keeps the labels in item order.
            labels.push_back(country * 1000 + place);
        }
    }
    check("filled");

    // Steps of 100 reach each country. The call takes an item index, not a visible row: once item
    // 1 is shut, item 101 is shown in row 2.
    for (TableIndexT item = 1; item <= model.Count(); item += 100) {
        table_->CollapseRow(item);
        model.SetExpanded(item, false);
    }
    EXPECT_EQ(table_->Rows(), 40U);
    check("collapsed");

    // Steps of 300 open items 1, 301, 601 and so on up to 3901, which are 14 of the 40 countries.
    for (TableIndexT item = 1; item <= model.Count(); item += 300) {
        table_->ExpandRow(item);
        model.SetExpanded(item, true);
    }
    check("every third open");

    // A place removed from an open and from a shut country, a country removed.
    const TableIndexT removals[] = {305, 150, 1};
    // The indexes go downwards, so that a removal does not shift the items still to be removed.
    // Item 305 is in the open country 301, 150 in the shut country 101, and 1 is a country with
    // its 99 places.
    for (TableIndexT item : removals) {
        // The end is the index just past the item's last descendant, taken before the model
        // changes. For item 1 it is 101, so the first 100 labels are erased.
        const TableIndexT end = model.SubtreeEnd(item);
        table_->RemoveRows(1, item, true);
        model.Remove(item);
        labels.erase(labels.begin() + item - 1, labels.begin() + end - 1);
    }
    check("removed");

    // Goes from one country to the next by the end of its subtree: after the removals two
    // countries have lost a place, so fixed steps of 100 would miss them.
    for (TableIndexT item = 1; item <= model.Count(); item = model.SubtreeEnd(item)) {
        table_->ExpandRowAll(item);
        model.SetExpandedAll(item, true);
    }
    // With each country open, no item is hidden any more.
    EXPECT_EQ(table_->Rows(), model.Count());
    check("all open");
}

// The program's outline class, made from a layout: the table's record alone.
class StreamOutline : public LItemTableView {
public:
    // The pane's settings come from the stream, while geometry, storage and the single column are
    // added here in code, before any row exists.
    explicit StreamOutline(LStream& stream) : LItemTableView(stream)
    {
        SetTableGeometry(new LUniformTableGeometry(this, 100, 13));
        SetTableStorage(new LArrayTableStorage(this, 0));
        InsertCols(1, 0);
    }
};

TEST_F(ItemTable, ALayoutBuildsTheProgramsOutlineClassWithoutReconciling)
{
    alert_fixtures::OpenedResourceFile layouts;
    ASSERT_TRUE(layouts.Open(ORVANTA_TEST_LAYOUTS_FILE));
    // The class must be registered before the layout is read, because the reader creates the pane
    // by this ID.
    RegisterClassCreator(platform::MakeFourCC("Toht"), CreateFromStream<StreamOutline>);
    LPane* pane = CreateObjectsFromPPob(2310, window_, nullptr);
    // The cast gives null if the layout's top pane was made as another class.
    auto* outline = dynamic_cast<StreamOutline*>(pane);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GetPaneID(), static_cast<std::int32_t>(platform::MakeFourCC("outl")));
    EXPECT_FALSE(outline->GetReconcileOverhang()) << "the record asked for it; the outline turns it off";
    EXPECT_EQ(outline->GetItemList().CountItems(), 0U);
    outline->AppendChildRow(0, "a", 1, true, false);
    outline->AppendChildRow(1, "bc", 2, false, false);
    SDimension32 image;
    outline->GetImageSize(image);
    // One column 100 wide and two rows of 13 give 100 by 26, so the child's row is shown as well.
    EXPECT_EQ(image, (SDimension32 {100, 26}));
}

} // namespace
