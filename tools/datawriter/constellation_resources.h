#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/four_cc.h"
#include "platform/resource_image.h"

namespace datawriter {

// The constellation resources: five 'CoD2' resources, all big-endian.
//   0 "Boundaries"   one shape list per constellation: the boundary ring
//                    (B1875.0 unit vectors, n edges, the last back to the
//                    first);
//   1 "Index"        89 records of 104 bytes: the byte offsets of the
//                    constellation's lists in 0, 3 and 4, its name and
//                    meaning (length byte + 31 characters), its label
//                    direction (J2000.0), a second vector (0), the drawing
//                    mark (0), padding, the zodiac flag, padding;
//   2 "Chunk Index"  60 columns x 45 rows of 6-byte cell entries,
//                    column-major: a reserved 0, the candidate count minus
//                    one, four candidate numbers (fillers after the last);
//   3 "Tav Sticks"   and 4 "Astro Sticks": one shape list per
//                    constellation, its figure's segments as pairs of
//                    J2000.0 unit vectors.
// A shape list is a 32-bit count n and n directions of three signed 32-bit
// 1.31 components; the lists lie back to back in constellation order.

inline constexpr platform::FourCC kConstellationDataType = platform::MakeFourCC("CoD2");
inline constexpr std::int16_t kBoundariesResourceId = 0;
inline constexpr std::int16_t kConstellationIndexResourceId = 1;
inline constexpr std::int16_t kCellIndexResourceId = 2;
inline constexpr std::int16_t kTavSticksResourceId = 3;
inline constexpr std::int16_t kAstroSticksResourceId = 4;

inline constexpr std::size_t kConstellationCount = 89;
inline constexpr std::size_t kConstellationIndexRecordSize = 104;
inline constexpr std::size_t kConstellationIndexSize = kConstellationCount * kConstellationIndexRecordSize;
inline constexpr std::int32_t kConstellationCellColumns = 60;
inline constexpr std::int32_t kConstellationCellRows = 45;
inline constexpr std::size_t kConstellationCellCount =
    static_cast<std::size_t>(kConstellationCellColumns) * static_cast<std::size_t>(kConstellationCellRows);
inline constexpr std::size_t kConstellationCellEntrySize = 6;
inline constexpr std::size_t kConstellationCellIndexSize = kConstellationCellCount * kConstellationCellEntrySize;
inline constexpr std::size_t kMaxCellCandidates = 4;
inline constexpr std::uint8_t kCellCandidateFiller = 4;
inline constexpr std::uint8_t kConstellationIndexPadding = 0xFD;
inline constexpr std::size_t kConstellationTextField = 32;   // length byte + 31 characters
// The names list: item 2n + 1 the Latin name of constellation n, 2n + 2 its
// meaning.
inline constexpr std::int16_t kConstellationNamesListId = 9500;

// Where the index record keeps each field.
inline constexpr std::size_t kIndexBoundaryOffsetField = 0;
inline constexpr std::size_t kIndexTavOffsetField = 4;
inline constexpr std::size_t kIndexAstroOffsetField = 8;
inline constexpr std::size_t kIndexNameField = 12;
inline constexpr std::size_t kIndexMeaningField = 44;
inline constexpr std::size_t kIndexLabelField = 76;
inline constexpr std::size_t kIndexSecondVectorField = 88;
inline constexpr std::size_t kIndexMarkField = 100;
inline constexpr std::size_t kIndexZodiacField = 102;

using FixedDirection = std::array<std::int32_t, 3>;

// Everything the five resources hold, constellation n at index n.
struct ConstellationTables {
    struct Constellation {
        std::string name;      // Windows-1252, at most 31 bytes
        std::string meaning;   // Windows-1252, at most 31 bytes
        FixedDirection label{};
        bool zodiac = false;
        std::vector<FixedDirection> boundary;      // the ring's vertices, at least 3
        std::vector<FixedDirection> tavSticks;     // segment ends, an even count
        std::vector<FixedDirection> astroSticks;   // segment ends, an even count
    };
    std::array<Constellation, kConstellationCount> constellations;
    // The candidates of the cell of column c and row r at index c x 45 + r,
    // one to four constellation numbers.
    std::array<std::vector<std::uint8_t>, kConstellationCellCount> cellCandidates;
};

// The index of a cell in the cell index (column-major).
constexpr std::size_t ConstellationCellIndex(std::int32_t column, std::int32_t row)
{
    return static_cast<std::size_t>(column) * static_cast<std::size_t>(kConstellationCellRows) +
           static_cast<std::size_t>(row);
}

// The five resources' bytes, ids 0 to 4 at indices 0 to 4. Tables that
// break the layouts' rules (a text too long, an odd figure count, a ring of
// fewer than three vertices, a cell with no candidate or more than four, a
// candidate above 88) throw std::runtime_error with the reason.
std::array<std::vector<std::uint8_t>, 5> ConstellationResourceBytes(const ConstellationTables& tables);

// The same as 'CoD2' resource entries 0 to 4 with their names ("Boundaries",
// "Index", "Chunk Index", "Tav Sticks", "Astro Sticks").
std::vector<platform::ResourceEntry> ConstellationResourceEntries(const ConstellationTables& tables);

// The names of the five resources, by id.
extern const std::array<const char*, 5> kConstellationResourceNames;

// The rotation from the mean equator and equinox of B1875.0 to the J2000.0
// catalogue frame, row-major, as the 1.31 values the program keeps; the
// data build uses it in double precision (each value / (2^31 - 1)).
inline constexpr std::array<std::array<std::int32_t, 3>, 3> kB1875ToJ2000Rows = {{
    {0x7FF0CABE, static_cast<std::int32_t>(0xFC6C93C8), static_cast<std::int32_t>(0xFE71F383)},
    {0x03936C37, 0x7FF335CD, static_cast<std::int32_t>(0xFFFA6FFF)},
    {0x018E0C7F, static_cast<std::int32_t>(0xFFFA709B), 0x7FFD94EF},
}};

// A B1875.0 unit vector turned into J2000.0 in double precision, and back
// (the transpose).
std::array<double, 3> B1875ToJ2000(const std::array<double, 3>& direction);
std::array<double, 3> J2000ToB1875(const std::array<double, 3>& direction);

} // namespace datawriter
