#include "platform/clipboard_image.h"

#include <atomic>

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>

#include "platform/qt/bitmap_qt.h"
#include "platform/qt/system_clipboard_qt.h"

namespace platform {

namespace {

bool gClipboardMissing = false;
std::atomic<std::uint64_t> gClipboardDecodes {0};
// The clipboard contents this program put there itself as a decoded image;
// null once the clipboard has dropped them.
QPointer<QMimeData> gOwnImage;

constexpr char kPreferredImageType[] = "image/png";

} // namespace

QClipboard* SystemClipboard()
{
    if (gClipboardMissing || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return nullptr;
    }
    return QGuiApplication::clipboard();
}

namespace {

// The image this program put on the clipboard, already decoded; null when
// the clipboard holds anything else.
QImage OwnImage(const QMimeData* contents)
{
    if (contents == nullptr || contents != gOwnImage.data() || !contents->hasImage()) {
        return {};
    }
    return qvariant_cast<QImage>(contents->imageData());
}

// The encoded image format the contents offer that a reader knows (PNG
// first, else the first offered), with the reader's format name; empty when
// there is none.
std::pair<QString, QByteArray> EncodedImageType(const QMimeData* contents)
{
    if (contents == nullptr) {
        return {};
    }
    std::pair<QString, QByteArray> found;
    for (const QString& type : contents->formats()) {
        if (!type.startsWith(QStringLiteral("image/"))) {
            continue;
        }
        const QList<QByteArray> formats = QImageReader::imageFormatsForMimeType(type.toLatin1());
        if (formats.isEmpty()) {
            continue;
        }
        if (found.first.isEmpty() || type == QLatin1String(kPreferredImageType)) {
            found = {type, formats.front()};
        }
    }
    return found;
}

bool WithinLimits(const QSize& size, std::int32_t least, std::int32_t greatest)
{
    return size.width() >= least && size.width() <= greatest && size.height() >= least && size.height() <= greatest;
}

Bitmap OpaqueBitmap(const QImage& image)
{
    return BitmapFromQtImage(image.convertToFormat(QImage::Format_RGB32)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

ClipboardTakenImage Measured(ClipboardTakeResult result, const QSize& size)
{
    ClipboardTakenImage taken;
    taken.result = result;
    taken.width = size.isValid() ? size.width() : 0;
    taken.height = size.isValid() ? size.height() : 0;
    return taken;
}

} // namespace

bool PutImageOnClipboard(const Bitmap& image)
{
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr || image.IsNull()) {
        return false;
    }
    // Whatever alpha the pixels carry, the picture on the clipboard is
    // opaque: pasted elsewhere it shows exactly the pixels copied.
    auto* contents = new QMimeData;
    contents->setImageData(QtImageOf(image).convertToFormat(QImage::Format_RGB32));
    gOwnImage = contents;
    clipboard->setMimeData(contents, QClipboard::Clipboard);
    return true;
}

bool PutImageDataOnClipboard(const std::uint8_t* data, std::size_t size, std::string_view mimeType)
{
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr || data == nullptr || size == 0) {
        return false;
    }
    auto* contents = new QMimeData;
    contents->setData(QString::fromUtf8(mimeType.data(), static_cast<qsizetype>(mimeType.size())),
                      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    clipboard->setMimeData(contents, QClipboard::Clipboard);
    return true;
}

Bitmap ClipboardImage()
{
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) {
        return {};
    }
    const QImage image = clipboard->image(QClipboard::Clipboard);
    if (image.isNull()) {
        return {};
    }
    return OpaqueBitmap(image);
}

bool ClipboardHasImage()
{
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) {
        return false;
    }
    const QMimeData* contents = clipboard->mimeData(QClipboard::Clipboard);
    return !OwnImage(contents).isNull() || !EncodedImageType(contents).first.isEmpty();
}

ClipboardTakenImage TakeClipboardImage(std::int32_t least, std::int32_t greatest)
{
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) {
        return {};
    }
    const QMimeData* contents = clipboard->mimeData(QClipboard::Clipboard);
    if (const QImage own = OwnImage(contents); !own.isNull()) {
        if (!WithinLimits(own.size(), least, greatest)) {
            return Measured(ClipboardTakeResult::OutsideLimits, own.size());
        }
        ClipboardTakenImage taken = Measured(ClipboardTakeResult::Taken, own.size());
        taken.image = OpaqueBitmap(own);
        return taken;
    }
    const auto [type, format] = EncodedImageType(contents);
    if (type.isEmpty()) {
        return {};
    }
    QByteArray bytes = contents->data(type);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return Measured(ClipboardTakeResult::Undecodable, {});
    }
    // The data is read as the type it was offered under, and no other.
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(kImageAllocationLimitMB);
    const QSize declared = reader.size();
    if (declared.isValid() && !WithinLimits(declared, least, greatest)) {
        return Measured(ClipboardTakeResult::OutsideLimits, declared);
    }
    gClipboardDecodes.fetch_add(1, std::memory_order_relaxed);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return Measured(ClipboardTakeResult::Undecodable, declared);
    }
    if (!WithinLimits(image.size(), least, greatest)) {
        return Measured(ClipboardTakeResult::OutsideLimits, image.size());
    }
    ClipboardTakenImage taken = Measured(ClipboardTakeResult::Taken, image.size());
    taken.image = OpaqueBitmap(image);
    return taken;
}

std::uint64_t ClipboardImageDecodeCount()
{
    return gClipboardDecodes.load(std::memory_order_relaxed);
}

void SetClipboardMissingForTesting(bool missing)
{
    gClipboardMissing = missing;
}

} // namespace platform
