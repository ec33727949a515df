// The outline's disclosure triangles drawn from the program's own resource
// file, and the strip painted behind the turning triangle.

#include <QCoreApplication>
#include <QImage>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/tables/item_table_view.h"
#include "framework/tables/table_geometry.h"
#include "framework/tables/table_selector.h"
#include "framework/tables/table_storage.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/colour_icon_image.h"
#include "tests/framework/window_test_support.h"

namespace {

// Draws each row's triangle; remembers the window's pixel in the strip
// behind the triangle (a column every triangle leaves transparent) each
// time a triangle is about to be drawn.
class TriangleTable : public LItemTableView {
public:
    // Geometry, selector and storage are in place before the one column is inserted. The item size
    // is 0 because the rows of these tests carry no data.
    TriangleTable(LView* superView, std::int32_t userCon) : LItemTableView(Info(superView, userCon), SViewInfo {})
    {
        SetTableGeometry(new LUniformTableGeometry(this, 150, 20));
        SetTableSelector(new LSingleTableSelector(this));
        SetTableStorage(new LArrayTableStorage(this, 0));
        InsertCols(1, 0);
    }

    void DrawCell(const STableCell& cell, const platform::ToolboxRect&) override
    {
        // The cell's row counts the rows shown, while DrawFlag also needs the index in the whole
        // list. The two differ below a collapsed item, whose children have indexes but no rows.
        DrawFlag(cell, GetItemList().ItemIndexOfVisible(cell.row));
    }

    std::vector<QRgb> stripPixels;

protected:
    void DrawFlagIcon(std::int16_t iconID, const platform::ToolboxRect& flagRect) override
    {
        // Points take the vertical value first, so this is 5 down and 13 across. The icons'
        // visible pixels lie within the first 11 columns, as the first test checks, so column 13
        // shows the background.
        platform::ToolboxPoint point {static_cast<std::int16_t>(flagRect.top + 5),
                                      static_cast<std::int16_t>(flagRect.left + 13)};
        LocalToPortPoint(point);
        // Read before the base class draws the icon, so the value is what was painted behind it.
        // The image takes the horizontal value first, unlike the point.
        stripPixels.push_back(platform::BackingImageOf(*GetContainingWindow()->GetHostWindow()).pixel(point.h, point.v));
        LItemTableView::DrawFlagIcon(iconID, flagRect);
    }

private:
    static SPaneInfo Info(LView* superView, std::int32_t userCon)
    {
        SPaneInfo info;
        info.width = 150;
        info.height = 100;
        info.left = 10;
        info.top = 10;
        info.userCon = userCon;
        info.superView = superView;
        return info;
    }
};

// Opens the program's resource file, which supplies the triangle icons, and shows a window whose
// backing image the tests read. Input is sent to the window's client widget as Qt mouse events.
class DisclosureTriangles : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(program_.Open(ORVANTA_BUILT_RESOURCE_FILE));
        window_ = new LWindow(Info(window_test::kDocument, 2));
        window_->Show();
        client_ = platform::ClientWidgetOf(*window_->GetHostWindow());
    }

    void TearDown() override
    {
        // Waiting events and kept input are delivered while the window still exists, since they
        // were aimed at its client widget.
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
        delete window_;
        program_.Close();
        WindowFixture::TearDown();
        platform::ReleaseAllInput();
        delete QInputDevice::primaryKeyboard();
        delete QPointingDevice::primaryPointingDevice();
    }

    // An expanded item with a child, then a collapsed one with a child.
    TriangleTable* NewTable(std::int32_t userCon)
    {
        // The items are numbered depth first: 1 and its child 2, then 3 and its child 4. After
        // item 3 collapses, rows 1, 2 and 3 are shown, and item 4 has no row.
        auto* table = new TriangleTable(window_, userCon);
        table->FinishCreate();
        table->AppendChildRow(0, nullptr, 0, true, true);
        table->AppendChildRow(1, nullptr, 0, false, true);
        table->AppendChildRow(0, nullptr, 0, true, true);
        table->AppendChildRow(3, nullptr, 0, false, true);
        table->CollapseRow(3);
        return table;
    }

    // Presses on the row's triangle and lets go there.
    void ClickFlag(TriangleTable& table, TableIndexT row)
    {
        // Four pixels in from the flag's top left corner lies within the 11 by 11 area of the
        // triangle.
        platform::ToolboxRect flag;
        table.GetFlagRect(STableCell {row, 1}, flag);
        platform::ToolboxPoint at {static_cast<std::int16_t>(flag.top + 4), static_cast<std::int16_t>(flag.left + 4)};
        table.LocalToPortPoint(at);
        const QPointF local(at.h, at.v);
        const QPointF global(100 + at.h, 100 + at.v);
        // The release is queued before the press is sent: handling the press tracks the mouse
        // until the button comes up, so the release must already be waiting. Qt owns and deletes a
        // posted event, while the press is sent directly and can live on the stack.
        QCoreApplication::postEvent(client_, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client_, &press);
        // Delivers what the tracking left in the queue, so that nothing reaches the next step of a
        // test.
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
    }

    alert_fixtures::OpenedResourceFile program_;
    LWindow* window_ = nullptr;
    QWidget* client_ = nullptr;
};

TEST_F(DisclosureTriangles, EachRowShowsItsTriangleFromTheProgramsIcons)
{
    TriangleTable* table = NewTable(0);
    window_->UpdatePort();
    const QImage& drawn = platform::BackingImageOf(*window_->GetHostWindow());
    // Row 1 is the expanded item and row 3 the collapsed one, so the two cases cover both resting
    // icons.
    const struct {
        TableIndexT row;
        std::int16_t icon;
    } cases[] = {{1, 2111}, {3, 2101}};
    for (const auto& each : cases) {
        const QImage icon = IconImage(each.icon);
        ASSERT_EQ(icon.size(), QSize(32, 32)) << each.icon;
        platform::ToolboxRect flag;
        table->GetFlagRect(STableCell {each.row, 1}, flag);
        platform::ToolboxPoint origin {flag.top, flag.left};
        // The flag's corner is in the table's coordinates; the backing image is read in those of
        // the window's port.
        table->LocalToPortPoint(origin);
        int opaque = 0;
        int differing = 0;
        for (int v = 0; v < 32; ++v) {
            for (int h = 0; h < 32; ++h) {
                const QRgb expected = icon.pixel(h, v);
                if (qAlpha(expected) == 0) {
                    continue;
                }
                EXPECT_TRUE(h < 11 && v < 11) << "icon " << each.icon << " at " << h << ", " << v;
                // Partly transparent pixels are blended with the background, so only fully opaque
                // ones can be compared with the icon.
                if (qAlpha(expected) != 255) {
                    continue;
                }
                ++opaque;
                // The mask drops the alpha byte, leaving red, green and blue to compare.
                differing += (drawn.pixel(origin.h + h, origin.v + v) & 0xFFFFFF) != (expected & 0xFFFFFF) ? 1 : 0;
            }
        }
        // Guards the next check, which an icon without opaque pixels would pass with no pixel
        // compared.
        EXPECT_GT(opaque, 20) << each.icon;
        EXPECT_EQ(differing, 0) << "row " << each.row << ", icon " << each.icon;
    }
}

TEST_F(DisclosureTriangles, TheTurningTrianglesStripTakesTheColourOfTheUserConstant)
{
    const struct {
        std::int32_t userCon;
        bool selected;
        int red;
        int green;
        int blue;
    } cases[] = {
            {0, false, 255, 255, 255},
            {0, true, 0, 0, 0},
            {1, false, 0x9A, 0x9A, 0x66},
            {1, true, 0x63, 0x63, 0x00},
    };
    for (const auto& each : cases) {
        TriangleTable* table = NewTable(each.userCon);
        window_->UpdatePort();
        if (each.selected) {
            table->SelectCell(STableCell {1, 1});
        }
        // The first update and the selection may have drawn triangles too; only those of the click
        // are to be counted.
        table->stripPixels.clear();
        ClickFlag(*table, 1);
        ASSERT_EQ(table->stripPixels.size(), 4U) << "pressed, half-turned, turned pressed, turned";
        // The last pixel belongs to the final, turned triangle, drawn after the strip was painted
        // for the last time.
        const QRgb strip = table->stripPixels.back();
        // A difference of 1 in each colour component is allowed.
        EXPECT_LE(std::abs(qRed(strip) - each.red), 1) << "userCon " << each.userCon << ", selected " << each.selected;
        EXPECT_LE(std::abs(qGreen(strip) - each.green), 1) << "userCon " << each.userCon;
        EXPECT_LE(std::abs(qBlue(strip) - each.blue), 1) << "userCon " << each.userCon;
        EXPECT_FALSE(table->GetItemList().IsExpanded(1));
        // The next case puts its table in the same place in the same window, so this one has to go
        // first.
        delete table;
    }
}

} // namespace
