#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/datawriter/catalogue_file_writer.h"

namespace datawriter {

// The Messier data file: the kind byte, then 110 records of 84 bytes,
// objects 1 to 110 in order, all values big-endian, and a companion
// resource file with the objects' photographs.
inline constexpr std::uint8_t kMessierFileKind = 6;
inline constexpr std::int32_t kMessierObjectCount = 110;
inline constexpr std::size_t kMessierRecordSize = 84;
inline constexpr std::size_t kMessierFileSize = 1 + kMessierObjectCount * kMessierRecordSize;

// The catalogue of an object's designation (the byte at offset 65).
enum class MessierDesignation : std::uint8_t { None = 0, NGC = 1, IC = 2 };

// One object's record. Directions are unit vectors in 1.31 fixed point.
struct MessierRecord {
    std::array<std::int32_t, 3> centre{};
    // Corner 1 takes the picture's top-left corner, 2 its top-right, 3 its
    // bottom-left and 4 its bottom-right.
    std::array<std::array<std::int32_t, 3>, 4> corners{};
    std::int32_t nominalSize = 0;            // radians, 1.31 fixed point
    std::uint8_t type = 3;
    MessierDesignation designation = MessierDesignation::None;
    std::int16_t number = 0;                 // 1 to 110
    std::int16_t magnitude = 0;              // x 100
    std::int16_t designationNumber = 0;      // NGC or IC number; 0 with none
    std::int16_t pictureId = 0;              // 0 without a photograph
    float distance = 0.0F;                   // light years; 0 = unknown
};

// The record's 84 bytes.
std::vector<std::uint8_t> MessierRecordBytes(const MessierRecord& record);

// Collects the 110 records and the photographs; refusals throw
// std::runtime_error with the reason.
class MessierFileWriter {
public:
    // Sets the record of object record.number (1 to 110).
    void SetObject(const MessierRecord& record);
    void AttachPicture(CompanionPicture picture);

    const std::vector<CompanionPicture>& Pictures() const { return pictures_; }
    // The file's bytes; every object must have been set.
    std::vector<std::uint8_t> Bytes() const;
    // The companion's bytes (a resource file of 'PICT' resources).
    std::vector<std::uint8_t> CompanionBytes() const;
    // Writes the file and, when pictures are attached, its companion
    // ("name.qtr"), each through the atomic replacement.
    void WriteTo(const std::filesystem::path& path) const;

private:
    std::array<std::vector<std::uint8_t>, kMessierObjectCount> records_{};
    std::vector<CompanionPicture> pictures_;
};

} // namespace datawriter
