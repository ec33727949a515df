/*
 * Decodes the bytes in full as PNG and reports the decoded image's pixel size, so data that fails
 * to decode gives nullopt.
 */
#include "platform/image_probe.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace platform {

std::optional<ImageSize> ProbePngImage(const std::uint8_t* bytes, std::size_t size)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QImageReader reader(&buffer, "png");
    // Together these two calls hold the reader to PNG, whatever the content looks like.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    return ImageSize{image.width(), image.height()};
}

} // namespace platform
