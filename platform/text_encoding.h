#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Inside the program every text is 8-bit Windows-1252. These are the only
// conversions to and from Unicode; they happen at the platform boundary.
std::u16string Win1252ToUtf16(std::string_view text);
std::string Utf16ToWin1252(std::u16string_view text);   // unmapped characters become '?'
std::string Win1252ToUtf8(std::string_view text);
std::string Utf8ToWin1252(std::string_view text);       // unmapped or invalid sequences become '?'

// The Windows-1252 byte of one character, or none when it has no such byte.
std::optional<std::uint8_t> Win1252ByteOf(char32_t character);

// Text drawn in the "Symbol" font: Latin letters become Greek.
std::u16string SymbolToUtf16(std::string_view text);

// Windows-1252 upper-casing of one byte and of a buffer in place.
unsigned char UpperCase1252(unsigned char byte);
void UpperCase1252(char* text, std::size_t length);

// Locale-independent comparison of two Windows-1252 texts: letters by base
// letter, then accents, then case, then bytes. -1, 0 or 1; 0 only for
// identical byte strings.
int Compare1252(const unsigned char* a, std::size_t lengthA, const unsigned char* b, std::size_t lengthB);

} // namespace platform
