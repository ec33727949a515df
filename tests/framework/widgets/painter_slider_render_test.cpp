#include <QImage>

#include "framework/widgets/slider_control.h"
#include "platform/host_window_qt.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::WindowFixture;

class PainterSliderPixels : public WindowFixture {};

// A slider at (10, 20), 102 x 16, range 0 .. 100 at 50: the thumb's place
// is 61; the band runs from x 9 to 111 and y 25 to 33.
TEST_F(PainterSliderPixels, TheBandIsDarkUpToTheThumbLightAfterItAndFramed)
{
    LWindow window(Info(window_test::kDocument, 2));
    SPaneInfo info;
    info.width = 102;
    info.height = 16;
    info.left = 10;
    info.top = 20;
    info.superView = &window;
    auto* slider = new TPainterSlider(info, 1, 50, 0, 100);
    slider->FinishCreate();
    window.Show();
    window.UpdatePort();

    platform::HostWindow* host = window.GetHostWindow();
    const platform::DeviceColour background = host->BackgroundColour();
    const QRgb backgroundPixel =
            qRgb(platform::RedOf(background), platform::GreenOf(background), platform::BlueOf(background)) & 0xFFFFFF;
    const QImage& image = platform::BackingImageOf(*host);
    const auto pixel = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(pixel(10, 29), 0x777777U) << "dark from the band's inner left";
    EXPECT_EQ(pixel(60, 29), 0x777777U) << "up to the thumb";
    // 0xDDDD rounds to the device byte 0xDE.
    EXPECT_EQ(pixel(61, 29), 0xDEDEDEU) << "light from the thumb";
    EXPECT_EQ(pixel(110, 29), 0xDEDEDEU);
    EXPECT_EQ(pixel(9, 25), 0U) << "framed";
    EXPECT_EQ(pixel(111, 33), 0U);
    EXPECT_EQ(pixel(30, 24), backgroundPixel) << "nothing above the band";
    EXPECT_EQ(pixel(30, 34), backgroundPixel) << "nothing below it";
    EXPECT_EQ(pixel(112, 29), backgroundPixel) << "the column right of the band is erased";
}

} // namespace
