/*
 * Checks the highlight of a selected table cell by reading pixels from the window's backing image.
 * MakeTable builds a window and a table with one selected cell, and the test then switches the
 * highlight on and off in its active and inactive forms. The highlight is drawn by inverting
 * pixels, so each call works on what the one before it left, and the calls cannot be reordered
 * freely.
 */
#include <QImage>

#include <cstdint>

#include "platform/qt/host_window_qt.h"
#include "tests/framework/table_test_support.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/pixel_colours.h"

namespace {

using table_test::RecordingTable;

class TableHighlight : public window_test::WindowFixture {
protected:
    // A 3 x 2 table of 40 x 20 cells at (10, 10) of a shown, drawn window,
    // with cell (1, 1) selected: it spans the port pixels (10, 10) to
    // (49, 29).
    RecordingTable* MakeTable(bool perCell)
    {
        // This overwrites window_, so a caller that made a window earlier has to delete it first.
        window_ = new LWindow(Info(window_test::kDocument, 2));
        SPaneInfo info;
        info.width = 100;
        info.height = 80;
        info.left = 10;
        info.top = 10;
        info.superView = window_;
        auto* table = new RecordingTable(info, 40, 20);
        table->InsertCols(2, 0);
        table->InsertRows(3, 0);
        table->SetDrawSelectionPerCell(perCell);
        table->FinishCreate();
        window_->Show();
        window_->UpdatePort();
        // The selection comes after the port was drawn, so a highlight may already be in the image
        // when the table is returned.
        table->SelectCell({1, 1});
        return table;
    }

    // Takes port coordinates and needs MakeTable to have set window_. The mask drops the alpha
    // byte of Qt's pixel value, leaving the colour alone to compare.
    std::uint32_t Pixel(int x, int y) const
    {
        return platform::BackingImageOf(*window_->GetHostWindow()).pixel(x, y) & 0xFFFFFF;
    }

    LWindow* window_ = nullptr;
};

TEST_F(TableHighlight, ActiveInvertsTheSelectedCellsInactiveXorFramesThemAndASecondCallUndoesEither)
{
    struct Point {
        int x;
        int y;
    };
    const Point inside {30, 20};
    const Point edges[] = {{10, 10}, {49, 29}, {10, 20}, {30, 29}};
    // One pixel beyond the cell on its left and top, right and bottom, then a point inside cell
    // (2, 2).
    const Point outside[] = {{9, 9}, {50, 20}, {30, 30}, {70, 40}};
    // Highlighting cell by cell or as a whole selection must give the same pixels.
    for (const bool perCell : {false, true}) {
        // On the first turn window_ is null, and deleting null does nothing.
        delete window_;
        RecordingTable* table = MakeTable(perCell);
        // Undo whatever SelectCell drew, whichever state the window is in.
        table->HiliteCell({1, 1}, false);
        ASSERT_EQ(Pixel(inside.x, inside.y), kPixelWhite) << perCell;
        ASSERT_EQ(Pixel(10, 10), kPixelWhite) << perCell;

        table->HiliteSelection(true, true);
        EXPECT_EQ(Pixel(inside.x, inside.y), kPixelBlack) << perCell;
        for (const Point& p : edges) {
            EXPECT_EQ(Pixel(p.x, p.y), kPixelBlack) << perCell << " " << p.x << ", " << p.y;
        }
        for (const Point& p : outside) {
            EXPECT_EQ(Pixel(p.x, p.y), kPixelWhite) << perCell << " " << p.x << ", " << p.y;
        }
        table->HiliteSelection(true, false);
        EXPECT_EQ(Pixel(inside.x, inside.y), kPixelWhite) << perCell;
        EXPECT_EQ(Pixel(10, 10), kPixelWhite) << perCell;

        table->HiliteSelection(false, true);
        EXPECT_EQ(Pixel(inside.x, inside.y), kPixelWhite) << perCell << " the frame leaves the inside alone";
        // One pixel in from the corner is still white, so the frame is a single pixel wide there.
        EXPECT_EQ(Pixel(11, 11), kPixelWhite) << perCell;
        for (const Point& p : edges) {
            EXPECT_EQ(Pixel(p.x, p.y), kPixelBlack) << perCell << " " << p.x << ", " << p.y;
        }
        for (const Point& p : outside) {
            EXPECT_EQ(Pixel(p.x, p.y), kPixelWhite) << perCell << " " << p.x << ", " << p.y;
        }
        table->HiliteSelection(false, false);
        for (const Point& p : edges) {
            EXPECT_EQ(Pixel(p.x, p.y), kPixelWhite) << perCell << " " << p.x << ", " << p.y;
        }

        // Deactivating swaps the inverted cell for its frame; activating
        // swaps it back.
        table->HiliteSelection(true, true);
        table->DeactivateSelf();
        EXPECT_EQ(Pixel(inside.x, inside.y), kPixelWhite) << perCell;
        EXPECT_EQ(Pixel(10, 10), kPixelBlack) << perCell;
        table->ActivateSelf();
        EXPECT_EQ(Pixel(inside.x, inside.y), kPixelBlack) << perCell;
        // The corner tells whether the frame was taken away first: inverting the cell over a frame
        // left in place would turn this pixel white.
        EXPECT_EQ(Pixel(10, 10), kPixelBlack) << perCell;
        EXPECT_EQ(Pixel(50, 20), kPixelWhite) << perCell;
    }
}

} // namespace
