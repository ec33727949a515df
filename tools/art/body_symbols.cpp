// Draws the symbols of the Sun, the Moon and the planets as 32 x 32 PNG icons
// with a transparent background: the DejaVu Sans glyph in light grey with a
// one-pixel dark outline, so that it reads on a black sky and on a white
// chart. Run by hand from the top of the tree; glyph rendering differs
// between FreeType versions, so the build never runs it:
//
//     g++ -std=c++20 -fPIC tools/art/body_symbols.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/body_symbols
//     QT_QPA_PLATFORM=offscreen /tmp/body_symbols resources/icons

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSide = 32;
// The glyph's larger extent, leaving room for the outline and its smoothing.
constexpr double kGlyphExtent = 27.0;
constexpr QRgb kGlyphGrey = 0xFFCCCCCC;
constexpr QRgb kOutlineDark = 0xFF1A1A1A;
const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct BodySymbol {
    const char* file;
    char32_t character;
};

const BodySymbol kSymbols[] = {
    {"body-sun.png", U'\u2609'},     {"body-mercury.png", U'\u263F'}, {"body-venus.png", U'\u2640'},
    {"body-earth.png", U'\u2641'},   {"body-moon.png", U'\u263D'},    {"body-mars.png", U'\u2642'},
    {"body-jupiter.png", U'\u2643'}, {"body-saturn.png", U'\u2644'},  {"body-uranus.png", U'\u2645'},
    {"body-neptune.png", U'\u2646'}, {"body-pluto.png", U'\u2647'},
};

// The glyph's outline scaled so that its larger side is kGlyphExtent pixels
// and centred in the icon; empty when the font lacks the character.
QPainterPath CentredGlyph(const QRawFont& font, char32_t character)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&character, 1));
    if (glyphs.size() != 1 || glyphs.front() == 0) {
        return {};
    }
    const QPainterPath path = font.pathForGlyph(glyphs.front());
    const QRectF bounds = path.boundingRect();
    if (bounds.isEmpty()) {
        return {};
    }
    const double scale = kGlyphExtent / std::max(bounds.width(), bounds.height());
    QTransform transform;
    transform.translate(kSide / 2.0, kSide / 2.0);
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(path);
}

QImage SymbolIcon(const QPainterPath& glyph)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A two-pixel stroke centred on the glyph's edge reaches one pixel
    // beyond it; the fill then covers the stroke's inner half.
    painter.strokePath(glyph, QPen(QColor::fromRgba(kOutlineDark), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(glyph, QColor::fromRgba(kGlyphGrey));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: body_symbols OUTPUT_FOLDER\n");
        return 2;
    }
    const QRawFont font(QString::fromUtf8(kFontFile), 256.0);
    if (!font.isValid()) {
        std::fprintf(stderr, "cannot read %s (package fonts-dejavu-core)\n", kFontFile);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const BodySymbol& symbol : kSymbols) {
        const QPainterPath glyph = CentredGlyph(font, symbol.character);
        if (glyph.isEmpty()) {
            std::fprintf(stderr, "%s has no glyph U+%04X\n", kFontFile, static_cast<unsigned>(symbol.character));
            return 1;
        }
        const QString path = folder + QStringLiteral("/") + QString::fromLatin1(symbol.file);
        if (!SymbolIcon(glyph).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(path));
    }
    return 0;
}
