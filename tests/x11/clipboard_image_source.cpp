// Another program's copied picture in small: puts an image of the given
// size (a grey square with a darker diagonal) on the clipboard, prints
// "image on clipboard" and serves it until it is stopped.
//
// Usage: clipboard_image_source WIDTH HEIGHT   (QT_QPA_PLATFORM=xcb under X11)

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: clipboard_image_source WIDTH HEIGHT\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "the size must be positive\n");
        return 2;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(160, 160, 160));
    for (int step = 0; step < width && step < height; ++step) {
        image.setPixel(step, step, qRgb(40, 40, 40));
    }
    QGuiApplication::clipboard()->setImage(image);
    std::printf("image on clipboard\n");
    std::fflush(stdout);
    return QGuiApplication::exec();
}
