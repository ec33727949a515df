/*
 * Moves pixels between encoded images and tightly packed sample vectors, with QImage as the
 * go-between. Decoding yields RGBA samples, which the scaler takes back, strips of alpha and
 * resizes to RGB; a separate path packs grey samples into a PNG. Failure shows as nullopt from
 * decoding and as an empty vector elsewhere.
 */
#include "platform/image_samples.h"

#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "platform/bitmap.h"

namespace platform {
namespace {

// The PNG writer's quality 0 asks for its strongest compression.
constexpr int kStrongestPngCompression = 0;

std::vector<std::uint8_t> EncodedSamplesPng(const QImage& image)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    QImageWriter writer(&buffer, "png");
    writer.setQuality(kStrongestPngCompression);
    if (!writer.write(image)) {
        return {};
    }
    return std::vector<std::uint8_t>(encoded.begin(), encoded.end());
}

} // namespace

std::optional<RgbaSamples> DecodeImageSamples(const std::uint8_t* bytes, std::size_t size)
{
    if (bytes == nullptr || size == 0) {
        return std::nullopt;
    }
    // Wraps the caller's memory without copying, so the bytes must stay valid until decoding is
    // done.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // The content picks the format, and anything but PNG or JPEG is turned away before a decoder
    // runs.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format != "png" && format != "jpeg") {
        return std::nullopt;
    }
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // An image needing more memory than this limit makes read() return a null image.
    reader.setAllocationLimit(kImageAllocationLimitMB);
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        return std::nullopt;
    }
    // RGBA8888 fixes the byte order as R, G, B, A on every platform, with alpha not premultiplied.
    const QImage converted = decoded.convertToFormat(QImage::Format_RGBA8888);
    RgbaSamples samples;
    samples.width = converted.width();
    samples.height = converted.height();
    const auto rowBytes = 4 * static_cast<std::size_t>(converted.width());
    samples.rgba.reserve(rowBytes * static_cast<std::size_t>(converted.height()));
    for (int y = 0; y < converted.height(); ++y) {
        const std::uint8_t* row = converted.constScanLine(y);
        samples.rgba.insert(samples.rgba.end(), row, row + rowBytes);
    }
    return samples;
}

std::vector<std::uint8_t> SmoothlyScaledRgb(const RgbaSamples& image, std::int32_t width, std::int32_t height)
{
    // Clamping at zero keeps a negative dimension from turning into a huge unsigned count.
    const auto pixels =
        static_cast<std::size_t>(std::max(image.width, 0)) * static_cast<std::size_t>(std::max(image.height, 0));
    if (width < 1 || height < 1 || image.width < 1 || image.height < 1 || image.rgba.size() != 4 * pixels) {
        return {};
    }
    QImage opaque(image.width, image.height, QImage::Format_RGB888);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* from =
            image.rgba.data() + 4 * static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
        std::uint8_t* to = opaque.scanLine(y);
        for (int x = 0; x < image.width; ++x) {
            // Alpha is dropped, not blended: a fully transparent red pixel comes out solid red.
            to[3 * x] = from[4 * x];
            to[3 * x + 1] = from[4 * x + 1];
            to[3 * x + 2] = from[4 * x + 2];
        }
    }
    if (opaque.width() != width || opaque.height() != height) {
        // Smooth scaling may return another pixel format, so converting back keeps three bytes per
        // pixel for the copy below.
        opaque = opaque.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB888);
    }
    std::vector<std::uint8_t> rgb;
    rgb.reserve(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // QImage pads rows to four bytes: at width 5 a row holds 15 bytes but takes 16, so only the
    // pixel bytes are copied.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = opaque.constScanLine(y);
        rgb.insert(rgb.end(), row, row + 3 * static_cast<std::size_t>(width));
    }
    return rgb;
}

std::vector<std::uint8_t> EncodeGreyPng(std::int32_t width, std::int32_t height, const std::vector<std::uint8_t>& grey)
{
    if (width < 1 || height < 1 || grey.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    QImage image(width, height, QImage::Format_Grayscale8);
    // Row by row for the same padding: at width 5, source rows start 5 bytes apart, image rows 8.
    for (int y = 0; y < height; ++y) {
        std::copy_n(grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                    static_cast<std::size_t>(width), image.scanLine(y));
    }
    return EncodedSamplesPng(image);
}

} // namespace platform
