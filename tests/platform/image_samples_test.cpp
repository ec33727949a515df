/*
 * Encodes small QImages in memory and checks what platform::DecodeImageSamples makes of the bytes.
 * The PNG result goes on to platform::SmoothlyScaledRgb at its own size, and the later part feeds
 * in data that has to come back as an empty optional.
 */
#include "platform/image_samples.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> EncodedSamplesAs(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Deep samples come out as 8 bits with their alpha kept apart from the
// colour; formats other than PNG and JPEG are refused.
TEST(ImageSamples, DecodePngAndJpegToEightBitSamples)
{
    QImage deep(2, 1, QImage::Format_RGBA64);
    // Each 16-bit channel repeats one byte, so its 8-bit value is exact: 0x8080 / 257 = 128 and
    // 0x1010 / 257 = 16. The second pixel has a colour under alpha 0, which premultiplying would
    // turn to black.
    deep.setPixelColor(0, 0, QColor::fromRgba64(0xFFFF, 0x8080, 0x0000, 0x8080));
    deep.setPixelColor(1, 0, QColor::fromRgba64(0x1010, 0x2020, 0x3030, 0x0000));
    const std::vector<std::uint8_t> png = EncodedSamplesAs(deep, "png");
    const std::optional<platform::RgbaSamples> samples = platform::DecodeImageSamples(png.data(), png.size());
    ASSERT_TRUE(samples.has_value());
    EXPECT_EQ(2, samples->width);
    EXPECT_EQ((std::vector<std::uint8_t>{255, 128, 0, 128, 16, 32, 48, 0}), samples->rgba);
    // The colour of a clear pixel survives the alpha being dropped.
    EXPECT_EQ((std::vector<std::uint8_t>{255, 128, 0, 16, 32, 48}), platform::SmoothlyScaledRgb(*samples, 2, 1));

    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(100);
    const std::vector<std::uint8_t> jpeg = EncodedSamplesAs(grey, "jpeg");
    const std::optional<platform::RgbaSamples> fromJpeg = platform::DecodeImageSamples(jpeg.data(), jpeg.size());
    ASSERT_TRUE(fromJpeg.has_value());
    // JPEG is lossy, so the grey may come back slightly off.
    EXPECT_NEAR(100, fromJpeg->rgba[0], 2);

    const std::vector<std::uint8_t> bmp = EncodedSamplesAs(grey, "bmp");
    EXPECT_FALSE(platform::DecodeImageSamples(bmp.data(), bmp.size()).has_value());
    // Half the file still begins with the PNG signature, so the refusal has to come from the
    // missing data, not from an unknown format.
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    EXPECT_FALSE(platform::DecodeImageSamples(cut.data(), cut.size()).has_value());
    EXPECT_FALSE(platform::DecodeImageSamples(nullptr, 0).has_value());
}

} // namespace
