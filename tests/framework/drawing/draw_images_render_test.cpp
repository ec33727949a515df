/*
 * Draws icons, bitmaps and pictures from resources onto a 40 by 40 image and checks which pixels
 * changed. The fixture encodes small Qt images as PNG and registers them, with some damaged ones,
 * under fixed ids that the tests then draw. Icons and pictures are stretched to the target
 * rectangle, while bitmaps keep their size and are cut off. ChangedBounds gives the last changed
 * column and row as right and bottom, and needs a canvas of one known colour before the drawing.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <vector>

#include "framework/drawing/draw_context.h"
#include "platform/bitmap.h"
#include "platform/pictures.h"
#include "tests/framework/draw_test_support.h"
#include "tests/support/device_colours.h"

namespace {

using draw_test::kWhite;
using draw_test::Resource;
using platform::DeviceRect;

std::vector<std::uint8_t> Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// 4 x 4: the left half opaque red, the right half transparent.
QImage HalfRed()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            image.setPixelColor(x, y, QColor(255, 0, 0));
        }
    }
    return image;
}

QImage Solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Builds a picture resource: two zero bytes, four big-endian 16-bit edges, then the image data. An
// edge of 4 becomes 0x00, 0x04, and the image starts at byte 10.
std::vector<std::uint8_t> PictureBytes(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
                                       const std::vector<std::uint8_t>& png)
{
    std::vector<std::uint8_t> bytes {0, 0};
    for (std::int16_t value : {top, left, bottom, right}) {
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    bytes.insert(bytes.end(), png.begin(), png.end());
    return bytes;
}

class DrawImagesRenderTest : public draw_test::DrawingTest {
protected:
    DrawImagesRenderTest()
        : DrawingTest(40, 40)
        , resources_({
              Resource(platform::kColourIconResourceType, 500, Png(HalfRed())),
              Resource(platform::kColourIconResourceType, 501, {'n', 'o', 't', ' ', 'p', 'n', 'g'}),
              Resource(platform::kColourIconResourceType, 502, Truncated(Png(HalfRed()))),
              Resource(platform::kBitmapResourceType, 600, Png(Solid(6, 4, QColor(0, 0, 255)))),
              Resource(platform::kBitmapResourceType, 601, Truncated(Png(Solid(6, 4, QColor(0, 0, 255))))),
              Resource(platform::kPictureResourceType, 700, PictureBytes(0, 0, 4, 4, Png(Solid(4, 4, QColor(0, 255, 0))))),
              Resource(platform::kPictureResourceType, 701, {0, 0, 0, 0, 0}),
              Resource(platform::kPictureResourceType, 702, PictureBytes(0, 0, 4, 4, {1, 2, 3})),
          })
    {
    }

    // Static, so the constructor can call it while resources_ is still being built. Half a PNG
    // keeps its signature but lacks its end.
    static std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes)
    {
        bytes.resize(bytes.size() / 2);
        return bytes;
    }

    draw_test::ScopedResourceFile resources_;
};

TEST_F(DrawImagesRenderTest, IconsScaleIntoTheRectangleBlendingByAlpha)
{
    Image().Fill(kDeviceGreen);
    platform::SetPortOrigin(5, 5);
    gDrawContext.DrawIcon(500, {15, 15, 23, 23});   // device (10, 10) to (18, 18)
    // Smooth scaling may blend the two columns at the edge of the red half.
    const DeviceRect changed = ChangedBounds(kDeviceGreen);
    // The 4 pixel image doubles to 8, so red covers columns 10 to 13 and rows 10 to 17.
    EXPECT_EQ(10, changed.left);
    EXPECT_EQ(10, changed.top);
    EXPECT_EQ(17, changed.bottom);
    EXPECT_LE(changed.right, 14);
    EXPECT_EQ(kDeviceRed, Image().PixelAt(10, 10));
    EXPECT_EQ(kDeviceRed, Image().PixelAt(12, 17));
    // This pixel lies in the transparent half, where the green fill must show through.
    EXPECT_EQ(kDeviceGreen, Image().PixelAt(15, 12));
}

TEST_F(DrawImagesRenderTest, BitmapsKeepTheirSizeAndAreCutToTheRectangle)
{
    gDrawContext.DrawBitmapResource(600, {2, 3, 30, 30});
    // Six by four pixels from left 3, top 2 end at column 8, row 5, well inside the rectangle.
    EXPECT_EQ((DeviceRect {3, 2, 8, 5}), ChangedBounds(kWhite));
    EXPECT_EQ(kDeviceBlue, Image().PixelAt(8, 5));

    Image().Fill(kWhite);
    gDrawContext.DrawBitmapResource(600, {20, 20, 22, 23});
    // The rectangle is 3 wide and 2 high, so only columns 20 to 22 of rows 20 and 21 are painted.
    EXPECT_EQ((DeviceRect {20, 20, 22, 21}), ChangedBounds(kWhite));
}

TEST_F(DrawImagesRenderTest, PicturesScaleIntoTheRectangle)
{
    platform::PictureHandle picture = platform::LoadPicture(700);
    ASSERT_NE(nullptr, picture);
    platform::DrawPicture(picture, {5, 5, 25, 15});
    // The square picture fills 10 columns and 20 rows: its proportions are not kept.
    EXPECT_EQ((DeviceRect {5, 5, 14, 24}), ChangedBounds(kWhite));
    platform::DisposePicture(picture);
}

TEST_F(DrawImagesRenderTest, MissingTruncatedAndUndecodableImagesDrawNothing)
{
    // The fixture adds no 499, 599 or 699; 501 is not a PNG, and 502 and 601 break off halfway.
    for (std::int16_t id : {499, 501, 502}) {
        gDrawContext.DrawIcon(id, {0, 0, 30, 30});
    }
    for (std::int16_t id : {599, 601}) {
        gDrawContext.DrawBitmapResource(id, {0, 0, 30, 30});
    }
    // 701 is shorter than the ten-byte header, and 702 has a header but no decodable image. What
    // LoadPicture returns is passed on unchecked, so drawing and disposing must accept a failed
    // load.
    for (std::int16_t id : {699, 701, 702}) {
        platform::PictureHandle picture = platform::LoadPicture(id);
        platform::DrawPicture(picture, {0, 0, 30, 30});
        platform::DisposePicture(picture);
    }
    EXPECT_EQ((DeviceRect {-1, -1, -1, -1}), ChangedBounds(kWhite));
}

} // namespace
