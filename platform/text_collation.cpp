#include "platform/text_encoding.h"

#include <array>
#include <cstdint>

// Upper-casing and comparison of Windows-1252 text. Both are fixed tables, so
// the results never depend on the machine's locale.

namespace platform {

namespace {

struct LetterInfo {
    unsigned char byte;
    char base;      // base letter, upper case
    bool upper;     // upper-case form
};

// Every accented letter and its base letter, in both cases.
constexpr std::array<LetterInfo, 69> kAccentedLetters = {{
    {0xC0, 'A', true}, {0xC1, 'A', true}, {0xC2, 'A', true}, {0xC3, 'A', true}, {0xC4, 'A', true},
    {0xC5, 'A', true}, {0xC6, 'A', true}, {0xC7, 'C', true}, {0xC8, 'E', true}, {0xC9, 'E', true},
    {0xCA, 'E', true}, {0xCB, 'E', true}, {0xCC, 'I', true}, {0xCD, 'I', true}, {0xCE, 'I', true},
    {0xCF, 'I', true}, {0xD0, 'D', true}, {0xD1, 'N', true}, {0xD2, 'O', true}, {0xD3, 'O', true},
    {0xD4, 'O', true}, {0xD5, 'O', true}, {0xD6, 'O', true}, {0xD8, 'O', true}, {0xD9, 'U', true},
    {0xDA, 'U', true}, {0xDB, 'U', true}, {0xDC, 'U', true}, {0xDD, 'Y', true}, {0xDE, 'T', true},
    {0x9F, 'Y', true}, {0x8A, 'S', true}, {0x8E, 'Z', true}, {0x8C, 'O', true},
    {0xE0, 'A', false}, {0xE1, 'A', false}, {0xE2, 'A', false}, {0xE3, 'A', false}, {0xE4, 'A', false},
    {0xE5, 'A', false}, {0xE6, 'A', false}, {0xE7, 'C', false}, {0xE8, 'E', false}, {0xE9, 'E', false},
    {0xEA, 'E', false}, {0xEB, 'E', false}, {0xEC, 'I', false}, {0xED, 'I', false}, {0xEE, 'I', false},
    {0xEF, 'I', false}, {0xF0, 'D', false}, {0xF1, 'N', false}, {0xF2, 'O', false}, {0xF3, 'O', false},
    {0xF4, 'O', false}, {0xF5, 'O', false}, {0xF6, 'O', false}, {0xF8, 'O', false}, {0xF9, 'U', false},
    {0xFA, 'U', false}, {0xFB, 'U', false}, {0xFC, 'U', false}, {0xFD, 'Y', false}, {0xFE, 'T', false},
    {0xFF, 'Y', false}, {0x9A, 'S', false}, {0x9E, 'Z', false}, {0x9C, 'O', false}, {0xDF, 'S', false},
}};

constexpr unsigned char UpperOf(unsigned char byte)
{
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<unsigned char>(byte - 0x20);
    }
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) {
        return static_cast<unsigned char>(byte - 0x20);
    }
    switch (byte) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0x9E: return 0x8E; // ž
    case 0xFF: return 0x9F; // ÿ
    default: return byte;   // ß and µ have no capital here
    }
}

// Weights of one byte at the three levels of comparison.
struct CollationTables {
    std::array<std::uint16_t, 256> base{};   // level 1: symbols by byte, then digits, then letters
    std::array<std::uint8_t, 256> accent{};  // level 2: 0 for plain letters and every non-letter
    std::array<std::uint8_t, 256> casing{};  // level 3: 1 for upper-case letters
    std::array<unsigned char, 256> upper{};
};

constexpr std::uint16_t kFirstDigitWeight = 256;
constexpr std::uint16_t kFirstLetterWeight = kFirstDigitWeight + 10;

constexpr void AddLetter(CollationTables& tables, const LetterInfo& letter)
{
    tables.base[letter.byte] = static_cast<std::uint16_t>(kFirstLetterWeight + (letter.base - 'A'));
    // Accented forms of one base letter are told apart by the byte of their
    // capital (its own byte when it has none), the same in both cases.
    tables.accent[letter.byte] = UpperOf(letter.byte);
    tables.casing[letter.byte] = letter.upper ? 1 : 0;
}

constexpr CollationTables MakeCollationTables()
{
    CollationTables tables;
    for (int byte = 0; byte < 256; ++byte) {
        tables.base[byte] = static_cast<std::uint16_t>(byte);
        tables.upper[byte] = UpperOf(static_cast<unsigned char>(byte));
    }
    for (int digit = 0; digit < 10; ++digit) {
        tables.base['0' + digit] = static_cast<std::uint16_t>(kFirstDigitWeight + digit);
    }
    for (int letter = 0; letter < 26; ++letter) {
        tables.base['A' + letter] = static_cast<std::uint16_t>(kFirstLetterWeight + letter);
        tables.base['a' + letter] = static_cast<std::uint16_t>(kFirstLetterWeight + letter);
        tables.casing['A' + letter] = 1;
    }
    for (const LetterInfo& letter : kAccentedLetters) {
        AddLetter(tables, letter);
    }
    return tables;
}

constexpr CollationTables kTables = MakeCollationTables();

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

unsigned char UpperCase1252(unsigned char byte)
{
    return kTables.upper[byte];
}

void UpperCase1252(char* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>(kTables.upper[static_cast<unsigned char>(text[i])]);
    }
}

int Compare1252(const unsigned char* a, std::size_t lengthA, const unsigned char* b, std::size_t lengthB)
{
    // One pass: the first base-letter difference decides at once; the first
    // accent, case and byte differences are remembered for texts that are
    // equal at the levels above them.
    const std::size_t common = lengthA < lengthB ? lengthA : lengthB;
    int accentOrder = 0;
    int caseOrder = 0;
    int byteOrder = 0;
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char ca = a[i];
        const unsigned char cb = b[i];
        if (ca == cb) {
            continue;
        }
        const int baseOrder = kTables.base[ca] - kTables.base[cb];
        if (baseOrder != 0) {
            return Sign(baseOrder);
        }
        if (accentOrder == 0) {
            accentOrder = Sign(kTables.accent[ca] - kTables.accent[cb]);
        }
        if (caseOrder == 0) {
            caseOrder = Sign(kTables.casing[ca] - kTables.casing[cb]);
        }
        if (byteOrder == 0) {
            byteOrder = ca < cb ? -1 : 1;
        }
    }
    if (lengthA != lengthB) {
        return lengthA < lengthB ? -1 : 1;
    }
    if (accentOrder != 0) {
        return accentOrder;
    }
    return caseOrder != 0 ? caseOrder : byteOrder;
}

} // namespace platform
