/*
 * Reads back the pixels of a drawn clustered checkbox to check its etched frame and the gap left
 * for the title. The cluster is finished and the port updated first, so that the backing image
 * holds the drawing when pixels are sampled.
 */
#include <gtest/gtest.h>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/controls/native_buttons.h"
#include "framework/drawing/text_traits.h"
#include "framework/widgets/clustered_checkbox.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/pixel_colours.h"

namespace {

constexpr QRgb kEtchGrey = 0x919191;

class ClusterPixels : public window_test::WindowFixture {
protected:
    QRgb PixelAt(LWindow& window, int h, int v) const
    {
        // The mask drops the alpha byte, which kEtchGrey leaves at 0.
        return platform::BackingImageOf(*window.GetHostWindow()).pixel(h, v) & 0xFFFFFF;
    }
};

TEST_F(ClusterPixels, TheTopEdgeLeavesAGapOfTheTitleWidthPlus24StartingNinePixelsIn)
{
    auto* window = new LWindow(Info(window_test::kDocument, 2));
    window->Show();
    SPaneInfo info;
    info.left = 10;
    info.top = 10;
    info.width = 200;
    info.height = 80;
    info.superView = window;
    SViewInfo view;
    view.imageWidth = 200;
    view.imageHeight = 80;
    auto* cluster = new TClusteredCheckbox(info, view, true, LPascalString255("Comet tails"), 0);
    cluster->FinishCreate();
    window->UpdatePort();

    int titleWidth = 0;
    {
        // The block ends the saver's life once the title is measured, so the traits set here do
        // not stay set for what follows.
        TextStateSaver textState;
        SetTextTraits(0);
        titleWidth = gDrawContext.StringWidth(LPascalString255("Comet tails").RawString());
    }
    SDimension16 boxSize;
    cluster->GetCheckBox()->GetFrameSize(boxSize);
    ASSERT_EQ(boxSize.width, titleWidth + 24);
    ASSERT_EQ(boxSize.height, 20);

    // The frame's top edge runs 8 pixels below the view's top (port v 18).
    const int top = 18;
    const int gapStart = 10 + 9;
    // With a title 50 pixels wide the box is 74 wide and the gap runs from 19 to 93: columns 20 to
    // 92 must not be grey, while 19 and 93 must be.
    const int gapEnd = gapStart + boxSize.width;
    for (int h = 10; h <= gapStart; ++h) {
        EXPECT_EQ(PixelAt(*window, h, top), kEtchGrey) << h;
    }
    for (int h = gapStart + 1; h < gapEnd; ++h) {
        EXPECT_NE(PixelAt(*window, h, top), kEtchGrey) << h;
    }
    // The last column tested is 208; the view's own last column, 209, is left out.
    for (int h = gapEnd; h < 10 + 199; ++h) {
        EXPECT_EQ(PixelAt(*window, h, top), kEtchGrey) << h;
    }
    EXPECT_EQ(PixelAt(*window, 10, 60), kEtchGrey) << "the left edge";
    EXPECT_EQ(PixelAt(*window, 11, 60), kPixelWhite) << "its white inner line";
    EXPECT_EQ(PixelAt(*window, 60, 10 + 79), kEtchGrey) << "the bottom edge";
}

} // namespace
