/*
 * Reduces a star's type text to a one-byte code in two stages. SpectralCodeOfType strips brackets,
 * the metallic-line notation and lower-case prefixes, and CodeOfClass then matches what remains by
 * its first characters and one digit. Text after that digit, such as the luminosity class, has no
 * effect.
 */
#include "tools/databuild/star_spectral_code.h"

#include <cctype>
#include <string>

namespace {

constexpr std::string_view kTemperatureClasses = "OBAFGKM";
constexpr std::uint8_t kSClassBase = 80;
constexpr std::uint8_t kCarbonBase = 90;
constexpr std::uint8_t kWNCode = 100;
constexpr std::uint8_t kWCBase = 100;
constexpr std::uint8_t kWCWithoutDigit = 101;
constexpr std::uint8_t kNClassBase = 120;
constexpr std::uint8_t kRClassBase = 130;

bool IsUpper(char c)
{
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}

bool IsLower(char c)
{
    return std::islower(static_cast<unsigned char>(c)) != 0;
}

// The digit at the position, or -1.
int DigitAt(std::string_view text, std::size_t at)
{
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0 ? text[at] - '0' : -1;
}

// For the classes that mean nothing without a digit: a missing one makes the whole type unknown
// instead of giving the bare base.
std::uint8_t WithDigit(std::uint8_t base, int digit)
{
    return digit < 0 ? kUnknownSpectralCode : static_cast<std::uint8_t>(base + digit);
}

// The class of a type with the brackets, the metallic-line notation and the
// luminosity prefixes gone.
std::uint8_t CodeOfClass(std::string_view t)
{
    // The order of the tests matters, as longer prefixes must come before shorter ones: "C-R4"
    // gives 134 here but would give 94 in the plain "C" branch. "WN" and "WC" precede "W" for the
    // same reason.
    if (t.starts_with("C-R") || t.starts_with("R")) {
        return WithDigit(kRClassBase, DigitAt(t, t.starts_with("C-R") ? 3 : 1));
    }
    if (t.starts_with("C-N") || t.starts_with("N")) {
        return WithDigit(kNClassBase, DigitAt(t, t.starts_with("C-N") ? 3 : 1));
    }
    if (t.starts_with("C")) {
        std::size_t at = 1;
        // Skips a dash and further capitals to reach the digit, so "C-J4" gives 94.
        while (at < t.size() && (t[at] == '-' || IsUpper(t[at]))) {
            ++at;
        }
        return WithDigit(kCarbonBase, DigitAt(t, at));
    }
    if (t.starts_with("WN")) {
        return kWNCode;
    }
    if (t.starts_with("WC")) {
        const int digit = DigitAt(t, 2);
        return digit < 0 ? kWCWithoutDigit : static_cast<std::uint8_t>(kWCBase + digit);
    }
    if (t.starts_with("W")) {
        return WithDigit(0, DigitAt(t, 1));
    }
    if (t.starts_with("S")) {
        return WithDigit(kSClassBase, DigitAt(t, 1));
    }
    const std::size_t temperatureClass = t.empty() ? std::string_view::npos : kTemperatureClasses.find(t.front());
    if (temperatureClass == std::string_view::npos) {
        return kUnknownSpectralCode;
    }
    const int digit = DigitAt(t, 1);
    // "G2V" has index 4 and gives (4 + 1) x 10 + 2 = 52. The highest result is 79 for "M9", just
    // below the S codes. Only one digit counts, so "K1.5" gives 61.
    return static_cast<std::uint8_t>((temperatureClass + 1) * 10 + (digit < 0 ? 0 : digit));
}

} // namespace

std::uint8_t SpectralCodeOfType(std::string_view type)
{
    std::string text;
    for (const char c : type) {
        if (c != '(' && c != ')') {
            text.push_back(c);
        }
    }
    std::string_view t = text;
    // Metallic-line stars ("kA2hA5mA7V") are classed by their hydrogen type.
    if (t.size() > 1 && t.front() == 'k' && IsUpper(t[1])) {
        // "kA2hA5mA7V" becomes "A5mA7V" and gives 35. Without an 'h' the text stays whole, and the
        // loop below drops just the 'k'.
        const std::size_t hydrogen = t.find('h');
        if (hydrogen != std::string_view::npos) {
            t.remove_prefix(hydrogen + 1);
        }
    }
    // Lower-case prefixes go, so "sdB1" is classed as "B1" and gives 21; a capital D, as in "DA2",
    // stays and ends as unknown.
    while (!t.empty() && IsLower(t.front())) {
        t.remove_prefix(1);
    }
    return CodeOfClass(t);
}
