/*
 * Renders a window's widget, with its frame or only the client part, into an off-screen image that
 * becomes a bitmap or a PNG file. A widget without area yields an empty bitmap, which is tested
 * before saving.
 */
#include "platform/window_grab.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/qt/bitmap_qt.h"
#include "platform/qt/host_window_qt.h"

namespace platform {

Bitmap GrabWindow(HostWindow& window, GrabArea area)
{
    QWidget* widget = area == GrabArea::WholeWindow ? FrameWidgetOf(window) : ClientWidgetOf(window);
    if (widget->width() <= 0 || widget->height() <= 0) {
        return {};
    }
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // DrawChildren alone leaves out the widget's own background, so this fill supplies it.
    image.fill(widget->palette().window().color());
    {
        QPainter painter(&image);
        widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return BitmapFromQtImage(image);
}

bool GrabWindowToPng(HostWindow& window, const std::string& path, GrabArea area)
{
    const Bitmap grabbed = GrabWindow(window, area);
    return !grabbed.IsNull() && SaveBitmapAsPng(grabbed, path);
}

} // namespace platform
