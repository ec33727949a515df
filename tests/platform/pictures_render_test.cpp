/*
 * Writes a resource file of good, short, cut and non-PNG entries, loads pictures, colour icons and
 * bitmaps from it, and checks the pixels they leave in an offscreen world of 30 x 30. The fixture
 * makes that world's port the current one, so calls that name no target draw into the pixels
 * Device() reads back. The decoding tests at the end need neither file nor world: they hand
 * encoded bytes straight to DecodeImageData and check which ones come back as a null bitmap.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/graphics_world.h"
#include "platform/pictures.h"
#include "drawing_test_support.h"
#include "resource_test_support.h"

namespace {

using namespace drawing_test;
using resource_test::Bytes;
using resource_test::Entry;

// PNG bytes of a width x height image: opaque red, or with alpha a
// half-transparent blue.
Bytes PngOf(int width, int height, bool halfTransparent)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(halfTransparent ? QColor(0, 0, 255, 128) : QColor(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(bytes.begin(), bytes.end());
}

// Ten bytes of head go before the PNG: two zero bytes, then top, left, bottom and right as
// big-endian 16-bit numbers. The frame is thus 20 wide and 10 high whatever size the image has.
Bytes PictureOf(const Bytes& png)
{
    Bytes bytes = {0, 0, 0, 1, 0, 2, 0, 11, 0, 22};   // frame (1, 2, 11, 22)
    // Reserving first also spares GCC 12's optimiser a false out-of-bounds
    // warning about the copy.
    bytes.reserve(bytes.size() + png.size());
    bytes.insert(bytes.end(), png.begin(), png.end());
    return bytes;
}

class PicturesTest : public resource_test::ResourceFileTest {
protected:
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        const Bytes red = PngOf(4, 4, false);
        Bytes truncated = PictureOf(red);
        // Half of the bytes is still more than the ten-byte head, so the frame survives and only
        // the PNG is cut off.
        truncated.resize(truncated.size() / 2);
        // Entry 129 has four bytes, too few for a head, so it does not load at all. Entries 130
        // and 131 have a whole head and load, but as pictures without an image.
        WriteResources("Pictures.qtr", {
            Entry(platform::kPictureResourceType, 128, PictureOf(red)),
            Entry(platform::kPictureResourceType, 129, {0, 0, 0, 1}),
            Entry(platform::kPictureResourceType, 130, truncated),
            Entry(platform::kPictureResourceType, 131, PictureOf(resource_test::BytesOf("not a png at all"))),
            Entry(platform::kColourIconResourceType, 200, PngOf(2, 2, true)),
            Entry(platform::kColourIconResourceType, 201, resource_test::BytesOf("\x89PNG broken")),
            Entry(platform::kBitmapResourceType, 300, PngOf(6, 3, false)),
        });
        ASSERT_GT(Open("Pictures.qtr", 1), 0);
        world_ = platform::NewGraphicsWorld({0, 0, 30, 30});
        ASSERT_NE(world_, nullptr);
        // Taken before the switch, so that TearDown can put back the port that was current before
        // the test.
        previous_ = platform::CurrentPort();
        platform::SetCurrentPort(platform::WorldPort(world_));
    }

    void TearDown() override
    {
        // The old port comes back before the world goes; the other way round, the current port
        // would for a moment belong to a disposed world.
        platform::SetCurrentPort(previous_);
        platform::DisposeGraphicsWorld(world_);
        ResourceFileTest::TearDown();
    }

    platform::ImageDevice& Device() { return *platform::WorldDevice(world_); }

    // Both pointers start as null because TearDown runs even when a fatal assertion ends SetUp
    // early.
    platform::GraphicsWorld* world_ = nullptr;
    platform::Port* previous_ = nullptr;
};

TEST_F(PicturesTest, PicturesScaleIntoTheirRectangle)
{
    platform::PictureHandle picture = platform::LoadPicture(128);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(platform::PictureFrame(picture), (platform::ToolboxRect {1, 2, 11, 22}));
    // The rectangle is top, left, bottom, right, so the 4 x 4 image is stretched to 10 wide and 20
    // high. DeviceRect is left, top, right, bottom, which is why the same area reads {5, 5, 15,
    // 25} below.
    platform::DrawPicture(picture, {5, 5, 25, 15});
    EXPECT_EQ(ChangedBounds(Device()), (platform::DeviceRect {5, 5, 15, 25}));
    EXPECT_EQ(Device().PixelAt(10, 20), kRed);
    platform::DisposePicture(picture);
}

// A scaled copy is whole whatever port is current: a window's port whose
// origin and clip cover only part of the new image's pixels cuts nothing.
TEST_F(PicturesTest, AScaledCopyIsWholeUnderAMovedAndClippedPort)
{
    platform::PictureHandle picture = platform::LoadPicture(128);
    ASSERT_NE(picture, nullptr);
    // Under this origin the clip lies at device (12, 8) to (22, 18). If it applied to the 20 x 16
    // copy, only columns 12 to 19 and rows 8 to 15 would be painted, and pixel (0, 0) would show
    // the gap.
    platform::SetPortOrigin(-12, -8);
    platform::ClipToRect({0, 0, 10, 10});
    platform::PictureHandle scaled = platform::ScaledPicture(picture, 20, 16);
    ASSERT_NE(scaled, nullptr);
    // Scaling may use a port of its own, but must leave the caller's current.
    EXPECT_EQ(platform::CurrentPort(), platform::WorldPort(world_));
    // The port shows the whole world again before the copy is drawn, so a gap found below can only
    // come from the copy.
    platform::SetPortOrigin(0, 0);
    platform::ClipToRect({0, 0, 30, 30});
    platform::DrawPicture(scaled, {0, 0, 16, 20});
    EXPECT_EQ(Device().PixelAt(0, 0), kRed);
    // The last column and row of the 20 x 16 copy, the corner opposite the first check.
    EXPECT_EQ(Device().PixelAt(19, 15), kRed);
    platform::DisposePicture(scaled);
    platform::DisposePicture(picture);
}

TEST_F(PicturesTest, MissingShortAndBadDataDrawNothing)
{
    EXPECT_EQ(platform::LoadPicture(999), nullptr) << "missing";
    EXPECT_EQ(platform::LoadPicture(129), nullptr) << "shorter than its head";
    // Such a picture is a real handle that must be disposed of, so callers ask PictureHasImage
    // rather than rely on a null test.
    for (std::int16_t id : {130, 131}) {
        platform::PictureHandle picture = platform::LoadPicture(id);
        ASSERT_NE(picture, nullptr) << id;
        EXPECT_FALSE(platform::PictureHasImage(picture)) << id;
        platform::DrawPicture(picture, {0, 0, 30, 30});
        platform::DisposePicture(picture);
    }
    platform::DrawPicture(nullptr, {0, 0, 30, 30});
    EXPECT_EQ(platform::LoadColourIcon(201), nullptr);
    EXPECT_EQ(platform::LoadColourIcon(999), nullptr);
    platform::DrawColourIcon(nullptr, {0, 0, 30, 30});
    EXPECT_TRUE(platform::LoadResourceBitmap(platform::kBitmapResourceType, 999).IsNull());
    // This one check covers each draw above: an empty rectangle means that none of them left a
    // mark.
    EXPECT_EQ(ChangedBounds(Device()), (platform::DeviceRect {}));
}

TEST_F(PicturesTest, IconsBlendByAlphaAndBitmapsCopyUnscaled)
{
    platform::ColourIconHandle icon = platform::LoadColourIcon(200);
    ASSERT_NE(icon, nullptr);
    platform::SetPortOrigin(10, 10);
    platform::DrawColourIcon(icon, {10, 10, 26, 26});   // device (0, 0)-(16, 16)
    EXPECT_EQ(ChangedBounds(Device()), (platform::DeviceRect {0, 0, 16, 16}));
    const platform::DeviceColour blended = Device().PixelAt(8, 8);
    // Blue at alpha 128 over white keeps 255 - 128 = 127 of the red, give or take rounding. Blue
    // is 255 in both colours, so it must stay exact.
    EXPECT_NEAR(platform::RedOf(blended), 127, 2);
    EXPECT_EQ(platform::BlueOf(blended), 255);
    platform::DisposeColourIcon(icon);

    // Wipes the icon away, so that the next ChangedBounds measures the bitmap alone.
    Device().Fill(kWhite);
    const platform::Bitmap bitmap = platform::LoadResourceBitmap(platform::kBitmapResourceType, 300);
    ASSERT_FALSE(bitmap.IsNull());
    // Placed at x 3, y 4 without scaling, the 6 x 3 bitmap ends at x 9 and y 7.
    Device().CopyImage(bitmap, 3, 4);
    EXPECT_EQ(ChangedBounds(Device()), (platform::DeviceRect {3, 4, 9, 7}));
    // Twice the size, 12 x 6, so (21, 15) is the last pixel inside.
    Device().DrawImageScaled(bitmap, {10, 10, 22, 16});
    EXPECT_EQ(Device().PixelAt(21, 15), kRed);
}

// The checksum PNG puts after each chunk, worked out bit by bit, lowest bit first. The test needs
// it because a changed header with a stale checksum could be refused as damaged, which would prove
// nothing about the size limit.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
}

TEST(ImageDecodingTest, RefusesImagesPastTheAllocationLimit)
{
    // A PNG header claiming 60000 x 60000 pixels: far past the limit.
    QImage small(1, 1, QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    // 60000 is 0xEA60, written here as a big-endian 32-bit number.
    const unsigned char huge[] = {0, 0, 0xEA, 0x60};
    // The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte type, so it
    // starts at byte 16, with the height right after it at 20.
    std::copy(huge, huge + 4, bytes.begin() + 16);
    std::copy(huge, huge + 4, bytes.begin() + 20);
    const std::uint32_t crc = Crc32(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 12, 17);   // IHDR type and data
    // The checksum sits at 12 + 17 = 29, highest byte first: the shifts run 24, 16, 8, 0.
    for (int i = 0; i < 4; ++i) {
        bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
    const platform::Bitmap bitmap = platform::DecodeImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()));
    EXPECT_TRUE(bitmap.IsNull());
    EXPECT_TRUE(platform::DecodeImageData(nullptr, 0).IsNull());
}

TEST(ImageDecodingTest, DecodesPngAndNoOtherImageFormat)
{
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::red);
    for (const char* format : {"PNG", "BMP", "GIF", "JPEG", "XPM", "ICO", "PPM"}) {
        SCOPED_TRACE(format);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!small.save(&buffer, format)) {
            continue;   // no writer for it here; nothing to refuse
        }
        const platform::Bitmap bitmap = platform::DecodeImageData(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                                  static_cast<std::size_t>(bytes.size()));
        // One comparison holds both halves of the rule: PNG must decode, and any other format that
        // could be written must give a null bitmap.
        EXPECT_EQ(bitmap.IsNull(), std::string(format) != "PNG");
    }
}

} // namespace
