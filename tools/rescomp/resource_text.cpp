/*
 * Converts between the UTF-8 text of JSON sources and the Windows-1252 bytes and 32-bit codes of
 * resources. ResourceText walks a string one UTF-8 sequence at a time, so that a fault can name
 * the exact character by its code point. FourCharCode relies on it for the character checks and
 * then packs the four bytes into a number, and FourCCText undoes that packing for messages. Faults
 * leave as FieldError under the field name that the caller passed in.
 */
#include "tools/rescomp/resource_text.h"

#include <algorithm>
#include <cstdio>

#include "platform/big_endian_reader.h"
#include "platform/text_encoding.h"
#include "tools/rescomp/compile_error.h"
#include "tools/rescomp/json_values.h"

namespace rescomp {

namespace {

// Length of the UTF-8 sequence that starts with `lead` (the parser has
// already checked that the text is valid UTF-8).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xF0) {
        return 4;
    }
    return lead >= 0xE0 ? 3 : 2;
}

// Expects a sequence of two to four bytes, since ResourceText handles single bytes before it gets
// here. For the euro sign, E2 82 AC gives 0x2000 | 0x80 | 0x2C, so the text is "U+20AC".
std::string CodePointText(const std::string& sequence)
{
    std::uint32_t code = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(sequence.data());
    switch (sequence.size()) {
    case 2: code = ((bytes[0] & 0x1Fu) << 6) | (bytes[1] & 0x3Fu); break;
    case 3: code = ((bytes[0] & 0x0Fu) << 12) | ((bytes[1] & 0x3Fu) << 6) | (bytes[2] & 0x3Fu); break;
    default:
        code = ((bytes[0] & 0x07u) << 18) | ((bytes[1] & 0x3Fu) << 12) | ((bytes[2] & 0x3Fu) << 6) | (bytes[3] & 0x3Fu);
        break;
    }
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

bool AlteredByMacConversion(unsigned char byte)
{
    return byte == 161 || (byte >= 210 && byte <= 213);
}

} // namespace

std::string ResourceText(const nlohmann::json& value, const std::string& field, std::size_t maxBytes)
{
    if (!value.is_string()) {
        throw FieldError(field, "expected a text, found " + DescribeValue(value));
    }
    const std::string& utf8 = value.get_ref<const std::string&>();
    std::string result;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        const std::string sequence = utf8.substr(at, length);
        at += length;
        if (length == 1) {
            result += sequence;
            continue;
        }
        const std::string converted = platform::Utf8ToWin1252(sequence);
        // An ASCII "?" has already taken the single-byte branch, so a "?" here can only stand in
        // for a character that Windows-1252 lacks.
        if (converted.size() != 1 || converted == "?") {
            throw FieldError(field, "character " + CodePointText(sequence) + " is outside Windows-1252");
        }
        if (AlteredByMacConversion(static_cast<unsigned char>(converted[0]))) {
            throw FieldError(field, "character " + CodePointText(sequence) + " (\"" + sequence
                    + "\") is not allowed: the program's character conversion alters it");
        }
        result += converted;
    }
    // The limit counts converted bytes, not UTF-8 ones: "é" takes two bytes in the source but one
    // here.
    if (result.size() > maxBytes) {
        throw FieldError(field, "text of " + std::to_string(result.size()) + " bytes is longer than its "
                + std::to_string(maxBytes) + "-byte field");
    }
    return result;
}

platform::FourCC FourCharCode(const nlohmann::json& value, const std::string& field, bool allowNumber)
{
    if (allowNumber && value.is_number()) {
        return static_cast<platform::FourCC>(IntegerInRange(value, field, 0, 0xFFFFFFFFll));
    }
    if (!value.is_string()) {
        throw FieldError(field, std::string("expected four characters") + (allowNumber ? " or a number" : "")
                + ", found " + DescribeValue(value));
    }
    const std::string code = ResourceText(value, field, 4);
    // Codes that are too long have already failed the 4-byte limit in ResourceText, so this
    // catches the short ones.
    if (code.size() != 4) {
        throw FieldError(field, "\"" + value.get<std::string>() + "\" is not four characters");
    }
    // The first character lands in the highest byte: "STR#" becomes 0x53545223.
    return platform::BigEndianReader(code.data(), code.size()).ReadFourCC();
}

std::string FourCCText(platform::FourCC code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        text += static_cast<char>((code >> shift) & 0xFF);
    }
    return "'" + platform::Win1252ToUtf8(text) + "'";
}

} // namespace rescomp
