/*
 * Draws the same caption right and left justified in one window and compares the pixels that
 * result. Traits builds the text traits that the captions refer to by number, and InkColumns reads
 * the window's backing image to find how far the ink reaches. The left caption serves as the
 * measure for the right one, so the test needs no knowledge of the font's widths.
 */
#include <QImage>

#include "framework/panes/static_text.h"
#include "platform/qt/host_window_qt.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::Bytes;
using window_test::Put16;
using window_test::WindowFixture;

constexpr std::int16_t kRightTraits = 500;
constexpr std::int16_t kLeftTraits = 501;

// Text traits in the system font, 12 pixels, black.
Bytes Traits(std::int16_t justification)
{
    Bytes bytes;
    // The cast gives the list a single element type; mixing int16_t with int would not compile in
    // this loop.
    for (const std::int32_t field : {12, 0, static_cast<int>(justification), 1, 0, 0, 0, 0}) {
        Put16(bytes, field);   // size, style, justification, mode, colour, font number
    }
    bytes.push_back(0);
    return bytes;
}

SPaneInfo Frame(LView* superView, std::int32_t top)
{
    SPaneInfo info;
    info.width = 200;
    info.height = 20;
    info.left = 10;
    info.top = top;
    info.superView = superView;
    return info;
}

// The columns (first and last) of pixels in rows top ... top + 19 that
// differ from the window's background; -1 when none does.
std::pair<int, int> InkColumns(LWindow& window, int top)
{
    // Rows top to top + 19 must lie within the image. The full width is scanned, so ink that
    // spills out of a frame is found too.
    platform::HostWindow* host = window.GetHostWindow();
    const QImage& image = platform::BackingImageOf(*host);
    const platform::DeviceColour background = host->BackgroundColour();
    const QRgb expected = qRgb(platform::RedOf(background), platform::GreenOf(background), platform::BlueOf(background));
    int first = -1;
    int last = -1;
    for (int y = top; y < top + 20; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, leaving only colour to compare.
            if ((image.pixel(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF)) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

class CaptionPixels : public WindowFixture {};

TEST_F(CaptionPixels, ARightJustifiedCaptionEndsAtTheRightOfItsFrame)
{
    // The resources must exist before the captions that name them. -1 justifies right and 0 left.
    AddResource(platform::MakeFourCC("Txtr"), kRightTraits, Traits(-1));
    AddResource(platform::MakeFourCC("Txtr"), kLeftTraits, Traits(0));
    LWindow window(Info(window_test::kDocument, 2));
    new LCaption(Frame(&window, 10), LPascalString255("Magnitude"), kRightTraits);
    new LCaption(Frame(&window, 40), LPascalString255("Magnitude"), kLeftTraits);
    window.Show();
    // The pixels are read only after the window has been shown and updated.
    window.UpdatePort();

    const auto [rightFirst, rightLast] = InkColumns(window, 10);
    const auto [leftFirst, leftLast] = InkColumns(window, 40);
    // Without this stop, a blank caption's -1 would pass the two upper bounds below.
    ASSERT_GE(leftFirst, 0) << "the caption drew nothing";
    EXPECT_LT(leftFirst, 14);
    EXPECT_LT(leftLast, 150);
    // The frame covers columns 10 to 209, so the last ink must fall in 204 to 209.
    EXPECT_LE(rightLast, 209) << "inside the frame";
    EXPECT_GT(rightLast, 203) << "against its right edge";
    EXPECT_EQ(rightLast - rightFirst, leftLast - leftFirst) << "the same text, moved";
}

} // namespace
