/*
 * Turns PNG bytes into a smaller opaque PNG or into plain grey levels, and raw RGB into a PNG.
 * PreparePhotograph decodes, lays the picture over black, shrinks it, blackens its darkest pixels
 * and encodes the result; DecodeGreyLevels shares the first two steps. A failed decode or encode
 * travels up as a null image or empty vector and ends as an empty result.
 */
#include "platform/photograph_preparation.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "platform/bitmap.h"

namespace platform {
namespace {

// The PNG writer's quality 0 asks for its strongest compression.
constexpr int kSmallestPng = 0;

QImage DecodePhotographPng(const std::uint8_t* bytes, std::size_t size)
{
    // The array refers to the caller's bytes without copying them, so they must stay in place
    // until read returns; the image has its own pixels.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader reader(&buffer, "png");
    // With both kinds of detection off only the PNG reader is tried, and data in another format
    // gives a null image.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(kImageAllocationLimitMB);
    return reader.read();
}

// Premultiplied pixels are the colours laid over black; dropping their alpha
// leaves an opaque image.
QImage OverBlack(const QImage& image)
{
    // A red of 200 at alpha 128 becomes about 100 here, the value it has over black.
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage opaque(premultiplied.size(), QImage::Format_RGB888);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        std::uint8_t* to = opaque.scanLine(y);
        for (int x = 0; x < premultiplied.width(); ++x) {
            to[3 * x] = static_cast<std::uint8_t>(qRed(from[x]));
            to[3 * x + 1] = static_cast<std::uint8_t>(qGreen(from[x]));
            to[3 * x + 2] = static_cast<std::uint8_t>(qBlue(from[x]));
        }
    }
    return opaque;
}

std::vector<std::uint8_t> EncodedPng(const QImage& image)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    QImageWriter writer(&buffer, "png");
    writer.setQuality(kSmallestPng);
    if (!writer.write(image)) {
        return {};
    }
    return std::vector<std::uint8_t>(encoded.begin(), encoded.end());
}

// Whether every pixel of an RGB888 image has three equal channels; such an
// image is written with one channel, a third of the data.
bool IsGrey(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[3 * x] != row[3 * x + 1] || row[3 * x] != row[3 * x + 2]) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeRgbPng(std::int32_t width, std::int32_t height, const std::vector<std::uint8_t>& rgb)
{
    // The signs are tested first, as a negative side would turn into a huge size_t in the product.
    // The data must hold exactly three bytes a pixel.
    if (width < 1 || height < 1 || rgb.size() != 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        // Copied row by row because QImage pads its rows to four bytes: at width 5 the source has
        // 15 bytes a row, the image 16.
        std::copy_n(rgb.data() + 3 * static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                    3 * static_cast<std::size_t>(width), image.scanLine(y));
    }
    return EncodedPng(image);
}

std::optional<PreparedPhotograph> PreparePhotograph(const std::uint8_t* bytes, std::size_t size, std::int32_t maxSide,
                                                    std::int32_t blackLevel)
{
    const QImage decoded = DecodePhotographPng(bytes, size);
    if (decoded.isNull() || maxSide < 1) {
        return std::nullopt;
    }
    QImage image = OverBlack(decoded);
    const int longer = std::max(image.width(), image.height());
    // Pictures are only ever shrunk; one that already fits keeps its size.
    if (longer > maxSide) {
        const double factor = static_cast<double>(maxSide) / longer;
        // With maxSide 1000, 4000 by 3000 becomes 1000 by 750. For 5000 by 2 the height rounds
        // from 0.4 to 0, and the clamp keeps it at 1.
        const int width = std::clamp(static_cast<int>(std::lround(image.width() * factor)), 1, maxSide);
        const int height = std::clamp(static_cast<int>(std::lround(image.height() * factor)), 1, maxSide);
        // Scaling may return another pixel format, while the loops below count on three bytes a
        // pixel.
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB888);
    }
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            std::uint8_t* pixel = row + 3 * x;
            // All three channels must be at or under the level: at 16, (10, 12, 16) turns black
            // and (10, 12, 17) stays. This comes before IsGrey, so a faint tint in the dark parts
            // does not prevent the one-channel form.
            if (pixel[0] <= blackLevel && pixel[1] <= blackLevel && pixel[2] <= blackLevel) {
                pixel[0] = pixel[1] = pixel[2] = 0;
            }
        }
    }
    PreparedPhotograph prepared;
    prepared.width = image.width();
    prepared.height = image.height();
    prepared.png = EncodedPng(IsGrey(image) ? image.convertToFormat(QImage::Format_Grayscale8) : image);
    if (prepared.png.empty()) {
        return std::nullopt;
    }
    return prepared;
}

std::optional<GreyLevels> DecodeGreyLevels(const std::uint8_t* bytes, std::size_t size)
{
    const QImage decoded = DecodePhotographPng(bytes, size);
    if (decoded.isNull()) {
        return std::nullopt;
    }
    const QImage grey = OverBlack(decoded).convertToFormat(QImage::Format_Grayscale8);
    GreyLevels levels;
    levels.width = grey.width();
    levels.height = grey.height();
    levels.levels.reserve(static_cast<std::size_t>(grey.width()) * static_cast<std::size_t>(grey.height()));
    for (int y = 0; y < grey.height(); ++y) {
        const std::uint8_t* row = grey.constScanLine(y);
        // Takes the row without its padding, so the level of pixel (x, y) is at y * width + x.
        levels.levels.insert(levels.levels.end(), row, row + grey.width());
    }
    return levels;
}

} // namespace platform
