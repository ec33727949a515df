/*
 * Converts in both directions by way of UTF-16, the form QString holds, and leaves the character
 * mapping to platform/text_encoding.h.
 */
#include "platform/qt/text_encoding_qt.h"

#include "platform/text_encoding.h"

namespace platform {

QString QtText(std::string_view text)
{
    return QString::fromStdU16String(Win1252ToUtf16(text));
}

std::string ProgramText(const QString& text)
{
    return Utf16ToWin1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

} // namespace platform
