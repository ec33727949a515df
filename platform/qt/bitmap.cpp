/*
 * Wraps a QImage behind a type whose users need no Qt headers, and moves it to and from PNG data.
 * Images enter through one conversion that gives them a single pixel format, whether they come
 * from Qt code or from decoded resource bytes. Failures on the way in yield a null bitmap rather
 * than an exception, so callers test IsNull.
 */
#include "platform/bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <atomic>

#include "platform/qt/bitmap_qt.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"

namespace platform {

struct Bitmap::Impl {
    QImage image;
};

Bitmap::Bitmap() : impl_(std::make_unique<Impl>()) {}
Bitmap::~Bitmap() = default;
Bitmap::Bitmap(Bitmap&& other) noexcept : impl_(std::move(other.impl_))
{
    // The source gets a fresh empty image because the other methods use impl_ without testing it;
    // a moved-from bitmap is thus a valid null one.
    other.impl_ = std::make_unique<Impl>();
}
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept
{
    // Swapping keeps both impl_ pointers set; the source ends up with this bitmap's former image.
    std::swap(impl_, other.impl_);
    return *this;
}
// QImage shares its pixels until one side changes them, so a copy is cheap.
Bitmap::Bitmap(const Bitmap& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Bitmap& Bitmap::operator=(const Bitmap& other)
{
    if (this != &other) {
        impl_->image = other.impl_->image;
    }
    return *this;
}

bool Bitmap::IsNull() const
{
    return impl_->image.isNull();
}

std::int32_t Bitmap::Width() const
{
    return impl_->image.width();
}

std::int32_t Bitmap::Height() const
{
    return impl_->image.height();
}

DeviceColour Bitmap::PixelAt(std::int32_t x, std::int32_t y) const
{
    const QImage& image = impl_->image;
    if (!image.valid(x, y)) {
        return 0;
    }
    // QImage::pixel undoes the premultiplication; the alpha value is then dropped. Positions
    // outside the image, and any position in a null one, have answered 0 above.
    const QRgb pixel = image.pixel(x, y);
    return MakeDeviceColour(static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                            static_cast<std::uint8_t>(qBlue(pixel)));
}

const QImage& QtImageOf(const Bitmap& bitmap)
{
    return bitmap.impl().image;
}

Bitmap BitmapFromQtImage(const QImage& image)
{
    Bitmap bitmap;
    if (!image.isNull()) {
        bitmap.impl().image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return bitmap;
}

bool SaveBitmapAsPng(const Bitmap& bitmap, const std::filesystem::path& path)
{
    return !bitmap.IsNull() && bitmap.impl().image.save(QString::fromStdString(path.string()), "PNG");
}

std::vector<std::uint8_t> EncodeBitmapAsPng(const Bitmap& bitmap)
{
    if (bitmap.IsNull()) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !bitmap.impl().image.save(&buffer, "PNG")) {
        return {};
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

Bitmap DecodeImageData(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(kMaxMemoryBlockSize)) {
        return {};
    }
    // fromRawData does not copy: the caller's bytes must stay in place until the read below is
    // done. The size check above also keeps the cast to a signed size in range.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // PNG is the one image format of resource payloads: no other image parser
    // ever sees these bytes, whatever they look like.
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // The limit is in megabytes; an image whose header asks for more fails to read, so a small
    // payload cannot claim a huge allocation.
    reader.setAllocationLimit(kImageAllocationLimitMB);
    QImage image;
    if (!reader.read(&image)) {
        return {};
    }
    return BitmapFromQtImage(image);
}

namespace {

std::atomic<std::uint64_t> gResourceDecodes {0};

} // namespace

Bitmap LoadResourceBitmap(FourCC type, std::int16_t id)
{
    Handle handle = LookUpResource(type, id);
    if (handle == nullptr || *handle == nullptr) {
        return {};
    }
    // Counted before decoding, so payloads that fail to decode count as well. Relaxed order is
    // enough, as no other data depends on the counter.
    gResourceDecodes.fetch_add(1, std::memory_order_relaxed);
    return DecodeImageData(reinterpret_cast<const std::uint8_t*>(*handle), static_cast<std::size_t>(HandleSize(handle)));
}

std::uint64_t ResourceBitmapDecodeCount()
{
    return gResourceDecodes.load(std::memory_order_relaxed);
}

} // namespace platform
