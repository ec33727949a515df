#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a font is made from: exactly the fields that decide whether two fonts
// are the same. The face name is Windows-1252, at most 31 bytes.
// The weight from which a described font is bold.
constexpr std::int32_t kBoldFontWeight = 700;

struct FontDescription {
    std::int32_t height = 0;          // negative: pixel height of the characters; 0: 12 px
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;          // kBoldFontWeight and above: bold; below: normal
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outputPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName;
};

// A font made from a description: the family of its face name (through the
// system's substitution; an empty face name is the default family below),
// pixel size |height| (12 when 0), bold, italic and underlined as described,
// nothing else applied. A face named "Symbol" (any case) is a symbol font: it
// uses the symbol family (below) and its text has Latin letters mapped to
// Greek before it is measured or drawn.
class DeviceFont;
using FontHandle = DeviceFont*;

FontHandle CreateDeviceFont(const FontDescription& description);
void DisposeDeviceFont(FontHandle font);                 // null is allowed
bool IsSymbolFont(FontHandle font);
std::int32_t FontPixelSize(FontHandle font);             // 12 for null
// The family the system actually chose for the font.
std::string ResolvedFamily(FontHandle font);

// The sans-serif family that stands in when no other is known.
inline constexpr std::string_view kFallbackFontFamily = "DejaVu Sans";

// The family that draws symbol fonts; the drawing layer sets it to the
// application font. Until set: the fallback family.
void SetSymbolFontFamily(std::string_view family);
std::string SymbolFontFamily();

// The family of fonts made without a face name and of text drawn or measured
// without a font; the drawing layer sets it to the application font at start,
// so that such text never changes face later. Until set: the fallback family.
void SetDefaultFontFamily(std::string_view family);
std::string DefaultFontFamily();

// The installed font families (Windows-1252 names) in the system's order.
std::vector<std::string> InstalledFontFamilies();
// The family the system really uses for a requested family name.
std::string SubstitutedFamily(std::string_view family);

} // namespace platform
