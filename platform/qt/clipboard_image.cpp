#include "platform/clipboard_image.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "platform/qt/bitmap_qt.h"
#include "platform/qt/system_clipboard_qt.h"

namespace platform {

namespace {

bool gClipboardMissing = false;

} // namespace

QClipboard* SystemClipboard()
{
    if (gClipboardMissing || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return nullptr;
    }
    return QGuiApplication::clipboard();
}

bool PutImageOnClipboard(const Bitmap& image)
{
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr || image.IsNull()) {
        return false;
    }
    // Whatever alpha the pixels carry, the picture on the clipboard is
    // opaque: pasted elsewhere it shows exactly the pixels copied.
    clipboard->setImage(QtImageOf(image).convertToFormat(QImage::Format_RGB32), QClipboard::Clipboard);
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
    return BitmapFromQtImage(image.convertToFormat(QImage::Format_RGB32)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void SetClipboardMissingForTesting(bool missing)
{
    gClipboardMissing = missing;
}

} // namespace platform
