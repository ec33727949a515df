#pragma once

#include <cstdint>

class LPascalString;

// The list of the texts of faint-star labels and region file names: 1 the
// label's prefix, 2 the separator before the star number, 3 the file
// extension.
inline constexpr std::int16_t kGSCNameTexts = 10060;

// The file name of a faint-star small region: its declination folder (the
// band whose last region is the first not below the number; "??" past the
// last band) + ":" + the number in four digits + ".GSC", as
// "N0000:0001.GSC".
void GSCRegionFileName(int region, LPascalString& text);
