/*
 * Decodes PNG bytes in full with Qt and gives back the image's size, or nothing when the bytes
 * cannot be decoded.
 */
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "tools/rescomp/media_check.h"

namespace rescomp {

std::optional<ImageSize> DecodePng(const std::vector<std::uint8_t>& bytes)
{
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QImageReader reader(&buffer, "png");
    // Both switches keep Qt from trying another image format, so a JPEG payload is refused.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    return ImageSize{image.width(), image.height()};
}

} // namespace rescomp
