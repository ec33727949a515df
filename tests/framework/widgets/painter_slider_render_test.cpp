#include <QCoreApplication>
#include <QImage>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPointingDevice>

#include "framework/panes/static_text.h"
#include "framework/widgets/slider_control.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "tests/framework/posted_mouse_events.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::WindowFixture;

class PainterSliderPixels : public WindowFixture {};

// A slider at (10, 20), 102 x 16, range 0 .. 100 at 50: the thumb's place
// is 61; the band runs from x 9 to 111 and y 25 to 33.
TEST_F(PainterSliderPixels, TheBandIsDarkUpToTheThumbLightAfterItAndFramed)
{
    LWindow window(Info(window_test::kDocument, 2));
    auto* slider = new TPainterSlider(window_test::PaneFrame(window, 10, 20, 102, 16), 1, 50, 0, 100);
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

class CountingCaption : public LCaption {
public:
    using LCaption::LCaption;
    void DrawSelf() override
    {
        ++draws;
        LCaption::DrawSelf();
    }
    int draws = 0;
};

// A caption right above a slider, as option panels place them: the slider's
// thumb square reaches 16 pixels above its frame, into the caption. A fast
// drag (released where no move was seen) leaves the caption as it was: it is
// not drawn again, least of all over itself without being erased, which
// would thicken its anti-aliased text.
TEST_F(PainterSliderPixels, ADragLeavesTheCaptionAboveTheSliderAsItWas)
{
    LWindow window(Info(window_test::kDocument, 2, LWindow::kAttrEnabled | LWindow::kAttrEraseOnUpdate));
    auto* caption = new CountingCaption(window_test::PaneFrame(window, 20, 60, 200, 16),
                                        LPascalString255("Painter slider:"), 0);
    caption->FinishCreate();
    auto* slider = new TPainterSlider(window_test::PaneFrame(window, 20, 80, 200, 20), 1, 0, 0, 100);   // the thumb at 21
    slider->FinishCreate();
    window.Show();
    window.UpdatePort();
    const QImage& image = platform::BackingImageOf(*window.GetHostWindow());
    const QImage before = image.copy(20, 60, 200, 16);
    caption->draws = 0;

    QWidget* client = platform::ClientWidgetOf(*window.GetHostWindow());
    QCoreApplication::postEvent(client, NewPostedMouseEvent(QEvent::MouseButtonRelease, QPointF(120, 90),
                                                            QPointF(220, 190), Qt::LeftButton, Qt::NoButton));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(21, 90), QPointF(121, 190), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(client, &press);
    ASSERT_EQ(slider->GetValue(), 50) << "the thumb was dragged";
    window.UpdatePort();
    EXPECT_EQ(image.copy(20, 60, 200, 16), before);
    EXPECT_EQ(caption->draws, 0) << "nothing above the slider needed drawing again";

    QCoreApplication::sendPostedEvents();
    platform::DeliverKeptInput();
    platform::ReleaseAllInput();
    delete QInputDevice::primaryKeyboard();
    delete QPointingDevice::primaryPointingDevice();
}

} // namespace
