#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/big_endian_writer.h"
#include "platform/resource_image.h"
#include "tools/datawriter/catalogue_layout.h"
#include "tools/datawriter/cell_placement.h"

namespace datawriter {

// The sizes and values every data file shares.
inline constexpr std::size_t kDataFileHeaderSize = 86;
inline constexpr std::size_t kGridFileHeaderSize = 104;
inline constexpr std::uint32_t kCellIndexFormat = 2000;
inline constexpr std::size_t kMaxDataFileNameLength = 63;
inline constexpr std::uint32_t kMaxCellRunBytes = 4194303;
inline constexpr std::int16_t kNoBrightest = 32767;
inline constexpr std::int16_t kNoFaintest = -32767;
inline constexpr std::uint32_t kEmptyCellCode = 1023;
inline constexpr std::uint16_t kChunkStateUnseen = 2;

// The code of a cell's brightest magnitude x 100 in its index entry: the
// decoded value, 4 k - 400, is never fainter than the given one.
std::uint32_t CellMagnitudeCode(std::int32_t brightest);

// A picture for the file's companion: a 'PICT' resource of the 10-byte head
// (two unused bytes, then the frame) and PNG data.
struct CompanionPicture {
    std::int16_t id = 0;
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
    std::vector<std::uint8_t> png;
};

// The companion's 'PICT' resources of the pictures, in their order.
std::vector<platform::ResourceEntry> CompanionPictureEntries(const std::vector<CompanionPicture>& pictures);
// The companion's bytes: a resource file of the pictures' 'PICT' resources.
std::vector<std::uint8_t> EncodeCompanionPictures(const std::vector<CompanionPicture>& pictures);
// The companion of the data file at path: "path.qtr".
std::filesystem::path CompanionPath(const std::filesystem::path& path);

// Writes a whole file through the atomic replacement; a failure throws
// std::runtime_error naming the file.
void ReplaceWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void ReplaceWholeFile(const std::filesystem::path& path, const std::string& text);

// Writes one catalogue data file: the grid header, the kind's own header
// fields, the chunk table, every chunk with its full index and its cells'
// records (brightest first, input order among equals), then the kind's
// further blocks. The same calls always give the same bytes. Refusals throw
// std::runtime_error with the reason.
class CatalogueFileWriter {
public:
    CatalogueFileWriter(std::uint8_t kind, std::string_view name, const CatalogueLayout& layout);

    // The kind's header fields, which follow byte 104; their offsets are
    // counted from the file's start.
    platform::BigEndianWriter& KindFields() { return kindFields_; }

    // Adds an object by its unit direction or its right ascension and
    // declination (radians), with its magnitude x 100 and its record.
    void AddObject(double x, double y, double z, std::int16_t magnitude, std::vector<std::uint8_t> record);
    void AddObjectAt(double rightAscension, double declination, std::int16_t magnitude,
                     std::vector<std::uint8_t> record);
    // Adds an object by its direction in 1.31 fixed point, placed exactly as
    // a reader of that direction would place it.
    void AddObjectFixed(std::int32_t x, std::int32_t y, std::int32_t z, std::int16_t magnitude,
                        std::vector<std::uint8_t> record);

    // Where each object added so far lands, in the order they were added:
    // its cell and its index in that cell's run (brightest first, input
    // order among equals).
    struct ObjectPlace {
        CellPosition cell;
        std::size_t runIndex = 0;
    };
    std::vector<ObjectPlace> ObjectPlaces() const;

    // Appends a block after the chunks and writes its file offset as a
    // 32-bit value at offsetField (a file offset inside the kind's fields).
    void AppendBlock(std::vector<std::uint8_t> block, std::size_t offsetField);

    // A picture for the file's companion.
    void AttachPicture(CompanionPicture picture);

    const CatalogueLayout& Layout() const { return layout_; }
    const CellPlacement& Placement() const { return placement_; }

    // The file's bytes.
    std::vector<std::uint8_t> Bytes() const;
    // Writes the file through the atomic replacement, and its companion
    // ("name.qtr") when pictures are attached.
    void WriteTo(const std::filesystem::path& path) const;

private:
    struct PlacedObject {
        CellPosition cell;
        std::int16_t magnitude = 0;
        std::size_t order = 0;
        std::vector<std::uint8_t> record;
    };
    struct Block {
        std::vector<std::uint8_t> bytes;
        std::size_t offsetField = 0;
    };

    std::vector<std::uint8_t> ChunkBytes(std::int32_t chunk, const std::vector<const PlacedObject*>& objects) const;

    std::uint8_t kind_;
    std::string name_;
    CatalogueLayout layout_;
    CellPlacement placement_;
    platform::BigEndianWriter kindFields_;
    std::vector<PlacedObject> objects_;
    std::vector<Block> blocks_;
    std::vector<CompanionPicture> pictures_;
};

} // namespace datawriter
