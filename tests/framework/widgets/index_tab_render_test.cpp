/*
 * Draws an index tab view with two tabs into a window's backing image and compares single pixels
 * with the expected colours. The tabs are created in code and the port is updated before any pixel
 * is read. Sample columns are worked out from the measured tab widths, since those depend on the
 * titles, while the rows are fixed distances from the frame's top.
 */
#include <gtest/gtest.h>

#include "framework/widgets/index_tab.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/pixel_colours.h"

namespace {

// 0xDDDD and 0xAAAA rounded to 8 bits.
constexpr QRgb kSelectedFill = 0xDEDEDE;
// A 16-bit channel is divided by 256 and rounded: 0xAAAA is 43690, which gives 170.66 and so 171,
// or 0xAB.
constexpr QRgb kTabFill = 0xABABAB;

class IndexTabPixels : public window_test::WindowFixture {
protected:
    QRgb PixelAt(LWindow& window, int h, int v) const
    {
        // The mask drops the alpha byte, so the result compares directly with the plain RGB
        // constants.
        return platform::BackingImageOf(*window.GetHostWindow()).pixel(h, v) & 0xFFFFFF;
    }
};

TEST_F(IndexTabPixels, TheSelectedTabIsLightAndOpensIntoTheBoxAndTheOtherIsGreyAndClosed)
{
    auto* window = new LWindow(Info(window_test::kDocument, 2));
    window->Show();
    SPaneInfo info;
    info.left = 10;
    info.top = 10;
    info.width = 250;
    info.height = 120;
    info.superView = window;
    SViewInfo view;
    view.imageWidth = 250;
    view.imageHeight = 120;
    auto* tabs = new LAGAIndexTab(info, view, 0, 0, true);
    // The count comes before the titles, as a title past the count is not set.
    ASSERT_TRUE(tabs->SetTabCount(2));
    tabs->SetTabTitle(0, LPascalString255("General"));
    tabs->SetTabTitle(1, LPascalString255("Images"));
    tabs->FinishCreate();
    window->UpdatePort();

    const int top = 10;
    // The first tab starts 3 pixels inside the frame, and each further one where the tab before it
    // ends.
    const int first = 10 + 3;
    const int second = first + tabs->GetTabWidth(0);
    const int firstMiddle = first + tabs->GetTabWidth(0) / 2;
    const int secondMiddle = second + tabs->GetTabWidth(1) / 2;
    struct Case {
        int h;
        int v;
        QRgb colour;
        const char* what;
    };
    // Nothing selects a tab, so the first is the selected one. Rows 20 and 21 tell the two apart:
    // there the box's black line and its highlight run under the second tab, but the first tab's
    // fill covers them.
    const Case cases[] = {
        {firstMiddle, top + 1, kPixelBlack, "selected: top edge"},
        {firstMiddle, top + 2, kPixelWhite, "selected: highlight under it"},
        {firstMiddle, top + 3, kSelectedFill, "selected: fill"},
        {firstMiddle, top + 20, kSelectedFill, "selected: foot over the box's top line"},
        {firstMiddle, top + 21, kSelectedFill, "selected: foot over the highlight"},
        {secondMiddle, top + 1, kPixelBlack, "other: top edge"},
        {secondMiddle, top + 3, kTabFill, "other: fill"},
        {secondMiddle, top + 20, kPixelBlack, "other: closed foot"},
        {secondMiddle, top + 21, kPixelWhite, "other: highlight under the foot"},
        {10 + 200, top + 20, kPixelBlack, "the box's top line beyond the tabs"},
        {10, top + 60, kPixelBlack, "the box's left edge"},
        {10 + 120, top + 118, kPixelBlack, "the box's bottom line"},
        {10 + 200, top + 5, kPixelWhite, "nothing above the box beside the tabs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelAt(*window, c.h, c.v), c.colour) << c.what;
    }
}

} // namespace
