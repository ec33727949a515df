#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The Bright Star Catalogue as the xplanet package ships it: one star a
// line, declination (degrees), right ascension (hours), V, the quoted
// ten-character name column, HR, HD and SAO numbers (0 where none).

struct BSCStar {
    double declination = 0;      // degrees, J2000
    double rightAscension = 0;   // hours
    std::int16_t magnitude = 0;  // V x 100
    std::string name;            // the ten characters between the quotes
    std::int32_t hr = 0;
    std::int32_t hd = 0;
    std::int32_t sao = 0;
};

// The stars of the file's text, in file order; comment and blank lines
// skipped, a damaged line refused with its number.
std::vector<BSCStar> ReadBSCStars(std::string_view text, const std::string& name);
