/*
 * Checks the conversion between Windows-1252 bytes and Unicode, for single characters and for
 * whole Qt strings. Win1252ByteOf gives no byte for a character outside the set, while ProgramText
 * writes a question mark in its place. QtText goes the other way and yields one UTF-16 unit per
 * byte.
 */
#include "platform/text_encoding.h"
#include "platform/qt/text_encoding_qt.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct CharacterCase {
    char32_t character;
    std::optional<std::uint8_t> byte;
};

TEST(Win1252Character, ByteOfOneCharacter)
{
    // Bytes 0x81 and 0x9D have no printable character and stand for the control of the same
    // number, but 0x80 belongs to the euro sign, so U+0080 gets none. 0x10041 would become 'A' if
    // it were cut to 16 bits.
    const std::vector<CharacterCase> cases = {
        {U'A', 0x41},   {U'\0', 0x00},  {U'?', 0x3F},     {U'\u007F', 0x7F}, {U'\u00A0', 0xA0},
        {U'é', 0xE9},   {U'ÿ', 0xFF},   {U'€', 0x80},     {U'Ÿ', 0x9F},      {U'\u0081', 0x81},
        {U'\u009D', 0x9D},
        {U'\u0080', std::nullopt},      // a C1 control that has a printable byte of its own
        {U'\u0100', std::nullopt},      {U'Ω', std::nullopt}, {U'\uFFFD', std::nullopt},
        {0xD800, std::nullopt},         {0xDC00, std::nullopt}, // lone surrogates
        {U'\U0001F600', std::nullopt},  {0x10041, std::nullopt}, // beyond the basic plane
    };
    for (const CharacterCase& c : cases) {
        EXPECT_EQ(platform::Win1252ByteOf(c.character), c.byte) << std::hex << static_cast<std::uint32_t>(c.character);
    }
}

TEST(Win1252QtText, EveryByteSurvivesTheRoundTrip)
{
    // The zero byte is included, so both directions must go by length and not stop at a
    // terminator.
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes.push_back(static_cast<char>(byte));
    }
    const QString text = platform::QtText(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0xE9), QChar(0x00E9));
    EXPECT_EQ(platform::ProgramText(text), bytes);
    EXPECT_TRUE(platform::QtText("").isEmpty());
    EXPECT_EQ(platform::ProgramText(QString()), "");
}

TEST(Win1252QtText, CharactersWithoutAByteBecomeQuestionMarks)
{
    EXPECT_EQ(platform::ProgramText(QString::fromUtf8("a\u03A9b\u20AC")), "a?b\x80");
    EXPECT_EQ(platform::ProgramText(QString::fromUcs4(U"x\U0001F600y")), "x?y"); // one mark for a surrogate pair
}

} // namespace
