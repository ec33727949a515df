/*
 * Builds a window whose toolbar holds one button for each of the 47 images of strip 200, saves a
 * grab of it as a PNG and reads the file back. Qt's own tool bar then tells where each button
 * lies, and the pixels inside that area are compared with the bar's bare background. The bars have
 * to be placed before the grab, because the button positions are looked up in the finished
 * picture.
 */
#include <QAction>
#include <QImage>
#include <QToolBar>

#include <filesystem>
#include <string>

#include "framework/windows/window_toolbar.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/window_test_support.h"

namespace {

using namespace window_test;

using WindowToolbarRender = WindowFixture;

// Every image of the program's strip on a button of its own, grabbed with
// the window: each button shows ink of its own (no blank cell), the last
// one (the zenith) included.
TEST_F(WindowToolbarRender, EveryImageOfTheStripShowsOnItsButton)
{
    alert_fixtures::OpenedResourceFile program;
    ASSERT_TRUE(program.Open(ORVANTA_BUILT_RESOURCE_FILE));
    auto* window = new LWindow(Info(kDocument, 2));
    // Top, left, bottom, right: 1300 - 100 by 160 - 100 gives the 1200 x 60 expected of the grab.
    window->DoSetBounds({100, 100, 160, 1300});
    auto* toolbar = new LWindowToolbar(*window);
    window->SetToolbar(toolbar);
    toolbar->LoadImageStrip(200);
    constexpr std::int32_t kImages = 47;
    for (std::int32_t image = 0; image < kImages; ++image) {
        toolbar->AddButton(1000 + image, image, LWindowToolbar::LoadToolTipText(static_cast<std::int16_t>(1000 + image)));
    }
    window->PlaceBars();

    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "toolbar" / "all-images.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(GrabWindowToPng(*window, path.string()));
    const QImage grab(QString::fromStdString(path.string()));
    ASSERT_EQ(grab.size(), QSize(1200, 60));

    auto* bar = platform::ClientWidgetOf(*window->GetHostWindow())->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), kImages);
    // Sampled two pixels in from the bar's right end, so the bar must reach past its last button.
    const QRgb background = grab.pixel(bar->width() - 2, bar->height() / 2);
    for (std::int32_t image = 0; image < kImages; ++image) {
        // The geometry is relative to the bar; adding the bar's position makes it match the grab.
        const QRect button = bar->widgetForAction(actions.at(image))->geometry().translated(bar->pos());
        ASSERT_LE(button.right(), grab.width()) << image;
        int inked = 0;
        for (int y = button.top(); y <= button.bottom(); ++y) {
            for (int x = button.left(); x <= button.right(); ++x) {
                inked += grab.pixel(x, y) != background ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 20) << "image " << image;
    }
}

} // namespace
