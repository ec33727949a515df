#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The name entries of the bright stars: four tab-separated fields, the
// proper name, the Bayer letter (the Greek letter's Symbol-font character
// and its superscript digit), the Flamsteed number and the constellation
// (one character, 99 + its index in the program's constellation list).

struct StarNameTexts {
    std::vector<std::string> greekLetters;    // "a", "b", "g" ...
    std::vector<std::string> greekNames;      // "alpha", "beta" ... in the same order
    std::vector<std::string> constellations;  // "And" ... "Vul"
};

// The lists from the program's string table source (resources/strings).
StarNameTexts ReadStarNameTexts(const std::filesystem::path& stringsFile);

// The entry of a star from its proper name (Windows-1252, may be empty) and
// the catalogue's ten-character name column (Flamsteed number, Bayer
// abbreviation with an optional digit, constellation); empty when the star
// has none of a proper name, Bayer letter or Flamsteed number. An unknown
// abbreviation throws std::runtime_error naming the place.
std::string StarNameEntry(const std::string& properName, const std::string& nameColumn, const StarNameTexts& texts,
                          const std::string& where);
