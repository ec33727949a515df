#include "platform/window_icon.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace platform {

namespace {

// The image of the PNG data, or a null image for data that is empty, too
// large, not PNG or damaged. The size is checked before the pixels are
// decoded.
QImage DecodeIconImage(std::span<const std::uint8_t> png)
{
    if (png.empty() || png.size() > kWindowIconByteLimit) {
        return {};
    }
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > kWindowIconSideLimit ||
        size.height() > kWindowIconSideLimit) {
        return {};
    }
    return reader.read();
}

} // namespace

bool SetProgramWindowIcon(std::span<const std::uint8_t> largePng, std::span<const std::uint8_t> smallPng)
{
    if (QGuiApplication::instance() == nullptr) {
        return false;
    }
    QIcon icon;
    for (const std::span<const std::uint8_t> png : {largePng, smallPng}) {
        const QImage image = DecodeIconImage(png);
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    if (icon.isNull()) {
        return false;
    }
    QGuiApplication::setWindowIcon(icon);
    return true;
}

} // namespace platform
