/*
 * Draws windows for real and reads single pixels of their backing images. The stub bar and the two
 * kinds of pane give known results: a bar that can be switched off, a pane of solid colour, and a
 * pane whose second drawing cancels the first. With these the tests tell whether the size grip was
 * drawn and whether erasing and drawing during an update stay inside the area being updated.
 */
#include <QImage>

#include "framework/drawing/draw_context.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/window_test_support.h"

namespace {

using namespace window_test;

class StatusBarStub : public LWindowBar {
public:
    bool IsVisible() const override { return visible; }
    void SetVisible(bool shown) override { visible = shown; }
    std::int16_t Height() const override { return 20; }
    void SetBounds(const platform::ToolboxRect&) override {}

    // Public so that a test can change it behind the window's back, without any reaction that
    // SetVisible might set off.
    bool visible = true;
};

// A pane painted all over in one colour.
class PaintedPane : public LPane {
public:
    PaintedPane(LView& superView, std::int32_t left, TRGBColour colour)
        : LPane(PaneFrame(superView, left, 10, 40, 40)), colour_(colour)
    {
    }

    void DrawSelf() override
    {
        platform::ToolboxRect frame;
        CalcLocalFrameRect(frame);
        gDrawContext.SetForeColor(colour_);
        gDrawContext.PaintRect(frame);
    }

private:
    TRGBColour colour_;
};

// A pane that inverts its frame each time it draws: drawn twice over the
// same pixels, it undoes itself.
class InvertingPane : public LPane {
public:
    explicit InvertingPane(LView& superView) : LPane(PaneFrame(superView, 10, 10, 40, 40)) {}

    void DrawSelf() override
    {
        platform::ToolboxRect frame;
        CalcLocalFrameRect(frame);
        gDrawContext.InvertRect(frame);
    }
};

class WindowPixels : public WindowFixture {
protected:
    // The mask drops the alpha byte, so results compare directly with 0xRRGGBB values.
    static QRgb PixelAt(LWindow& window, int x, int y)
    {
        return platform::BackingImageOf(*window.GetHostWindow()).pixel(x, y) & 0xFFFFFF;
    }

    // How many pixels of the grip square differ from the window's background.
    static int MarkedGripPixels(LWindow& window)
    {
        platform::HostWindow* host = window.GetHostWindow();
        const QImage& image = platform::BackingImageOf(*host);
        const platform::DeviceColour background = host->BackgroundColour();
        const QRgb expected = qRgb(platform::RedOf(background), platform::GreenOf(background), platform::BlueOf(background));
        int marked = 0;
        // Covers the square of kSizeBoxSide pixels in the bottom right corner of the image.
        for (int y = image.height() - LWindow::kSizeBoxSide; y < image.height(); ++y) {
            for (int x = image.width() - LWindow::kSizeBoxSide; x < image.width(); ++x) {
                marked += (image.pixel(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF) ? 1 : 0;
            }
        }
        return marked;
    }
};

TEST_F(WindowPixels, NoGripWhileAVisibleStatusBarExists)
{
    LWindow withBar(Info(kDocument, 2, LWindow::kAttrEnabled | LWindow::kAttrSizeBox));
    auto* bar = new StatusBarStub;
    withBar.SetStatusBar(bar);
    withBar.Show();
    withBar.UpdatePort();
    EXPECT_EQ(MarkedGripPixels(withBar), 0);

    // The bar is still attached but no longer visible, so the grip may be drawn. Visibility is
    // what decides, not the mere presence of a bar.
    bar->visible = false;
    withBar.DrawSizeBox();
    EXPECT_GT(MarkedGripPixels(withBar), 0);

    LWindow without(Info(kDocument, 2, LWindow::kAttrEnabled | LWindow::kAttrSizeBox));
    without.Show();
    without.UpdatePort();
    EXPECT_GT(MarkedGripPixels(without), 0);
}

TEST_F(WindowPixels, EraseOnUpdateErasesOnlyTheAreaBeingUpdated)
{
    LWindow window(Info(kDocument, 2, LWindow::kAttrEnabled | LWindow::kAttrEraseOnUpdate));
    new PaintedPane(window, 10, TRGBColour {0xFFFF, 0, 0});
    auto* refreshed = new PaintedPane(window, 100, TRGBColour {0, 0, 0xFFFF});
    window.Show();
    window.UpdatePort();
    ASSERT_EQ(PixelAt(window, 30, 30), 0xFF0000U);
    ASSERT_EQ(PixelAt(window, 120, 30), 0x0000FFU);

    // Marks just the blue pane for update. If the erase covered the whole window, the red pane,
    // which is not redrawn, would lose its colour at (30, 30).
    refreshed->Refresh();
    window.UpdatePort();
    EXPECT_EQ(PixelAt(window, 30, 30), 0xFF0000U);
    EXPECT_EQ(PixelAt(window, 120, 30), 0x0000FFU);
}

// A pane that only overlaps the area being updated draws its whole frame,
// but only the pixels of that area change.
TEST_F(WindowPixels, DrawingDuringAnUpdateReachesOnlyTheAreaBeingUpdated)
{
    LWindow window(Info(kDocument, 2, LWindow::kAttrEnabled | LWindow::kAttrEraseOnUpdate));
    new InvertingPane(window);
    window.Show();
    window.UpdatePort();
    // One inversion of the white background gives black.
    ASSERT_EQ(PixelAt(window, 20, 20), 0x000000U);
    ASSERT_EQ(PixelAt(window, 40, 40), 0x000000U);

    // The rectangle reads top, left, bottom, right, so it covers x from 10 to 30. The pixel at
    // (20, 20) is erased to white and inverted to black again. The one at (40, 40) lies outside
    // and is not erased, so an unclipped inversion would turn it white.
    window.InvalPortRect({10, 10, 50, 30}, false);
    window.UpdatePort();
    EXPECT_EQ(PixelAt(window, 20, 20), 0x000000U);
    EXPECT_EQ(PixelAt(window, 40, 40), 0x000000U);

    // Outside the paint cycle drawing reaches the whole frame again.
    window.FocusDraw();
    gDrawContext.InvertRect({10, 10, 50, 50});
    EXPECT_EQ(PixelAt(window, 20, 20), 0xFFFFFFU);
    EXPECT_EQ(PixelAt(window, 40, 40), 0xFFFFFFU);
}

} // namespace
