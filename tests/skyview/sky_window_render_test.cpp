#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <set>

#include "framework/windows/window_toolbar.h"
#include "platform/window_grab.h"
#include "skyview/sky_window.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

using SkyWindowRenderTest = SkyViewFixture;

// A sky window 800 x 500: the toolbar's buttons across the top, the sky
// below it in the place the window drew it.
TEST_F(SkyWindowRenderTest, ToolbarAboveTheSky)
{
    auto* window = new TSkyWindow(MakeSkyWindowInfo(), *state_, nullptr);
    window->Show();
    window->DoSetBounds({100, 100, 600, 900});
    window->UpdatePort();
    platform::HostWindow& host = *window->GetHostWindow();

    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skywindow" / "toolbar.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(platform::GrabWindowToPng(host, path.string(), platform::GrabArea::ClientArea)) << path;
    const QImage grab = QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
    const QImage backing = platform::BackingImageOf(host).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grab.size(), QSize(800, 500));

    // The buttons' images give the toolbar's band many colours.
    const int toolbarHeight = window->GetToolbar()->Height();
    ASSERT_GT(toolbarHeight, 16);
    std::set<QRgb> toolbarColours;
    for (int y = 0; y < toolbarHeight; ++y) {
        for (int x = 0; x < 600; ++x) {
            toolbarColours.insert(grab.pixel(x, y));
        }
    }
    EXPECT_GT(toolbarColours.size(), 8u);

    // Below it the grab shows the window's own drawing of the sky.
    int same = 0;
    int total = 0;
    for (int y = toolbarHeight + 20; y < 400; y += 7) {
        for (int x = 20; x < 760; x += 7) {
            same += grab.pixel(x, y) == backing.pixel(x, y) ? 1 : 0;
            ++total;
        }
    }
    EXPECT_GT(same, total * 9 / 10);
}

} // namespace
