// A file manager's drag in small: a window "File Drag Source" that starts a
// drag of its file (a text/uri-list of one local file, offering copy) when
// the mouse is pressed in it and moved. Prints "drag started", "drag
// accepted" each time a target under the pointer comes to accept the copy,
// and, when the drag ends, "drag ended: copied" or "drag ended: refused".
//
// Usage: file_drag_source FILE   (QT_QPA_PLATFORM=xcb under X11)

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kDragDistance = 4;

class FileDragSource final : public QWidget {
public:
    explicit FileDragSource(const QString& path) : path_(path)
    {
        setWindowTitle(QStringLiteral("File Drag Source"));
        resize(200, 100);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(230, 230, 200));
        painter.drawText(rect(), Qt::AlignCenter, QUrl::fromLocalFile(path_).fileName());
    }

    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - pressedAt_).manhattanLength() < kDragDistance) {
            return;
        }
        auto* files = new QMimeData;
        files->setUrls({QUrl::fromLocalFile(path_)});
        auto* drag = new QDrag(this);
        drag->setMimeData(files);
        QObject::connect(drag, &QDrag::actionChanged, [](Qt::DropAction action) {
            if (action == Qt::CopyAction) {
                std::puts("drag accepted");
                std::fflush(stdout);
            }
        });
        std::puts("drag started");
        std::fflush(stdout);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("drag ended: %s\n", action == Qt::CopyAction ? "copied" : "refused");
        std::fflush(stdout);
    }

private:
    QString path_;
    QPoint pressedAt_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: file_drag_source FILE\n");
        return 2;
    }
    FileDragSource window(QString::fromLocal8Bit(argv[1]));
    window.move(20, 20);
    window.show();
    return QApplication::exec();
}
