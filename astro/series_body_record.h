#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro/core/series_tables.h"
#include "astro/solar_body_record.h"

// A record of a series kind (2 to 7): the body's position comes from a
// coefficient table in the same data file, of which the record keeps the
// place and the term counts per precision level.
class TSeriesBodyRecord : public TSolarBodyRecord {
public:
    // A (first row, row count) pair per coordinate and power.
    using SeriesSpans = PlanetSeriesSpans;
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
