// Another program's copy in small: puts an image of the given size (a grey
// square with a darker diagonal) or a text on the clipboard, prints
// "image on clipboard" or "text on clipboard" and serves it until it is
// stopped.
//
// Usage: clipboard_source image WIDTH HEIGHT | clipboard_source text TEXT
// (QT_QPA_PLATFORM=xcb under X11)

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: clipboard_source image WIDTH HEIGHT | clipboard_source text TEXT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const bool image = argc == 4 && std::strcmp(argv[1], "image") == 0;
    const bool text = argc == 3 && std::strcmp(argv[1], "text") == 0;
    if (!image && !text) {
        return Usage();
    }
    QGuiApplication application(argc, argv);
    if (text) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(argv[2]));
        std::printf("text on clipboard\n");
        std::fflush(stdout);
        return QGuiApplication::exec();
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "the size must be positive\n");
        return 2;
    }
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(160, 160, 160));
    for (int step = 0; step < width && step < height; ++step) {
        picture.setPixel(step, step, qRgb(40, 40, 40));
    }
    QGuiApplication::clipboard()->setImage(picture);
    std::printf("image on clipboard\n");
    std::fflush(stdout);
    return QGuiApplication::exec();
}
