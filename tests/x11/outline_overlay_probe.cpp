// A white backdrop window for the outline overlay check. Keys: o shows an
// outline over the backdrop (window pixels 40,40 to 240,140), h hides it,
// z runs the zoom animation from a small rectangle to the backdrop. Prints
// what it did and every click the backdrop receives.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <memory>

#include "graphics/zoom_rects.h"
#include "platform/outline_overlay.h"
#include "platform/ticks.h"
#include "platform/widget_application.h"

namespace {

platform::ToolboxRect OnScreen(const QWidget& widget, int left, int top, int right, int bottom)
{
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    return {static_cast<std::int16_t>(origin.y() + top), static_cast<std::int16_t>(origin.x() + left),
            static_cast<std::int16_t>(origin.y() + bottom), static_cast<std::int16_t>(origin.x() + right)};
}

class Backdrop final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        std::printf("backdrop click %d %d\n", event->position().toPoint().x(), event->position().toPoint().y());
        std::fflush(stdout);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_O) {
            overlay_ = std::make_unique<platform::OutlineOverlay>();
            overlay_->Show(OnScreen(*this, 0, 0, width(), height()), {OnScreen(*this, 40, 40, 240, 140)});
            std::puts("overlay shown");
        } else if (event->key() == Qt::Key_H) {
            overlay_.reset();
            std::puts("overlay hidden");
        } else if (event->key() == Qt::Key_Z) {
            ZoomRects(OnScreen(*this, 140, 90, 160, 110), OnScreen(*this, 0, 0, width(), height()), kZoomGrowing);
            std::printf("zoom done, overlays left: %d\n", platform::LiveOutlineOverlays());
        }
        std::fflush(stdout);
    }

private:
    std::unique_ptr<platform::OutlineOverlay> overlay_;
};

} // namespace

int main()
{
    platform::EnsureWidgetApplication();
    Backdrop backdrop;
    backdrop.setWindowTitle("Outline backdrop");
    backdrop.setGeometry(120, 120, 300, 200);
    backdrop.show();
    return QApplication::exec();
}
