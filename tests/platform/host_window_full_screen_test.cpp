/*
 * Checks how a host window's client area follows a change of its surroundings, first full screen
 * and then the menu bar. Each test keeps the content rectangle from before the change and compares
 * it with the one after. The full-screen test also pumps Qt's event loop after each switch, before
 * it reads sizes.
 */
#include <QApplication>
#include <QMenuBar>
#include <QWidget>

#include "platform/screen_metrics.h"
#include "tests/platform/host_test_support.h"

namespace {

using host_test::HostTest;
using host_test::RecordingClient;

using HostFullScreenTest = HostTest;

platform::DeviceRect FullScreenTestScreen()
{
    const QRect screen = QApplication::primaryScreen()->geometry();
    // Right and bottom are exclusive, so they come from the width and height; QRect::right() would
    // be one less, 1023 for a screen 1024 wide at 0.
    return {screen.left(), screen.top(), screen.left() + screen.width(), screen.top() + screen.height()};
}

TEST_F(HostFullScreenTest, FullScreenCoversTheScreenAndTheCallerReturnsToTheNormalBounds)
{
    RecordingClient client;
    auto window = MakeWindow(host_test::DocumentSpec({100, 100, 400, 300}), &client);
    platform::FrameWidgetOf(*window)->show();
    QApplication::processEvents();
    const platform::DeviceRect normal = window->ContentRectOnScreen();
    ASSERT_FALSE(window->IsFullScreen());

    window->SetFullScreen(true);
    QApplication::processEvents();
    EXPECT_TRUE(window->IsFullScreen());
    const platform::DeviceRect screen = FullScreenTestScreen();
    EXPECT_EQ(window->ClientWidth(), screen.right - screen.left);
    EXPECT_EQ(window->ClientHeight(), screen.bottom - screen.top);
    ASSERT_FALSE(client.sizes.empty());
    EXPECT_EQ(client.sizes.back(), QSize(window->ClientWidth(), window->ClientHeight()));

    window->SetFullScreen(false);
    // The caller restores the bounds itself from the saved rectangle; {100, 100, 400, 300} gives
    // the 300 by 200 expected below.
    window->SetContentRect(normal);
    QApplication::processEvents();
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_EQ(window->ContentRectOnScreen(), normal);
    EXPECT_EQ(client.sizes.back(), QSize(300, 200));
}

TEST_F(HostFullScreenTest, HidingTheMenuBarGivesItsRowsToTheClientArea)
{
    platform::HostWindowSpec spec = host_test::DocumentSpec({100, 100, 400, 300});
    spec.menuBar = true;
    auto window = MakeWindow(spec);
    auto* bar = new QMenuBar;
    bar->addMenu("File");
    platform::SetMenuBarWidget(*window, bar);
    const platform::DeviceRect shown = window->ContentRectOnScreen();
    const std::int32_t barHeight = bar->sizeHint().height();
    ASSERT_GT(barHeight, 0);
    EXPECT_TRUE(window->IsMenuBarShown());

    window->SetMenuBarShown(false);
    EXPECT_FALSE(window->IsMenuBarShown());
    EXPECT_TRUE(bar->isHidden());
    // Just the top edge moves, up by the bar's height.
    EXPECT_EQ(window->ContentRectOnScreen(), (platform::DeviceRect {shown.left, shown.top - barHeight, shown.right, shown.bottom}));

    // Moving the content keeps the hidden bar out of the reckoning.
    window->SetContentRect({50, 60, 250, 160});
    EXPECT_EQ(window->ContentRectOnScreen(), (platform::DeviceRect {50, 60, 250, 160}));

    window->SetMenuBarShown(true);
    EXPECT_FALSE(bar->isHidden());
    // The bar now takes its rows from the content just set, so the bottom stays at 160.
    EXPECT_EQ(window->ContentRectOnScreen(), (platform::DeviceRect {50, 60 + barHeight, 250, 160}));
}

} // namespace
