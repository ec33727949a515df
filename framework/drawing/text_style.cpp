/*
 * Picks the framework's default font families from the installed ones and carries font choices to
 * the drawing layer. ChooseDefaultFonts fills three global names, and a style takes its name from
 * them when it is built or switched, so the globals have to be filled before the first style is
 * made. Applying a style passes on only its scaled size and a font name; the font number is merely
 * stored for callers.
 */
#include "framework/drawing/text_style.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "platform/fonts.h"
#include "platform/text_encoding.h"

LPascalString255 gApplicationFontName;
LPascalString255 gSystemFontName;
LPascalString255 gSymbolFontName;

namespace {

std::string UpperCased(std::string_view text)
{
    std::string upper(text);
    platform::UpperCase1252(upper.data(), upper.size());
    return upper;
}

std::int16_t ScaledSize(double scale, std::int32_t size)
{
    // Rounds halves away from zero: scale 1.5 and size 9 give 13.5, so 14.
    return static_cast<std::int16_t>(std::lround(scale * size));
}

} // namespace

void ChooseDefaultFonts()
{
    gSymbolFontName = "Symbol";
    const std::string family = ChooseApplicationFontFamily(platform::InstalledFontFamilies());
    gApplicationFontName.Assign(family.data(), static_cast<std::int32_t>(family.size()));
    gSystemFontName = gApplicationFontName;
    platform::SetSymbolFontFamily(family);
    platform::SetDefaultFontFamily(family);
}

std::string ChooseApplicationFontFamily(const std::vector<std::string>& installedFamilies)
{
    // The order here is the preference; the order of the installed list has no effect. With
    // "Verdana" and "Arial" both installed, "Arial" wins wherever it stands.
    for (std::string_view candidate : {std::string_view("Arial"), std::string_view("Verdana"),
                                       std::string_view("MS Sans Serif"), std::string_view("Liberation Sans"),
                                       std::string_view("Arimo"), std::string_view("Nimbus Sans"),
                                       platform::kFallbackFontFamily}) {
        if (std::find(installedFamilies.begin(), installedFamilies.end(), candidate) != installedFamilies.end()) {
            return std::string(candidate);
        }
    }
    return std::string(platform::kFallbackFontFamily);
}

bool FontFamilyExists(const LPascalString& name)
{
    for (const std::string& family : platform::InstalledFontFamilies()) {
        if (family == name.Text()) {
            return true;
        }
    }
    return false;
}

void GetFontNumber(const LPascalString& name, std::int16_t& number)
{
    const std::string wanted = UpperCased(name.Length() == 0 ? std::string_view("Terminal") : name.Text());
    const std::vector<std::string> families = platform::InstalledFontFamilies();
    // Set before the search so that a miss leaves 0. The first installed family also has position
    // 0, so callers cannot tell the two apart by the number. Case is ignored here, unlike in
    // FontFamilyExists: "arial" finds "Arial" here but does not exist there.
    number = 0;
    for (std::size_t i = 0; i < families.size(); ++i) {
        if (UpperCased(families[i]) == wanted) {
            number = static_cast<std::int16_t>(i);
            return;
        }
    }
}

LTextStyle::LTextStyle()
{
    SetDefaults();
}

void LTextStyle::SetDefaults()
{
    fontName_ = "";
    size_ = 9;
    UseApplicationFont();
}

void LTextStyle::UseApplicationFont()
{
    fontNumber_ = 1;
    fontName_ = gApplicationFontName;
}

void LTextStyle::UseSystemFont()
{
    fontNumber_ = 0;
    fontName_ = gSystemFontName;
}

void LTextStyle::ApplyScaled(double scale) const
{
    gDrawContext.SetTextSize(ScaledSize(scale, size_));
    gDrawContext.SetFontName(fontName_);
}

void LTextStyle::ApplyScaledSymbolFont(double scale) const
{
    gDrawContext.SetTextSize(ScaledSize(scale, size_));
    gDrawContext.SetFontName(gSymbolFontName);
}
