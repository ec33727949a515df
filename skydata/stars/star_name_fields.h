#pragma once

#include <cstdint>

#include "framework/core/pascal_string.h"

// A star name entry's text: proper name, Bayer letter (a Greek letter in the
// symbol font, with an optional number), Flamsteed number and constellation
// (one character, 99 + the constellation's index), separated by tabs.
inline constexpr char kStarNameFieldSeparator = '\t';
// The constellation character of index 1 ("And"); index 88 is "Vul".
inline constexpr int kConstellationCodeBase = 99;
inline constexpr int kConstellationCount = 88;
// The constellations' abbreviations, genitives and names, in the same order.
inline constexpr std::int16_t kConstellationAbbreviations = 10055;
inline constexpr std::int16_t kConstellationGenitives = 10056;
inline constexpr std::int16_t kConstellationNames = 10058;

// Copies the characters from position start (1-based) up to the next tab or
// the end of the text into field; answers the position after the tab.
std::int32_t ExtractTabField(const LPascalString& text, std::int32_t start, LPascalString& field);

// The four fields of an entry text; each empty where the text has none.
struct StarNameFields {
    explicit StarNameFields(const LPascalString& entry);

    LPascalString255 properName;
    LPascalString255 bayer;
    LPascalString255 flamsteed;
    LPascalString255 constellation;
};

// Appends the constellation of the character as its genitive or its
// abbreviation; nothing for a character that names none.
void AppendConstellation(LPascalString& text, const LPascalString& constellation, bool genitive);
