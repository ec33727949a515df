/*
 * Builds a window of known colours, saves it as PNG once whole and once as client area only, and
 * reads pixels back from the files. The client image starts at the content's top left corner. In
 * the whole image the menu bar sits above the content, so the same points lie barHeight lower.
 */
#include <QColor>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

#include <filesystem>
#include <string>

#include "platform/window_grab.h"
#include "tests/platform/host_test_support.h"

namespace {

using host_test::HostTest;

using WindowGrabTest = HostTest;

// A 160 x 100 window painted blue in its backing image, with a red native
// child at (20, 30) of 50 x 25 and a menu bar: the grab holds both.
TEST_F(WindowGrabTest, TheGrabHoldsTheBackingImageAndTheNativeChildren)
{
    // The bounds are left, top, right, bottom: 260 - 100 by 200 - 100 gives the 160 by 100
    // content.
    platform::HostWindowSpec spec = host_test::DocumentSpec({100, 100, 260, 200});
    spec.menuBar = true;
    auto window = MakeWindow(spec);
    auto* bar = new QMenuBar;
    bar->addMenu("File");
    platform::SetMenuBarWidget(*window, bar);
    // Measured after the menu is added, because the size hint depends on the bar's entries.
    const int barHeight = bar->sizeHint().height();
    platform::BackingImageOf(*window).fill(QColor(0, 0, 255));
    auto* child = new QWidget(platform::ClientWidgetOf(*window));
    child->setGeometry(20, 30, 50, 25);
    // Without this a plain child QWidget does not paint its palette's Window colour, and no red
    // would show.
    child->setAutoFillBackground(true);
    QPalette palette = child->palette();
    palette.setColor(QPalette::Window, QColor(255, 0, 0));
    child->setPalette(palette);
    child->show();

    const std::filesystem::path folder = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "window-grab";
    std::filesystem::create_directories(folder);
    const std::string whole = (folder / "whole-window.png").string();
    const std::string client = (folder / "client-area.png").string();
    ASSERT_TRUE(platform::GrabWindowToPng(*window, whole));
    ASSERT_TRUE(platform::GrabWindowToPng(*window, client, platform::GrabArea::ClientArea));

    const QImage clientImage(QString::fromStdString(client));
    ASSERT_EQ(clientImage.size(), QSize(160, 100));
    EXPECT_EQ(clientImage.pixelColor(5, 5), QColor(0, 0, 255));
    // The middle of the child: 20 + 50 / 2 = 45 and 30 + 25 / 2 = 42, rounded down.
    EXPECT_EQ(clientImage.pixelColor(45, 42), QColor(255, 0, 0));
    EXPECT_EQ(clientImage.pixelColor(150, 90), QColor(0, 0, 255));

    const QImage wholeImage(QString::fromStdString(whole));
    ASSERT_EQ(wholeImage.size(), QSize(160, 100 + barHeight));
    EXPECT_EQ(wholeImage.pixelColor(45, 42 + barHeight), QColor(255, 0, 0));
    EXPECT_EQ(wholeImage.pixelColor(5, barHeight + 5), QColor(0, 0, 255));
    EXPECT_NE(wholeImage.pixelColor(5, barHeight / 2), QColor(0, 0, 255));

    // A missing folder is not created for the caller; the grab reports failure instead.
    EXPECT_FALSE(platform::GrabWindowToPng(*window, (folder / "no-such-folder" / "x.png").string()));
}

} // namespace
