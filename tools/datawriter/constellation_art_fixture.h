#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "tools/datawriter/constellation_art_writer.h"

namespace datawriter {

// A small constellation picture file for tests, with pictures for two
// constellations: Orion (59, 'PICT' 8059, 64 x 64 pixels) anchored on
// Betelgeuse, Bellatrix and Rigel, and Taurus (78, 'PICT' 8078, 16 x 16)
// anchored on Elnath, Alcyone and Aldebaran. Each picture is grey on black
// with a white 5 x 5 mark (3 x 3 in Taurus) centred on every anchor pixel.
// Every other constellation n has no picture and lies at right ascension
// 4n degrees on the equator.
inline constexpr std::int32_t kArtFixtureOrion = 59;
inline constexpr std::int32_t kArtFixtureTaurus = 78;
inline constexpr std::int16_t kArtFixturePictureBase = 8000;
inline constexpr std::int32_t kArtFixtureOrionSide = 64;
inline constexpr std::int32_t kArtFixtureTaurusSide = 16;
inline constexpr std::uint8_t kArtFixtureGrey = 0x60;

// An anchor of the fixture: its pixel and the star's J2000.0 place in
// degrees.
struct ArtFixtureAnchor {
    std::int32_t x;
    std::int32_t y;
    double rightAscension;
    double declination;
};
inline constexpr std::array<ArtFixtureAnchor, 3> kArtFixtureOrionAnchors{{
    {12, 12, 88.79294, 7.40706},    // Betelgeuse
    {48, 16, 81.28276, 6.34970},    // Bellatrix
    {52, 56, 78.63446, -8.20164},   // Rigel
}};
inline constexpr std::array<ArtFixtureAnchor, 3> kArtFixtureTaurusAnchors{{
    {2, 2, 81.57297, 28.60745},     // Elnath
    {14, 4, 56.87115, 24.10514},    // Alcyone
    {8, 14, 68.98016, 16.50930},    // Aldebaran
}};

ConstellationArtWriter ConstellationArtFixtureWriter();

// Writes that fixture and its companion at path.
void WriteConstellationArtFixture(const std::filesystem::path& path);

} // namespace datawriter
