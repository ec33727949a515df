/*
 * Checks the conversions between Windows-1252, UTF-16 and UTF-8, the Symbol font's mapping to
 * Greek, and upper-casing and comparison of 1252 text. Conversion from 1252 loses nothing, while
 * conversion to it puts a question mark where no byte fits. The expected order ranks texts by base
 * letter first, then accent, then case. Non-ASCII bytes are written as escapes, with the literal
 * split wherever the next letter would be read as another hex digit.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Byte 0 is included, so the functions under test must go by length and not stop at a terminator.
std::string AllBytes()
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

int Compare(std::string_view a, std::string_view b)
{
    return platform::Compare1252(reinterpret_cast<const unsigned char*>(a.data()), a.size(),
                                 reinterpret_cast<const unsigned char*>(b.data()), b.size());
}

TEST(TextEncoding, EveryByteSurvivesBothRoundTrips)
{
    const std::string bytes = AllBytes();
    const std::u16string utf16 = platform::Win1252ToUtf16(bytes);
    ASSERT_EQ(utf16.size(), 256u);
    EXPECT_EQ(platform::Utf16ToWin1252(utf16), bytes);
    EXPECT_EQ(platform::Utf8ToWin1252(platform::Win1252ToUtf8(bytes)), bytes);
}

TEST(TextEncoding, KnownCharactersOfTheHighTable)
{
    // Bytes 0x81 and 0x9D have no character in the table and map to the control code of the same
    // number, which is what lets all 256 bytes make the round trip.
    const std::vector<std::pair<unsigned char, char16_t>> cases = {
        {0x80, u'€'}, {0x85, u'…'}, {0x91, u'‘'}, {0x94, u'”'}, {0x97, u'—'},
        {0x8A, u'Š'}, {0x9F, u'Ÿ'}, {0x81, 0x0081}, {0x9D, 0x009D}, {0xE9, u'é'},
    };
    for (const auto& [byte, unit] : cases) {
        const std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(platform::Win1252ToUtf16(text), std::u16string(1, unit)) << int(byte);
        EXPECT_EQ(platform::Utf16ToWin1252(std::u16string(1, unit)), text) << int(byte);
    }
    EXPECT_EQ(platform::Win1252ToUtf8("\x80"), "€");
    EXPECT_EQ(platform::Utf8ToWin1252("€ 5"), "\x80 5");
}

TEST(TextEncoding, CharactersOutsideTheTableBecomeQuestionMarks)
{
    EXPECT_EQ(platform::Utf16ToWin1252(u"Ω=\u0080"), "?=?"); // U+0080 has no byte: 0x80 is the euro
    // A surrogate pair is one character and gives one mark; on the next line each unpaired half
    // gives a mark of its own.
    EXPECT_EQ(platform::Utf16ToWin1252(u"a\U0001F600b"), "a?b");
    EXPECT_EQ(platform::Utf16ToWin1252(std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}), "a?b?");
    EXPECT_EQ(platform::Utf8ToWin1252("Ω"), "?");
    EXPECT_EQ(platform::Utf8ToWin1252("x\U0001F600y"), "x?y");
}

TEST(TextEncoding, InvalidUtf8BecomesQuestionMarks)
{
    // A valid beginning that is cut short gives one mark, so E2 82 becomes a single one. A byte
    // that cannot continue the sequence starts afresh: after E0, 80 is not allowed, so E0, 80 and
    // AF are each marked.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\xFF" "b", "a?b"},       // never a lead byte
        {"a\x80" "b", "a?b"},       // stray continuation byte
        {"a\xC3", "a?"},            // cut short at the end
        {"\xC3" "b", "?b"},         // cut short before a plain character
        {"\xC0\xAF", "??"},         // overlong form of '/'
        {"\xE0\x80\xAF", "???"},    // overlong three-byte form
        {"\xED\xA0\x80", "???"},    // encoded surrogate
        {"\xF4\x90\x80\x80", "????"}, // beyond U+10FFFF
        {"\xE2\x82", "?"},          // euro cut short: one mark for the partial character
    };
    for (const auto& [utf8, expected] : cases) {
        EXPECT_EQ(platform::Utf8ToWin1252(utf8), expected) << utf8;
    }
}

TEST(TextEncoding, SymbolFontGivesGreek)
{
    EXPECT_EQ(platform::SymbolToUtf16("abgdW"), u"αβγδΩ");
    EXPECT_EQ(platform::SymbolToUtf16("cjqvwxyz"), u"χϕθϖωξψζ");
    // J, V and Q give variant or unexpected letters (ϑ, ς, Θ), so the mapping cannot be worked out
    // from the Latin alphabet.
    EXPECT_EQ(platform::SymbolToUtf16("JVQ"), u"ϑςΘ");
    EXPECT_EQ(platform::SymbolToUtf16("1 \x80"), u"1 €");
}

TEST(TextEncoding, UpperCasing)
{
    // Most accented letters lie 0x20 above their capital, as 0xE9 and 0xC9 do, but 0xFF goes to
    // 0x9F and the 0x9A to 0x9E group differs by 0x10. The division sign sits inside the accented
    // range and must be left out.
    const std::vector<std::pair<unsigned char, unsigned char>> cases = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'},
        {0xE0, 0xC0}, {0xE9, 0xC9}, {0xFE, 0xDE}, {0xF7, 0xF7}, // ÷ stays
        {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F},
        {0xDF, 0xDF}, {0xB5, 0xB5}, // ß and µ stay
    };
    for (const auto& [byte, upper] : cases) {
        EXPECT_EQ(platform::UpperCase1252(byte), upper) << int(byte);
    }
    std::string text = "stra\xDF" "e \xE9t\xE9 \x9C" "uvre";
    platform::UpperCase1252(text.data(), text.size());
    EXPECT_EQ(text, "STRA\xDF" "E \xC9T\xC9 \x8C" "UVRE");
}

// A later difference in base letters beats an earlier one in accent or case: Äpfel precedes apple
// because f comes before p. Straße precedes Strasse because ß stands for one S, after which e is
// compared with the second s.
TEST(TextComparison, OrderOfTheTable)
{
    // Each text sorts strictly before the next one.
    const std::vector<std::vector<std::string>> chains = {
        {"\xC4" "pfel", "apple", "Apple", "Banana"},
        {"resume", "Resume", "r\xE9sum\xE9"},
        {"ab", "abc"},
        {"a-b", "a1", "ab"},
        {"", "a"},
        {" ", "\xD7", "0", "9", "a"},            // symbols (× too) before digits before letters
        {"\xB2", "\xB5", "1", "m"},               // ² and µ are symbols
        {"e", "E", "\xE9", "\xC9", "f"},          // accent outweighs case, base letter outweighs both
        {"Stra\xDF" "e", "Strasse", "Strazze"},   // ß counts as one S
        {"\x9A" "a", "\x8A" "a", "Sb"},           // š Š as S
        {"\xD8", "Ox", "\xF8y"},                  // Ø as O
    };
    for (const auto& chain : chains) {
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            // Every pair in a chain is compared, not just neighbours, so the order must also be
            // transitive; four texts give six pairs, each tried both ways round.
            for (std::size_t j = i + 1; j < chain.size(); ++j) {
                EXPECT_EQ(Compare(chain[i], chain[j]), -1) << chain[i] << " < " << chain[j];
                EXPECT_EQ(Compare(chain[j], chain[i]), 1) << chain[j] << " > " << chain[i];
            }
        }
    }
}

// Bytes that share a base letter still need a final tie-break, since 0 is reserved for identical
// text. Swapping the arguments must flip the sign, or a sort using this order would be
// inconsistent.
TEST(TextComparison, EqualOnlyForIdenticalBytes)
{
    const std::string bytes = AllBytes();
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const int order = Compare(bytes.substr(a, 1), bytes.substr(b, 1));
            ASSERT_EQ(order == 0, a == b) << a << " " << b;
            ASSERT_EQ(order, -Compare(bytes.substr(b, 1), bytes.substr(a, 1))) << a << " " << b;
        }
    }
    EXPECT_EQ(Compare("Apple", "Apple"), 0);
    EXPECT_EQ(Compare("", ""), 0);
    // Null pointers are accepted when both lengths are 0.
    EXPECT_EQ(platform::Compare1252(nullptr, 0, nullptr, 0), 0);
}

} // namespace
