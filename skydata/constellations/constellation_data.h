#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "graphics/sphere_grid_tables.h"
#include "platform/four_cc.h"
#include "platform/memory.h"
#include "skydata/constellations/constellation_picture.h"

class LPascalString;
class TFinderInterface;
class TConstellationSelection;

// The two areas that surround a celestial pole.
inline constexpr std::int32_t kOctans = 57;
inline constexpr std::int32_t kUrsaMinor = 84;
// The constellation resources and their ids.
inline constexpr platform::FourCC kConstellationResourceType = platform::MakeFourCC("CoD2");
inline constexpr std::int16_t kBoundariesResource = 0;
inline constexpr std::int16_t kIndexResource = 1;
inline constexpr std::int16_t kCellIndexResource = 2;
inline constexpr std::int16_t kTavFiguresResource = 3;
inline constexpr std::int16_t kAstronomicalFiguresResource = 4;
// STR# 9500: item 2n + 1 the Latin name of constellation n, 2n + 2 its
// meaning.
inline constexpr std::int16_t kConstellationNamesList = 9500;
// The index records and the cell entries.
inline constexpr std::int32_t kConstellationIndexRecordSize = 104;
inline constexpr std::int32_t kConstellationCellEntrySize = 6;
inline constexpr std::int16_t kConstellationGridColumns = 60;
inline constexpr std::int16_t kConstellationGridRows = 45;
// The greatest candidate count code of a cell (four candidates).
inline constexpr std::uint8_t kLargestCandidateCode = 3;
// Edges whose ends differ in z by more than this run along a meridian;
// the others along a parallel.
inline constexpr Fract31 kParallelEdgeZTolerance = 21474;

// The candidates of one cell of the coarse B1875.0 grid: count code 0 to 3
// for one to four constellations.
struct ConstellationCell {
    std::uint8_t countCode = 0;
    std::array<std::uint8_t, 4> candidates{};
};

// One shape resource (boundaries or a figure style) checked and held
// locked for a drawing pass or an inside test; invalid when the resource is
// missing or damaged.
class ConstellationShapes {
public:
    // The resource of that id from the resource chain; offsetField is the
    // index record field that points into it (0 boundaries, 1 Tav's
    // figures, 2 astronomical figures).
    ConstellationShapes(std::int16_t resourceId, std::int32_t offsetField, std::span<const std::uint8_t> index);
    // Bytes held elsewhere, checked here; figure lists need even counts.
    ConstellationShapes(std::span<const std::uint8_t> bytes, std::int32_t offsetField,
                        std::span<const std::uint8_t> index, bool evenCounts);
    ~ConstellationShapes();
    ConstellationShapes(const ConstellationShapes&) = delete;
    ConstellationShapes& operator=(const ConstellationShapes&) = delete;

    bool IsValid() const { return valid_; }
    // The directions of constellation n's list; empty when invalid.
    std::uint32_t Count(std::int32_t n) const;
    FixedVector3 Direction(std::int32_t n, std::uint32_t k) const;

private:
    void TakeOffsets(std::int32_t offsetField, std::span<const std::uint8_t> index);

    platform::Handle handle_ = nullptr;
    bool valid_ = false;
    std::span<const std::uint8_t> bytes_;
    std::array<std::uint32_t, kConstellationAreaCount> offsets_{};
};

// The read-only description of the 89 constellation areas: the boundary
// polygons (B1875.0), two styles of stick figures, the label points, the
// zodiac flags and a coarse cell index of the candidates each part of the
// sky can hold, from the 'CoD2' resources and STR# 9500. It answers which
// constellation holds a direction, which matches a search text, and where
// each one's shapes and name lie.
class TConstellationData {
public:
    // Reads the cell index and the index records, each checked once: a
    // missing or damaged one throws 'Plin'. Builds the grid tables.
    TConstellationData();
    ~TConstellationData();
    TConstellationData(const TConstellationData&) = delete;
    TConstellationData& operator=(const TConstellationData&) = delete;

    // Cosine and sine of each node column's longitude, sine and cosine of
    // each node row's polar distance: 61 and 46 entries.
    const SphereGridTables& GetGridTables() const { return tables_.Tables(); }

    // STR# 9500 items 2n + 1 and 2n + 2.
    void GetName(std::int32_t n, LPascalString& out) const;
    void GetMeaning(std::int32_t n, LPascalString& out) const;
    // Where the name is written (J2000.0); also where a selection of the
    // constellation lies. The zero vector outside 0 ... 88.
    FixedVector3 GetLabelDirection(std::int32_t n) const;
    bool IsZodiac(std::int32_t n) const;
    std::span<const std::uint8_t> IndexBytes() const { return index_; }
    // Column 0 ... 59 (eastward from 0h), row 0 ... 44 (from the north).
    ConstellationCell GetCellCandidates(std::int32_t column, std::int32_t row) const;

    // Whether the J2000.0 direction lies inside constellation n; false when
    // the boundary resource is missing or damaged.
    bool ContainsDirection(const FixedVector3& direction, std::int32_t n) const;
    // The same for a direction already in B1875.0, on checked boundaries.
    static bool ContainsB1875(const FixedVector3& p, std::int32_t n, const ConstellationShapes& boundaries);
    // An edge's share of the crossing count of the point P (B1875.0): -1, 0
    // or +1.
    static std::int32_t BoundaryEdgeCrossing(const FixedVector3& p, const FixedVector3& a, const FixedVector3& b);

    // The next constellation from the find position whose name (when the
    // layer shows astronomical names), meaning (when it shows common names)
    // or asterism alias matches the finder; the position moves past it.
    // None leaves the position, except past 88, where it starts again at 0.
    std::unique_ptr<TConstellationSelection> FindNextByName(bool astronomicalNames, bool commonNames,
                                                            const TFinderInterface& finder);
    std::uint8_t findPosition = 0;

    // The drawing marks of the constellations a view shows, set while its
    // visible cells are marked and cleared as their labels are written.
    std::array<std::uint8_t, kConstellationAreaCount> marks{};

    // The classical pictures, once a picture file was read.
    TConstellationPictureSet pictures;

private:
    SphereGridTableSet tables_;
    std::vector<std::uint8_t> index_;
    std::vector<std::uint8_t> cells_;
};

// Whether the bytes of an index resource (1) or a cell index (2) hold what
// the data reads: the exact sizes, count codes up to 3 and candidates up to
// 88.
bool IsValidConstellationIndex(std::span<const std::uint8_t> bytes);
bool IsValidConstellationCellIndex(std::span<const std::uint8_t> bytes);
// Whether a shape resource holds every list the index points into: each
// offset plus 4 + 12 n inside it, and with evenCounts every n even.
bool IsValidConstellationShapes(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> index,
                                std::int32_t offsetField, bool evenCounts);
