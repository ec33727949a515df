#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro/solar_body_record.h"

// Coefficient tables of the series bodies, decoded once from the data
// file's big-endian bytes into host order.
struct PlanetTableRow {
    double A = 0.0;  // amplitude
    double B = 0.0;  // phase
    double C = 0.0;  // frequency
};
struct MoonTableRow {  // longitude and distance
    std::array<std::int16_t, 4> multipliers{};  // D, M, M', F
    double longitude = 0.0;
    double distance = 0.0;
};
struct MoonLatitudeRow {
    std::array<std::int16_t, 4> multipliers{};
    double latitude = 0.0;
};
struct PlutoTableRow {
    std::array<std::int16_t, 3> multipliers{};  // J, S, P
    std::array<double, 6> coefficients{};       // longitude, latitude, radius: sine and cosine
};
struct SeriesCoefficients {
    std::vector<PlanetTableRow> planet;
    std::vector<MoonTableRow> moon;
    std::vector<MoonLatitudeRow> moonLatitude;
    std::vector<PlutoTableRow> pluto;
};

inline constexpr std::int32_t kPlanetRowBytes = 24;
inline constexpr std::int32_t kMoonTermCount = 60;
inline constexpr std::int32_t kMoonCoefficientBytes = 2400;  // 60 x 24, then 60 x 16 from byte 1440
inline constexpr std::int32_t kPlutoTermCount = 43;
inline constexpr std::int32_t kPlutoCoefficientBytes = 2322;  // 43 x 6, then 43 x 48 from byte 258
inline constexpr std::size_t kSeriesCoordinates = 3;  // longitude, latitude, radius
inline constexpr std::size_t kSeriesPowers = 6;
inline constexpr std::size_t kSeriesRanges = 3;
inline constexpr std::size_t kSeriesLevels = 5;

// A record of a series kind (2 to 7): the body's position comes from a
// coefficient table in the same data file, of which the record keeps the
// place and the term counts per precision level.
class TSeriesBodyRecord : public TSolarBodyRecord {
public:
    // A (first row, row count) pair per coordinate and power.
    using SeriesSpans = std::array<std::array<std::array<std::int32_t, 2>, kSeriesPowers>, kSeriesCoordinates>;
    // End rows by range, level, power and coordinate.
    using EndRows = std::array<
        std::array<std::array<std::array<std::int32_t, kSeriesCoordinates>, kSeriesPowers>, kSeriesLevels>,
        kSeriesRanges>;

    // Reads the record, the table's offset and size and the counts, and
    // checks them against a data file of fileLength bytes: the table inside
    // the file; planet tables whole rows, each series inside the table and
    // each end row within its series; the Moon's table 2400 bytes with
    // counts of at most 60, Pluto's 2322 bytes with counts of at most 43.
    // Anything else is refused with the stream-data error.
    TSeriesBodyRecord(LStream& stream, std::uint8_t kind, std::int32_t resourceFile, std::int32_t fileLength);

    // Series records are never written to user files.
    void WriteRecord(LStream& stream, std::int32_t a, std::int32_t b) const override;

    std::int32_t GetTableOffset() const { return tableOffset_; }
    std::int32_t GetTableSize() const { return tableSize_; }
    // Moon and Pluto kinds: the term count per precision level.
    const std::array<std::int32_t, 4>& GetTermCounts() const { return termCounts_; }
    const SeriesSpans& GetSeriesSpans() const { return spans_; }
    const EndRows& GetEndRows() const { return endRows_; }
    bool IsPlanetKind() const;

    // Reads the table from the data file and decodes it into host order;
    // a table that no longer lies inside the file is refused with the
    // stream-data error.
    void LoadCoefficients(LStream& dataFile);
    // The decoded table; 'nilP' before LoadCoefficients.
    const SeriesCoefficients& GetCoefficients() const;

private:
    std::int32_t tableOffset_ = 0;
    std::int32_t tableSize_ = 0;
    std::array<std::int32_t, 4> termCounts_{};
    SeriesSpans spans_{};
    EndRows endRows_{};
    std::shared_ptr<const SeriesCoefficients> coefficients_;
};
