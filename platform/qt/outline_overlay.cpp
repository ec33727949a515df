/*
 * Shows rectangle outlines on top of the screen in one frameless black window that takes no input.
 * The window paints its whole rectangle black, and Show gives it a mask of one-pixel frames, so
 * only the outlines appear.
 */
#include "platform/outline_overlay.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "platform/widget_application.h"

namespace platform {

namespace {

int gLiveOutlineOverlays = 0;

QRect ToQt(const ToolboxRect& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

} // namespace

// The overlay's window: black wherever its shape lets it show.
class OutlineOverlayWidget final : public QWidget {
public:
    OutlineOverlayWidget()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
                               | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground, false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
    }
};

struct OutlineOverlay::Impl {
    OutlineOverlayWidget widget;
};

OutlineOverlay::OutlineOverlay()
{
    // Qt needs its application object before the first widget, and Impl holds one.
    EnsureWidgetApplication();
    impl_ = std::make_unique<Impl>();
    ++gLiveOutlineOverlays;
}

OutlineOverlay::~OutlineOverlay()
{
    impl_->widget.hide();
    --gLiveOutlineOverlays;
}

void OutlineOverlay::Show(const ToolboxRect& area, const std::vector<ToolboxRect>& outlines)
{
    QWidget& widget = impl_->widget;
    const QRect bounds = ToQt(area);
    QRegion shape;
    for (const ToolboxRect& outline : outlines) {
        // A mask is in the widget's own coordinates: with the area at left 100, an outline at 130
        // moves to 30.
        const QRect r = ToQt(outline).translated(-bounds.topLeft());
        if (r.width() > 0 && r.height() > 0) {
            // A 10 by 6 outline loses its inner 8 by 4. One only one or two pixels wide has no
            // inside and stays whole.
            shape += QRegion(r).subtracted(QRegion(r.adjusted(1, 1, -1, -1)));
        }
    }
    if (shape.isEmpty() || bounds.isEmpty()) {
        widget.hide();
        return;
    }
    widget.setGeometry(bounds);
    widget.setMask(shape);
    if (!widget.isVisible()) {
        widget.show();
    }
    widget.update();
    // Paints the change now, without waiting for the caller to return to the event loop; user
    // input stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int LiveOutlineOverlays()
{
    return gLiveOutlineOverlays;
}

} // namespace platform
