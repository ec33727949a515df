#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/datawriter/catalogue_file_writer.h"
#include "tools/datawriter/constellation_resources.h"

namespace datawriter {

// The constellation picture file: the kind byte, then one record of 74
// big-endian bytes per constellation 0 to 88, and a companion resource file
// with the pictures.
inline constexpr std::uint8_t kConstellationArtFileKind = 9;
inline constexpr auto kConstellationArtCount = static_cast<std::int32_t>(kConstellationCount);
inline constexpr std::size_t kConstellationArtRecordSize = 74;
inline constexpr std::size_t kConstellationArtFileSize = 1 + kConstellationArtCount * kConstellationArtRecordSize;
// The value of both fields that the program keeps without using.
inline constexpr std::int32_t kConstellationArtKeptValue = 1000;

// A direction as a unit vector of doubles.
using UnitVector = std::array<double, 3>;

// One constellation's record. Directions are unit vectors in 1.31 fixed
// point, J2000.0.
struct ConstellationArtRecord {
    FixedDirection anchor{};
    // Corner 1 takes the picture's top-left, 2 its top-right, 3 its
    // bottom-left and 4 its bottom-right.
    std::array<FixedDirection, 4> corners{};
    std::int32_t firstKeptValue = kConstellationArtKeptValue;
    std::int16_t pictureId = 0;
    std::int32_t scale = 1;
    std::int32_t secondKeptValue = kConstellationArtKeptValue;
};

// A pixel of a picture (origin at its top-left, y downward) and the sky
// direction it shows.
struct ArtAnchor {
    double x = 0;
    double y = 0;
    UnitVector direction{};
};

// The unit vector as 1.31 fixed point, rounded.
FixedDirection FixedOfUnit(const UnitVector& direction);

// Places a picture of width x height pixels on the sky so that its three
// anchor pixels show their directions: the affine map from pixels to the
// gnomonic plane at the anchors' centroid that the three fix, applied to the
// picture's corners (C1 (0,0), C2 (w,0), C3 (0,h), C4 (w,h)) and its centre
// (the anchor A). Throws std::runtime_error when the anchors lie on one
// line, or one of them lies outside the picture or on the far side of the
// centroid's hemisphere.
ConstellationArtRecord PlaceConstellationArt(std::int32_t width, std::int32_t height,
                                             const std::array<ArtAnchor, 3>& anchors);

// The record of a constellation without a picture: id 0, all five
// directions the given one.
ConstellationArtRecord UnpicturedConstellation(const UnitVector& direction);

// The record's 74 bytes.
std::vector<std::uint8_t> ConstellationArtRecordBytes(const ConstellationArtRecord& record);

// Collects the 89 records and the pictures; refusals throw
// std::runtime_error with the reason.
class ConstellationArtWriter {
public:
    // Sets the record of constellation 0 to 88.
    void SetRecord(std::int32_t number, const ConstellationArtRecord& record);
    void AttachPicture(CompanionPicture picture);

    // The file's bytes; every constellation must have been set.
    std::vector<std::uint8_t> Bytes() const;
    // The companion's bytes (a resource file of 'PICT' resources).
    std::vector<std::uint8_t> CompanionBytes() const;
    // Writes the file and its companion ("name.qtr") through the atomic
    // replacement.
    void WriteTo(const std::filesystem::path& path) const;

private:
    std::array<std::vector<std::uint8_t>, kConstellationArtCount> records_{};
    std::vector<CompanionPicture> pictures_;
};

} // namespace datawriter
