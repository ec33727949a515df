/*
 * Counts pixels to tell whether a window has painted its grip in the bottom-right corner of its
 * backing image. The helper compares that square with the host window's background colour, and the
 * test calls it with a visible status bar, with the same bar made invisible, and with no bar. It
 * needs the Qt host, since it reads the QImage behind the window.
 */
#include <QImage>

#include "platform/host_window_qt.h"
#include "window_test_support.h"

namespace {

using namespace window_test;

class StatusBarStub : public LWindowBar {
public:
    bool IsVisible() const override { return visible; }
    void SetVisible(bool shown) override { visible = shown; }
    std::int16_t Height() const override { return 20; }
    void SetBounds(const platform::ToolboxRect&) override {}

    bool visible = true;
};

class WindowPixels : public WindowFixture {
protected:
    // How many pixels of the grip square differ from the window's background.
    static int MarkedGripPixels(LWindow& window)
    {
        platform::HostWindow* host = window.GetHostWindow();
        const QImage& image = platform::BackingImageOf(*host);
        const platform::DeviceColour background = host->BackgroundColour();
        const QRgb expected = qRgb(platform::RedOf(background), platform::GreenOf(background), platform::BlueOf(background));
        int marked = 0;
        for (int y = image.height() - LWindow::kSizeBoxSide; y < image.height(); ++y) {
            for (int x = image.width() - LWindow::kSizeBoxSide; x < image.width(); ++x) {
                // The mask drops the alpha byte, so a pixel counts as marked only when red, green
                // or blue differs.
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

    // Setting the flag repaints nothing, so the grip is drawn by hand before the next count.
    bar->visible = false;
    withBar.DrawSizeBox();
    EXPECT_GT(MarkedGripPixels(withBar), 0);

    LWindow without(Info(kDocument, 2, LWindow::kAttrEnabled | LWindow::kAttrSizeBox));
    without.Show();
    without.UpdatePort();
    EXPECT_GT(MarkedGripPixels(without), 0);
}

} // namespace
