/*
 * Builds a web address from a template by swapping one-letter placeholders for formatted values.
 * FillAddressTemplate scans the text once and asks AddressValueText for each replacement, which
 * formats angles and numbers and percent-encodes the name. A table of flags, indexed by the
 * letter's place in the list of letters, limits each placeholder to one replacement.
 */
#include "web/address_template.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/text_encoding.h"

namespace {

constexpr std::size_t kAddressPlaceholderLength = 3;
constexpr std::string_view kAddressPlaceholderLetters = "rdhwkngvup";
constexpr double kAddressFullCircleDegrees = 360.0;
// Half of the last decimal written: a right ascension that would print as
// 360.000000 is written as 0.
constexpr double kAddressHalfLastDecimal = 0.5e-6;

// A value that is not finite, or one too long for the buffer such as 1e300, comes out as zero.
// to_chars ignores the locale, so the decimal point is a full stop everywhere.
std::string AddressFixedText(double value)
{
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    std::array<char, 64> buffer {};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, 6);
    if (error != std::errc()) {
        return "0.000000";
    }
    return std::string(buffer.data(), end);
}

std::string AddressRightAscensionText(double degrees)
{
    if (!std::isfinite(degrees)) {
        degrees = 0.0;
    }
    // fmod keeps the sign of its input, so -10 stays -10 here and becomes 350 below.
    degrees = std::fmod(degrees, kAddressFullCircleDegrees);
    if (degrees < 0.0) {
        degrees += kAddressFullCircleDegrees;
    }
    // Tested after the wrap, since a tiny negative angle such as -1e-9 lands just below 360 and
    // would round up when printed.
    if (degrees >= kAddressFullCircleDegrees - kAddressHalfLastDecimal) {
        degrees = 0.0;
    }
    return AddressFixedText(degrees);
}

std::string AddressValueText(char letter, const AddressValues& values)
{
    switch (letter) {
    case 'r':
        return AddressRightAscensionText(values.r);
    case 'd':
        return AddressFixedText(values.d);
    case 'h':
        return AddressFixedText(values.h);
    case 'w':
        return AddressFixedText(values.w);
    case 'k':
        return std::to_string(values.k);
    case 'n':
        // Converted before encoding: the Windows-1252 byte E9 becomes C3 A9 and is written as
        // "%C3%A9".
        return PercentEncodeQueryValue(platform::Win1252ToUtf8(values.n));
    case 'g':
        return std::to_string(values.g);
    case 'u':
        return std::to_string(values.u);
    case 'v':
        return std::to_string(values.v);
    // Only 'p' gets here, because the caller passes letters from its own list.
    default:
        return std::to_string(values.p);
    }
}

bool IsAddressUnreservedByte(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
        || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

} // namespace

std::string PercentEncodeQueryValue(std::string_view utf8)
{
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(utf8.size());
    for (const char character : utf8) {
        const auto byte = static_cast<unsigned char>(character);
        if (IsAddressUnreservedByte(byte)) {
            encoded.push_back(character);
        } else {
            encoded.push_back('%');
            encoded.push_back(kHexDigits[byte >> 4]);
            encoded.push_back(kHexDigits[byte & 0x0F]);
        }
    }
    return encoded;
}

std::string FillAddressTemplate(std::string_view templateText, const AddressValues& values)
{
    std::array<bool, kAddressPlaceholderLetters.size()> filled {};
    std::string address;
    address.reserve(templateText.size());
    std::size_t at = 0;
    while (at < templateText.size()) {
        if (at + kAddressPlaceholderLength <= templateText.size() && templateText[at] == '_'
            && templateText[at + 2] == '_') {
            const std::size_t which = kAddressPlaceholderLetters.find(templateText[at + 1]);
            if (which != std::string_view::npos && !filled[which]) {
                filled[which] = true;
                address += AddressValueText(kAddressPlaceholderLetters[which], values);
                // Steps over both underscores, so in "_r_d_" the middle one is used up and "d_"
                // stays as text.
                at += kAddressPlaceholderLength;
                continue;
            }
        }
        // Moves on by a single character, so "__r_" keeps its first underscore and still finds
        // "_r_" at the second.
        address.push_back(templateText[at]);
        ++at;
    }
    if (address.size() > kMaxFilledAddressLength) {
        address.resize(kMaxFilledAddressLength);
    }
    return address;
}
