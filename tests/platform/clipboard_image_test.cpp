/*
 * Checks what the program takes from the clipboard and puts on it, and how an image becomes a
 * picture resource. Helpers build images whose pixels depend on their position, encode them, and
 * forge a PNG that has a size but no pixels. The tests put these on the clipboard and compare
 * result, size and pixels, and use a running decode count to show when the pixel data was really
 * decoded. The clipboard and its missing flag are shared by the whole program, so the fixture
 * restores the flag after each test.
 */
#include "platform/clipboard_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pictures.h"
#include "platform/qt/bitmap_qt.h"
#include "platform/qt/fonts_qt.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of that size, its pixels telling their place apart.
QImage ClipboardTestImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red follows x, green y and blue their sum, each modulo 256, so pixel (17, 23) is
            // (17, 23, 40). A picture that is shifted or has its axes swapped gives other values.
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        }
    }
    return image;
}

// The pixel as the image's bitmap answers it, alpha left out.
platform::DeviceColour PixelOf(const QImage& image, int x, int y)
{
    // Goes through the same bitmap conversion as the program's pictures, so both sides of a
    // comparison have the same channel order. The mask drops the top byte.
    return platform::BitmapFromQtImage(image).PixelAt(x, y) & 0xFFFFFFu;
}

Bytes Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A non-fatal check, because the fatal ones can only be used in functions returning void.
    EXPECT_TRUE(image.save(&buffer, format));
    return Bytes(bytes.begin(), bytes.end());
}

// The CRC-32 that PNG requires, computed bit by bit over the bytes from the given index to the
// end.
std::uint32_t ClipboardTestCrc(const Bytes& bytes, std::size_t from)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t index = from; index < bytes.size(); ++index) {
        crc ^= bytes[index];
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void AppendBigEndian(Bytes& bytes, std::uint32_t value)
{
    // Highest byte first, as PNG stores its numbers: 20000 is 0x4E20 and becomes 00 00 4E 20.
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void AppendPngChunk(Bytes& png, const char* type, const Bytes& data)
{
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length. The length counts the data alone.
    const std::size_t chunk = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    AppendBigEndian(png, ClipboardTestCrc(png, chunk));
}

// A PNG of a few dozen bytes claiming the size: its pixel data is empty, so
// only a reader that decodes would find out.
Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    // The fixed signature every PNG starts with.
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    AppendPngChunk(png, "IHDR", header);
    AppendPngChunk(png, "IDAT", {});
    AppendPngChunk(png, "IEND", {});
    return png;
}

// Needs the Qt application before any clipboard call. TearDown also runs after a fatal failure, so
// a test that stops while the clipboard is marked missing does not spoil the next one.
class ClipboardImageTest : public ::testing::Test {
protected:
    void SetUp() override { platform::EnsureGuiApplication(); }
    void TearDown() override { platform::SetClipboardMissingForTesting(false); }

    static void Offer(const Bytes& data, const char* type)
    {
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(platform::PutImageDataOnClipboard(data.data(), data.size(), type));
    }
};

TEST_F(ClipboardImageTest, PicturesOfOtherProgramsAreMeasuredBeforeTheyAreDecoded)
{
    // One offer and what is expected of it. The size is that reported in the result, which is also
    // filled in for a picture refused for its size; decodes is how far the decode count may rise.
    struct Case {
        const char* what;
        Bytes data;
        const char* type;
        platform::ClipboardTakeResult result;
        std::int32_t width;
        std::int32_t height;
        std::uint64_t decodes;
    };
    // The limits used below are 25 and 1500, both inclusive, so 25 and 1500 are taken while 24 and
    // 1501 are not. A refusal for size costs no decoding, even for a claim of 20000 by 20000.
    // Bytes that are no picture cost one attempt and report a size of 0 by 0.
    const std::array cases{
        Case{"too narrow", Encoded(ClipboardTestImage(24, 100), "PNG"), "image/png",
             platform::ClipboardTakeResult::OutsideLimits, 24, 100, 0},
        Case{"smallest", Encoded(ClipboardTestImage(25, 25), "PNG"), "image/png", platform::ClipboardTakeResult::Taken,
             25, 25, 1},
        Case{"largest", Encoded(ClipboardTestImage(1500, 1500), "PNG"), "image/png",
             platform::ClipboardTakeResult::Taken, 1500, 1500, 1},
        Case{"too wide", Encoded(ClipboardTestImage(1501, 10), "PNG"), "image/png",
             platform::ClipboardTakeResult::OutsideLimits, 1501, 10, 0},
        Case{"huge claim in a few bytes", PngHeaderOnly(20000, 20000), "image/png",
             platform::ClipboardTakeResult::OutsideLimits, 20000, 20000, 0},
        Case{"BMP", Encoded(ClipboardTestImage(30, 40), "BMP"), "image/bmp", platform::ClipboardTakeResult::Taken, 30,
             40, 1},
        Case{"not what it says", Bytes(200, 0x5A), "image/png", platform::ClipboardTakeResult::Undecodable, 0, 0, 1},
        Case{"not a picture type", Encoded(ClipboardTestImage(30, 30), "PNG"), "text/plain",
             platform::ClipboardTakeResult::NoImage, 0, 0, 0},
    };
    for (const Case& offered : cases) {
        SCOPED_TRACE(offered.what);
        Offer(offered.data, offered.type);
        // Only the declared type counts here: bytes that cannot be decoded still count as an image
        // when offered as image/png, and a good PNG offered as text/plain does not.
        EXPECT_EQ(platform::ClipboardHasImage(), offered.result != platform::ClipboardTakeResult::NoImage);
        // The count is never reset, so each case looks at the difference.
        const std::uint64_t before = platform::ClipboardImageDecodeCount();
        const platform::ClipboardTakenImage taken = platform::TakeClipboardImage(25, 1500);
        EXPECT_EQ(platform::ClipboardImageDecodeCount() - before, offered.decodes);
        EXPECT_EQ(taken.result, offered.result);
        EXPECT_EQ(taken.width, offered.width);
        EXPECT_EQ(taken.height, offered.height);
        EXPECT_EQ(taken.image.IsNull(), offered.result != platform::ClipboardTakeResult::Taken);
        if (!taken.image.IsNull()) {
            EXPECT_EQ(taken.image.Width(), offered.width);
            const QImage expected = ClipboardTestImage(offered.width, offered.height);
            // Pixel (17, 23) lies inside even the smallest accepted picture, 25 by 25.
            EXPECT_EQ(taken.image.PixelAt(17, 23) & 0xFFFFFFu, PixelOf(expected, 17, 23));
        }
    }
}

TEST_F(ClipboardImageTest, ThisProgramsOwnPictureIsTakenWithoutDecodingAndNoClipboardHoldsNothing)
{
    // Taken before anything is put on the clipboard and compared after both takes, so neither the
    // accepted nor the refused one may decode.
    const std::uint64_t before = platform::ClipboardImageDecodeCount();
    ASSERT_TRUE(platform::PutImageOnClipboard(platform::BitmapFromQtImage(ClipboardTestImage(40, 30))));
    EXPECT_TRUE(platform::ClipboardHasImage());
    const platform::ClipboardTakenImage taken = platform::TakeClipboardImage(25, 1500);
    EXPECT_EQ(taken.result, platform::ClipboardTakeResult::Taken);
    EXPECT_EQ(taken.image.Height(), 30);
    // The last pixel of a 40 by 30 picture, so the whole area must have arrived.
    EXPECT_EQ(taken.image.PixelAt(39, 29) & 0xFFFFFFu, PixelOf(ClipboardTestImage(40, 30), 39, 29));
    // With a minimum of 31 the height of 30 is too small although the width of 40 fits; the limits
    // hold for the program's own pictures too.
    EXPECT_EQ(platform::TakeClipboardImage(31, 1500).result, platform::ClipboardTakeResult::OutsideLimits);
    EXPECT_EQ(platform::ClipboardImageDecodeCount(), before);

    // Text replaces the picture, so nothing of the earlier offer may still be found.
    QGuiApplication::clipboard()->setText(QStringLiteral("words"));
    EXPECT_FALSE(platform::ClipboardHasImage());
    EXPECT_EQ(platform::TakeClipboardImage(25, 1500).result, platform::ClipboardTakeResult::NoImage);

    // A picture is put there first, so that only the missing flag can explain why none is found
    // afterwards.
    ASSERT_TRUE(platform::PutImageOnClipboard(platform::BitmapFromQtImage(ClipboardTestImage(40, 30))));
    platform::SetClipboardMissingForTesting(true);
    EXPECT_FALSE(platform::ClipboardHasImage());
    EXPECT_EQ(platform::TakeClipboardImage(25, 1500).result, platform::ClipboardTakeResult::NoImage);
    EXPECT_FALSE(platform::PutImageOnClipboard(platform::BitmapFromQtImage(ClipboardTestImage(40, 30))));
    const Bytes png = Encoded(ClipboardTestImage(30, 30), "PNG");
    EXPECT_FALSE(platform::PutImageDataOnClipboard(png.data(), png.size(), "image/png"));
}

// A pasted picture is kept as a picture resource: its frame is the image's
// size, its image the same pixels.
TEST(PictureData, APictureOfAnImageHasItsFrameAndPixels)
{
    platform::EnsureGuiApplication();
    const QImage image = ClipboardTestImage(60, 35);
    const Bytes data = platform::PictureDataOf(platform::BitmapFromQtImage(image));
    ASSERT_GT(data.size(), 10u);
    // The owner holds the picture made from the bytes; the calls below only borrow it through Get.
    const platform::PictureOwner picture(platform::PictureFromBytes(data.data(), data.size()));
    const platform::ToolboxRect frame = platform::PictureFrame(picture.Get());
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.left, 0);
    // The frame starts at 0, so bottom and right equal the height and width: 35 and 60.
    EXPECT_EQ(frame.bottom, 35);
    EXPECT_EQ(frame.right, 60);
    const platform::Bitmap decoded = platform::PictureImage(picture.Get());
    EXPECT_EQ(decoded.PixelAt(59, 34) & 0xFFFFFFu, PixelOf(image, 59, 34));
    // A bitmap without an image gives no bytes at all rather than an empty picture.
    EXPECT_TRUE(platform::PictureDataOf(platform::Bitmap()).empty());
}

} // namespace
