/*
 * Draws a red offscreen view in a shown window and inspects the result in two ways: in the pixels
 * of the window's backing image when no offscreen image is available, and in the log of fake
 * images when one is. The fake images copy nothing back, so a window that stays unpainted shows
 * that the view drew elsewhere.
 */
#include <QImage>

#include "framework/drawing/draw_context.h"
#include "framework/panes/offscreen_view.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/offscreen_test_support.h"
#include "tests/framework/window_test_support.h"

namespace {

using namespace window_test;
using offscreen_test::ScopedFakeImages;
using platform::ToolboxRect;

// Paints its frame red.
class RedView : public LOffscreenView {
public:
    using LOffscreenView::LOffscreenView;

    void DrawSelf() override
    {
        platform::ToolboxRect frame;
        CalcLocalFrameRect(frame);
        gDrawContext.SetForeColor(TRGBColour {0xFFFF, 0, 0});
        gDrawContext.PaintRect(frame);
    }
};

class OffscreenWindow : public WindowFixture {
protected:
    // A 50 x 40 red view at (20, 30) of a shown document window whose client
    // area lies at (100, 100) of the screen.
    RedView* AddView(LWindow& window)
    {
        SPaneInfo info;
        info.width = 50;
        info.height = 40;
        info.left = 20;
        info.top = 30;
        info.superView = &window;
        auto* view = new RedView(info, SViewInfo {50, 40, 0, 0, 1, 1, 0});
        view->FinishCreate();
        window.Show();
        return view;
    }

    static bool IsRed(LWindow& window, int x, int y)
    {
        // The mask drops the alpha byte; full 16-bit red, 0xFFFF, arrives as 0xFF.
        return (platform::BackingImageOf(*window.GetHostWindow()).pixel(x, y) & 0xFFFFFF) == 0xFF0000;
    }
};

TEST_F(OffscreenWindow, WithoutAnOffscreenImageTheViewDrawsStraightIntoTheWindow)
{
    LWindow window(Info(kDocument, 2));
    AddView(window);
    window.UpdatePort();
    // The view covers x 20 to 69 and y 30 to 69, since 20 + 50 and 30 + 40 are the first positions
    // outside. The four points are its first and last pixel and their outer diagonal neighbours.
    EXPECT_TRUE(IsRed(window, 20, 30));
    EXPECT_TRUE(IsRed(window, 69, 69));
    EXPECT_FALSE(IsRed(window, 70, 70));
    EXPECT_FALSE(IsRed(window, 19, 29));
}

TEST_F(OffscreenWindow, TheImageIsSetUpAtTheViewsPlaceOnTheScreen)
{
    ScopedFakeImages images;
    LWindow window(Info(kDocument, 2));
    AddView(window);
    window.UpdatePort();
    ASSERT_EQ(images.log.screenRects.size(), 1U);
    const platform::DeviceRect content = window.GetHostWindow()->ContentRectOnScreen();
    // With the window's left edge at 0, a left given in window coordinates would equal the one on
    // the screen, and the comparison could not tell them apart.
    ASSERT_NE(content.left, 0) << "the window must sit away from the screen's corner";
    const auto left = static_cast<std::int16_t>(content.left);
    const auto top = static_cast<std::int16_t>(content.top);
    EXPECT_EQ(images.log.screenRects[0],
              (ToolboxRect {static_cast<std::int16_t>(top + 30), static_cast<std::int16_t>(left + 20),
                            static_cast<std::int16_t>(top + 70), static_cast<std::int16_t>(left + 70)}));
    EXPECT_EQ(images.log.calls.back(), "copy");
    EXPECT_FALSE(IsRed(window, 20, 30)) << "the fake image copies nothing to the window";
}

} // namespace
