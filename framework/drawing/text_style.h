#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"

// The font names chosen at start by ChooseDefaultFonts.
extern LPascalString255 gApplicationFontName;
extern LPascalString255 gSystemFontName;
extern LPascalString255 gSymbolFontName;

// Symbol font := "Symbol"; application font := the sans-serif family that
// ChooseApplicationFontFamily picks among the installed ones; system font :=
// the application font. Text drawn in "Symbol", text drawn without a font
// name and text measured without a font all use the application font's
// family, so framework text keeps one face from the first drawing on.
void ChooseDefaultFonts();

// The first of these sans-serif families that is installed: "Arial",
// "Verdana", "MS Sans Serif", then the families made to Arial's measures
// ("Liberation Sans", "Arimo", "Nimbus Sans"), then "DejaVu Sans"; when none
// is, "DejaVu Sans" all the same (the system then stands in for it).
std::string ChooseApplicationFontFamily(const std::vector<std::string>& installedFamilies);

// Whether an installed family has exactly this name, byte for byte.
bool FontFamilyExists(const LPascalString& name);

// The position of the family in the installed list (compared upper-cased),
// or 0 when none matches. An empty name looks up "Terminal".
void GetFontNumber(const LPascalString& name, std::int16_t& number);

// A font by name and size for the drawing layer.
class LTextStyle {
public:
    // Empty name, size 9, then the application font.
    LTextStyle();

    void SetDefaults();
    void GetFontName(LPascalString& name) const { name = fontName_; }
    void SetFontName(const LPascalString& name) { fontName_ = name; }
    std::int32_t GetSize() const { return size_; }
    void SetSize(std::int32_t size) { size_ = size; }
    std::int16_t GetFontNumber() const { return fontNumber_; }
    void SetFontNumber(std::int16_t number) { fontNumber_ = number; }
    // Number 1 and the application font's name; number 0 and the system
    // font's name.
    void UseApplicationFont();
    void UseSystemFont();
    // The drawing layer's text size := the nearest integer to scale x size,
    // and its font name := this style's name (or the symbol font's name).
    void ApplyScaled(double scale) const;
    void ApplyScaledSymbolFont(double scale) const;

private:
    LPascalString255 fontName_;
    std::int32_t size_ = 9;
    std::int16_t fontNumber_ = 1;
};
