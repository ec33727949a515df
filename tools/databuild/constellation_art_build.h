#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datawriter/constellation_art_writer.h"

// The constellation art step: stellarium-data's western constellation
// pictures, placed on the sky by the three anchor stars of
// constellationsart.fab, written unscaled as 'PICT' 8000 + n into
// "Constellation Art.ssd.qtr" beside the kind-9 file "Constellation Art.ssd",
// with their credits. Constellations without a picture lie at their label
// point (kstars-data's cnames.dat). Constellations are numbered and their
// label points read by the constellations step's readers. Every check that
// fails throws std::runtime_error naming the constellation or the line.

inline constexpr std::int16_t kConstellationArtPictureBase = 8000;
// A picture whose centre lies farther than this from its label direction is
// taken for a wrong placement.
inline constexpr double kLargestArtCentreOffset = 30.0;   // degrees

// One line of constellationsart.fab: the abbreviation, the image's file name
// and three anchors, each a pixel (origin top-left, y downward) and a
// Hipparcos number.
struct ArtLine {
    std::string abbreviation;
    std::string image;
    std::array<double, 3> x{};
    std::array<double, 3> y{};
    std::array<std::int32_t, 3> hip{};
};
std::vector<ArtLine> ParseArtLines(std::string_view text, const std::string& where);

struct ConstellationArtReport {
    std::int32_t pictures = 0;
    std::vector<std::string> withoutPicture;   // abbreviations
    double largestCentreOffset = 0.0;          // degrees
    std::string largestCentreOffsetName;
    std::uintmax_t companionBytes = 0;
};

// Builds the files under outFolder from the packages installed under root,
// the constellation table and the picture-id table.
ConstellationArtReport BuildConstellationArt(const std::filesystem::path& root, const std::filesystem::path& table,
                                             const std::filesystem::path& pictureIds,
                                             const std::filesystem::path& outFolder);
