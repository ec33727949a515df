/*
 * Draws the Mouse Info palette for Sirius and then for no object, and judges the result by
 * counting coloured pixels in fixed areas of the window's backing image. Hovering reports the
 * object and updates the window, so the image has to be taken after it. The counts are held
 * against small thresholds instead of a stored picture, so the exact shape of the letters does not
 * matter. Both states are also saved as PNG files.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <string>

#include "framework/windows/window.h"
#include "platform/qt/host_window_qt.h"
#include "tests/web/mouse_info_fixture.h"

namespace {

// The palette as drawn, saved for a person to look at.
class MouseInfoRender : public MouseInfoTest {
protected:
    // A deep copy, so this picture stays as it is when the window draws again.
    QImage Content() { return platform::BackingImageOf(*window_->GetHostWindow()).copy(); }
    void Save(const char* name)
    {
        EXPECT_TRUE(GrabWindowToPng(*window_, std::string(ORVANTA_TEST_OUTPUT_DIR) + "/web/" + name));
    }
    // Pixels of the area of that colour: text in black, blank text in grey.
    static int CountNear(const QImage& image, const platform::ToolboxRect& area, int grey, int tolerance)
    {
        int count = 0;
        for (int v = area.top; v < area.bottom; ++v) {
            for (int h = area.left; h < area.right; ++h) {
                const QColor colour = image.pixelColor(h, v);
                // Each channel must lie within the tolerance of the same grey, which keeps out
                // strong colours: grey 77 with tolerance 30 accepts 47 to 107.
                if (std::abs(colour.red() - grey) <= tolerance && std::abs(colour.green() - grey) <= tolerance &&
                    std::abs(colour.blue() - grey) <= tolerance) {
                    ++count;
                }
            }
        }
        return count;
    }
    // Gold pixels: the star icon.
    static int CountGold(const QImage& image, const platform::ToolboxRect& area)
    {
        int count = 0;
        for (int v = area.top; v < area.bottom; ++v) {
            for (int h = area.left; h < area.right; ++h) {
                const QColor colour = image.pixelColor(h, v);
                if (colour.red() > 200 && colour.green() > 140 && colour.blue() < 90) {
                    ++count;
                }
            }
        }
        return count;
    }
};

// The text areas of the three columns' two rows (values start 24 pixels
// after the text start), and the object row's icon square.
constexpr platform::ToolboxRect kDeclinationValue {8, 35, 20, 100};
// The order is top, left, bottom, right, so this area is 12 rows high and 65 pixels wide.
constexpr platform::ToolboxRect kRightAscensionValue {21, 35, 33, 100};
constexpr platform::ToolboxRect kAltitudeValue {8, 138, 20, 204};
constexpr platform::ToolboxRect kAzimuthValue {21, 138, 33, 204};
constexpr platform::ToolboxRect kConstellationValue {8, 241, 20, 333};
constexpr platform::ToolboxRect kNameValue {21, 241, 33, 333};
constexpr platform::ToolboxRect kObjectIcon {21, 219, 33, 231};
// A 16-bit channel value of 20000 brought to 8 bits: 5100000 / 65535 gives 77 in integer division.
constexpr int kBlankGrey = 20000 * 255 / 65535;

TEST_F(MouseInfoRender, SiriusUnderTheMouseAndThenNone)
{
    Start();
    plugIn_->ToggleWindow();
    TSkyObjectSelection& sirius = Sirius();
    Hover(&sirius);
    QImage image = Content();
    Save("mouse-info.png");
    for (const platform::ToolboxRect& value : {kDeclinationValue, kRightAscensionValue, kAltitudeValue, kAzimuthValue,
                                               kConstellationValue, kNameValue}) {
        EXPECT_GT(CountNear(image, value, 0, 40), 4) << "black text at " << value.left << ", " << value.top;
    }
    EXPECT_GT(CountGold(image, kObjectIcon), 6) << "the star icon";

    Hover(nullptr);
    image = Content();
    Save("mouse-info-none.png");
    for (const platform::ToolboxRect& value : {kDeclinationValue, kAltitudeValue, kConstellationValue}) {
        EXPECT_GT(CountNear(image, value, kBlankGrey, 30), 4) << "None at " << value.left << ", " << value.top;
        // Tolerance 20 accepts 0 to 20, which cannot overlap the 47 to 107 counted as grey above,
        // so the same text is not counted as both.
        EXPECT_EQ(CountNear(image, value, 0, 20), 0);
    }
    for (const platform::ToolboxRect& empty : {kRightAscensionValue, kAzimuthValue, kNameValue}) {
        // Without an object the lower row of each column stays empty, so not one pixel near the
        // grey may be found there.
        EXPECT_EQ(CountNear(image, empty, kBlankGrey, 20), 0) << "nothing at " << empty.left << ", " << empty.top;
    }
    EXPECT_EQ(CountGold(image, kObjectIcon), 0);
}

} // namespace
