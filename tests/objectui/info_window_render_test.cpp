#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>

#include "platform/qt/host_window_qt.h"
#include "tests/objectui/info_window_fixture.h"

namespace {

class InfoWindowRenderTest : public InfoWindowFixture {};


TEST_F(InfoWindowRenderTest, TheWindowIsGreyWithTheObjectsNameBesideTheCentreButton)
{
    InfoTestSelection vega(1, SourceGaze(), "Vega");
    vega.withViewport = true;
    TInfoWindow* window = Open(vega);
    ASSERT_NE(window, nullptr);
    window->Refresh();
    window->UpdatePort();
    const QImage image = platform::BackingImageOf(*window->GetHostWindow()).copy();
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "objectui" / "info-window.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;

    const QRgb background = image.pixel(5, 5);
    EXPECT_EQ(image.pixel(image.width() - 3, image.height() - 3), background) << "one grey all over";
    int dark = 0;
    for (int v = 10; v < 36; ++v) {
        for (int h = 42; h < 100; ++h) {
            dark += qGray(image.pixel(h, v)) < 0x60 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20) << "the name is drawn in the heading's text traits";
    int sky = 0;
    for (int v = 30; v < 160; v += 4) {
        for (int h = 250; h < 400; h += 4) {
            sky += image.pixel(h, v) == background ? 0 : 1;
        }
    }
    EXPECT_GT(sky, 100) << "the viewport draws its sky";
}

} // namespace
