/*
 * Draws group boxes in a real window and judges them by the pixels of its backing image. The
 * fixture opens the window, a test adds boxes and calls UpdatePort to have them drawn, and the
 * helpers then scan columns or areas for anything that is not the expected colour. Positions are
 * chosen from the fixed 100 x 60 box size, so changing that size moves every expected edge.
 */
#include <QImage>

#include "framework/panes/group_box.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/pixel_colours.h"

namespace {

SPaneInfo At(std::int32_t left, std::int32_t top, LView* superView)
{
    SPaneInfo info;
    info.left = left;
    info.top = top;
    info.width = 100;
    info.height = 60;
    info.superView = superView;
    return info;
}

// A document window (white background) holding the boxes a test makes.
class GroupBoxPixels : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window_ = new LWindow(Info(window_test::kDocument, 2));
        window_->Show();
    }

    void Add(std::int32_t left, std::int32_t top, const char* title)
    {
        (new LGroupBox(At(left, top, window_), LPascalString255(title), 0))->FinishCreate();
    }

    // The right and bottom limits are exclusive, and an empty area counts as matching.
    bool AllOf(int left, int top, int right, int bottom, QRgb colour) const
    {
        const QImage& image = platform::BackingImageOf(*window_->GetHostWindow());
        for (int v = top; v < bottom; ++v) {
            for (int h = left; h < right; ++h) {
                // The mask drops the alpha byte, so opaque white 0xFFFFFFFF compares as 0xFFFFFF.
                if ((image.pixel(h, v) & 0xFFFFFF) != colour) {
                    return false;
                }
            }
        }
        return true;
    }

    LWindow* window_ = nullptr;
};

// The first row, from the top of the column, where a pixel differs from white.
int FirstMarkedRow(const LWindow& window, int h, int fromRow, int toRow)
{
    const QImage& image = platform::BackingImageOf(*window.GetHostWindow());
    for (int v = fromRow; v < toRow; ++v) {
        if ((image.pixel(h, v) & 0xFFFFFF) != kPixelWhite) {
            return v;
        }
    }
    return -1;
}

TEST_F(GroupBoxPixels, WithoutATitleTheBoxSitsHalfALineHigher)
{
    Add(10, 40, "Stars");
    Add(150, 40, "");
    window_->UpdatePort();
    // The boxes cover columns 10 to 109 and 150 to 249, so columns 100 and 240 each cross a top
    // edge near its right end.
    const int titledLine = FirstMarkedRow(*window_, 100, 0, 100);   // right of the title
    const int untitledLine = FirstMarkedRow(*window_, 240, 0, 100);
    EXPECT_EQ(untitledLine, 40) << "the frame's top edge on the pane's top";
    EXPECT_GE(titledLine, 45) << "half a line lower, where the title sits";
    EXPECT_LE(titledLine, 52);
    EXPECT_EQ(FirstMarkedRow(*window_, 5, 0, 200), -1) << "nothing left of the boxes";

    int titleMarks = 0;
    for (int h = 18; h < 60; ++h) {
        // The search stops above the frame line, so that only the title's own pixels are counted.
        const int row = FirstMarkedRow(*window_, h, 38, titledLine);
        titleMarks += row >= 0 ? 1 : 0;
    }
    EXPECT_GT(titleMarks, 5) << "the title is drawn over the top edge";
    EXPECT_TRUE(AllOf(30, 60, 90, 90, kPixelWhite)) << "the inside is left alone";
    EXPECT_TRUE(AllOf(170, 50, 230, 90, kPixelWhite));
    // Column 249 is the last one of the second box (150 + 100 - 1), and starting at row 45 passes
    // over its top edge at row 40.
    EXPECT_NE(FirstMarkedRow(*window_, 249, 45, 100), -1) << "the right edge is drawn";
}

} // namespace
