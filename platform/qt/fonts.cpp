/*
 * Creates device fonts and answers questions about their widths, metrics, laid-out texts and
 * families. A font's QFont is settled at creation, so each handle can fill its caches on first
 * request and reuse them. A null handle stands for the default font, which is remade when the
 * default family changes and is measured anew on each call. Widths and layouts both take their
 * characters from TextForFont, so what is measured matches what is laid out.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <QFontInfo>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStaticText>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/qt/drawing_internal.h"
#include "platform/qt/fonts_qt.h"
#include "platform/text_encoding.h"
#include "platform/qt/text_encoding_qt.h"
#include "platform/widget_application.h"

namespace platform {

class DeviceFont {
public:
    QFont font;
    bool symbol = false;
    std::int32_t pixelSize = 12;
    // What Qt measured of the font, which never changes once made: the
    // widths of texts drawn in it and its metrics. Labels repeat a few texts
    // every frame, and measuring a text shapes it anew each time.
    std::unordered_map<std::string, std::int32_t> widths;
    std::optional<FontMetricsInfo> metrics;
    // Texts drawn in the font, laid out once, and the exact ascent that
    // places them on their baseline.
    std::unordered_map<std::string, QStaticText> layouts;
    std::optional<double> layoutAscent;
};

namespace {

constexpr std::int32_t kDefaultPixelSize = 12;
// A font forgets its measured widths when it holds this many.
constexpr std::size_t kMaxMeasuredWidths = 1024;

FontMetricsInfo MeasuredMetrics(const QFont& font)
{
    const QFontMetrics metrics(font);
    // A negative leading counts as 0, so it cannot pull lines together: -1 gives 0, while 2 stays
    // 2.
    return {static_cast<std::int16_t>(metrics.ascent()), static_cast<std::int16_t>(metrics.descent()),
        static_cast<std::int16_t>(metrics.maxWidth()), static_cast<std::int16_t>(std::max(0, metrics.leading()))};
}

std::string& SymbolFamilyStorage()
{
    static std::string family(kFallbackFontFamily);
    return family;
}

std::string& DefaultFamilyStorage()
{
    static std::string family(kFallbackFontFamily);
    return family;
}

// Compares without regard to ASCII case and independently of the locale: "SYMBOL" matches,
// "Symbols" fails on its length. The length check also keeps the index within kSymbol.
bool IsSymbolName(std::string_view name)
{
    constexpr std::string_view kSymbol = "symbol";
    if (name.size() != kSymbol.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kSymbol[i]) {
            return false;
        }
    }
    return true;
}

QFont MakeQtFont(const QString& family, std::int32_t pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

} // namespace

// Fonts, input state and drag and drop need a running GUI application; the one
// application of the program also serves windows, so it is the widget one.
void EnsureGuiApplication()
{
    EnsureWidgetApplication();
}

const QFont& QtFontOf(FontHandle font)
{
    if (font != nullptr) {
        return font->font;
    }
    EnsureGuiApplication();
    static std::optional<std::string> madeFrom;
    static QFont defaultFont;
    // An empty optional differs from every string, so the first call makes the font whatever the
    // family is. Later calls remake it only after SetDefaultFontFamily has changed the name, and
    // references handed out earlier then show the new font.
    if (madeFrom != DefaultFamilyStorage()) {
        madeFrom = DefaultFamilyStorage();
        defaultFont = MakeQtFont(QtText(*madeFrom), kDefaultPixelSize);
    }
    return defaultFont;
}

// The caller owns the font and ends it with DisposeDeviceFont.
FontHandle CreateDeviceFont(const FontDescription& description)
{
    EnsureGuiApplication();
    auto* font = new DeviceFont;
    // Only the first 31 bytes of the face name count, both for the symbol test and for the family
    // lookup.
    const std::string_view face = std::string_view(description.faceName).substr(0, 31);
    font->symbol = IsSymbolName(face);
    // The sign of the height is ignored: 16 and -16 both give 16 pixels, and 0 gives the default
    // of 12.
    font->pixelSize = description.height == 0 ? kDefaultPixelSize : std::abs(description.height);
    std::string_view family = face;
    // A symbol font takes its family from the setting, but its flag stays set, so its texts are
    // still converted as symbol text.
    if (font->symbol) {
        family = SymbolFamilyStorage();
    } else if (face.empty()) {
        family = DefaultFamilyStorage();
    }
    font->font = MakeQtFont(QtText(family), font->pixelSize);
    font->font.setBold(description.weight >= kBoldFontWeight);
    font->font.setItalic(description.italic != 0);
    font->font.setUnderline(description.underline != 0);
    return font;
}

void DisposeDeviceFont(FontHandle font)
{
    delete font;
}

bool IsSymbolFont(FontHandle font)
{
    return font != nullptr && font->symbol;
}

std::int32_t FontPixelSize(FontHandle font)
{
    return font != nullptr ? font->pixelSize : kDefaultPixelSize;
}

// QFontInfo tells the family Qt really matched, which may differ from the one asked for.
std::string ResolvedFamily(FontHandle font)
{
    return ProgramText(QFontInfo(QtFontOf(font)).family());
}

// Affects fonts created from now on; existing symbol fonts keep the family they were made with.
void SetSymbolFontFamily(std::string_view family)
{
    SymbolFamilyStorage() = std::string(family);
}

std::string SymbolFontFamily()
{
    return SymbolFamilyStorage();
}

// The null handle follows this at its next use, while fonts already created keep their family.
void SetDefaultFontFamily(std::string_view family)
{
    DefaultFamilyStorage() = std::string(family);
}

std::string DefaultFontFamily()
{
    return DefaultFamilyStorage();
}

QStringList PlainFamilyNames(const QStringList& families)
{
    QStringList plain;
    for (const QString& family : families) {
        // Qt may add a foundry in brackets to tell equal families apart: "Courier [Foundry]"
        // becomes "Courier". A tag at position 0 is kept, since cutting it would leave an empty
        // name.
        const qsizetype tag = family.lastIndexOf(QStringLiteral(" ["));
        plain.append(tag > 0 && family.endsWith(QLatin1Char(']')) ? family.left(tag) : family);
    }
    // Names equal but for case are ordered by exact comparison, which puts identical ones side by
    // side, as std::unique needs. "Arial" and "arial" both stay; two "Courier" entries become one.
    std::sort(plain.begin(), plain.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    plain.erase(std::unique(plain.begin(), plain.end()), plain.end());
    return plain;
}

QStringList InstalledFamilyNames()
{
    EnsureGuiApplication();
    return PlainFamilyNames(QFontDatabase::families());
}

std::vector<std::string> InstalledFontFamilies()
{
    std::vector<std::string> families;
    for (const QString& family : InstalledFamilyNames()) {
        families.push_back(ProgramText(family));
    }
    return families;
}

std::string SubstitutedFamily(std::string_view family)
{
    EnsureGuiApplication();
    return ProgramText(QFontInfo(MakeQtFont(QtText(family), kDefaultPixelSize)).family());
}

std::int32_t QtTextWidth(FontHandle font, std::string_view bytes)
{
    if (bytes.empty()) {
        return 0;
    }
    // There is no DeviceFont to hold a cache here, and the default family may change between
    // calls.
    if (font == nullptr) {
        return QFontMetrics(QtFontOf(font)).horizontalAdvance(TextForFont(font, bytes));
    }
    const auto known = font->widths.find(std::string(bytes));
    if (known != font->widths.end()) {
        return known->second;
    }
    // Emptying the whole cache before adding keeps it at 1024 entries at most, with no record of
    // which were used last.
    if (font->widths.size() >= kMaxMeasuredWidths) {
        font->widths.clear();
    }
    const std::int32_t width = QFontMetrics(font->font).horizontalAdvance(TextForFont(font, bytes));
    font->widths.emplace(std::string(bytes), width);
    return width;
}

FontMetricsInfo QtFontMetrics(FontHandle font)
{
    if (font == nullptr) {
        return MeasuredMetrics(QtFontOf(font));
    }
    if (!font->metrics) {
        font->metrics = MeasuredMetrics(font->font);
    }
    return *font->metrics;
}

double QtLayoutAscent(FontHandle font)
{
    if (font == nullptr) {
        return QFontMetricsF(QtFontOf(font)).ascent();
    }
    if (!font->layoutAscent) {
        font->layoutAscent = QFontMetricsF(font->font).ascent();
    }
    return *font->layoutAscent;
}

// The layout belongs to the font. Adding others does not move it, but a full cache is emptied by a
// later call and disposing of the font frees it, so use the pointer at once. A null handle has no
// layouts and gives null.
const QStaticText* QtTextLayout(FontHandle font, std::string_view bytes)
{
    if (font == nullptr) {
        return nullptr;
    }
    const auto known = font->layouts.find(std::string(bytes));
    if (known != font->layouts.end()) {
        return &known->second;
    }
    if (font->layouts.size() >= kMaxMeasuredWidths) {
        font->layouts.clear();
    }
    QStaticText layout(TextForFont(font, bytes));
    // Without this, text that looks like markup could be laid out as rich text.
    layout.setTextFormat(Qt::PlainText);
    layout.setPerformanceHint(QStaticText::AggressiveCaching);
    // Lays the text out now, for an untransformed painter using this same font; drawing under
    // another font or transform makes Qt lay it out again.
    layout.prepare(QTransform(), font->font);
    return &font->layouts.emplace(std::string(bytes), std::move(layout)).first->second;
}

QString TextForFont(FontHandle font, std::string_view bytes)
{
    return IsSymbolFont(font) ? QString::fromStdU16String(SymbolToUtf16(bytes)) : QtText(bytes);
}

} // namespace platform
