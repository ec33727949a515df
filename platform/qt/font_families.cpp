/*
 * Lists the font families offered in menus, keeping only names that survive conversion to
 * Windows-1252. The names come from the installed fonts unless another source has been set.
 */
#include "platform/font_families.h"

#include <QString>
#include <QStringList>

#include "platform/qt/fonts_qt.h"
#include "platform/text_encoding.h"

namespace platform {

namespace {

constexpr std::size_t kLongestName = 255;

const FontFamilySource*& SourceOverride()
{
    static const FontFamilySource* source = nullptr;
    return source;
}

} // namespace

std::vector<std::string> InstalledFontFamilySource::Families() const
{
    std::vector<std::string> families;
    for (const QString& family : InstalledFamilyNames()) {
        // toStdString gives UTF-8, which FontFamiliesForMenus expects from whichever source is
        // current.
        families.push_back(family.toStdString());
    }
    return families;
}

const FontFamilySource& CurrentFontFamilySource()
{
    static const InstalledFontFamilySource installed;
    const FontFamilySource* source = SourceOverride();
    return source != nullptr ? *source : installed;
}

void SetFontFamilySourceForTesting(const FontFamilySource* source)
{
    // Only the pointer is kept, so the source must live as long as it is set; null brings back the
    // installed fonts.
    SourceOverride() = source;
}

std::vector<std::string> FontFamiliesForMenus()
{
    std::vector<std::string> names;
    for (const std::string& family : CurrentFontFamilySource().Families()) {
        const QString unicode = QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
        const std::u16string utf16(reinterpret_cast<const char16_t*>(unicode.utf16()),
                                   static_cast<std::size_t>(unicode.size()));
        std::string name = Utf16ToWin1252(utf16);
        // Converting back must give the same text, so a name with a character outside Windows-1252
        // is left out rather than shown altered. The length is that of the converted bytes: 255
        // still passes, 256 does not.
        if (name.size() <= kLongestName && Win1252ToUtf16(name) == utf16) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace platform
