/*
 * Reads the record of a series body and, separately, its coefficient table. The constructor takes
 * the table's place and size and the row limits from the record stream, and checks them against
 * each other and the file length; LoadCoefficients later reads the big-endian table from the data
 * file. The kind decides the layout: moon, Pluto or planet. GetCoefficients throws until a table
 * has been loaded.
 */
#include "astro/series_body_record.h"

#include "framework/io/stream.h"
#include "platform/big_endian_reader.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

void Require(bool condition)
{
    if (!condition) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
}

} // namespace

TSeriesBodyRecord::TSeriesBodyRecord(LStream& stream, std::uint8_t kind, std::int32_t resourceFile,
                                     std::int32_t fileLength) :
    TSolarBodyRecord(stream, kind, resourceFile)
{
    tableOffset_ = stream.ReadSInt32();
    tableSize_ = stream.ReadSInt32();
    // Added in 64 bits, since an offset of 2,000,000,000 and a size of 1,000,000,000 would
    // overflow 32.
    Require(tableOffset_ >= 0 && tableSize_ >= 0 &&
            static_cast<std::int64_t>(tableOffset_) + tableSize_ <= fileLength);
    if (!IsPlanetKind()) {
        const bool moon = kind == kRecordMoonSeries;
        // These tables have a fixed size, because LoadCoefficients reads a fixed number of terms
        // from them.
        Require(tableSize_ == (moon ? kMoonCoefficientBytes : kPlutoCoefficientBytes));
        for (std::int32_t& count : termCounts_) {
            count = stream.ReadSInt32();
            Require(count >= 0 && count <= (moon ? kMoonTermCount : kPlutoTermCount));
        }
        return;
    }
    Require(tableSize_ % kPlanetRowBytes == 0);
    const std::int64_t rows = tableSize_ / kPlanetRowBytes;
    for (auto& coordinate : spans_) {
        for (auto& span : coordinate) {
            span[0] = stream.ReadSInt32();
            span[1] = stream.ReadSInt32();
            // A span is a first row and a row count, and must end inside the table.
            Require(span[0] >= 0 && span[1] >= 0 && static_cast<std::int64_t>(span[0]) + span[1] <= rows);
        }
    }
    for (auto& range : endRows_) {
        for (auto& level : range) {
            // The stream runs through the coordinates within each power, so the loops cannot be
            // swapped.
            for (std::size_t power = 0; power < kSeriesPowers; ++power) {
                for (std::size_t coordinate = 0; coordinate < kSeriesCoordinates; ++coordinate) {
                    const std::int32_t end = stream.ReadSInt32();
                    // End rows count from the start of their own series, so the limit is that
                    // series' length, not the table's.
                    Require(end >= 0 && end <= spans_[coordinate][power][1]);
                    level[power][coordinate] = end;
                }
            }
        }
    }
}

// Writes nothing, not even the base record's part.
void TSeriesBodyRecord::WriteRecord(LStream&, std::int32_t, std::int32_t) const
{
}

bool TSeriesBodyRecord::IsPlanetKind() const
{
    const std::uint8_t kind = GetKind();
    return kind != kRecordMoonSeries && kind != kRecordPlutoSeries;
}

void TSeriesBodyRecord::LoadCoefficients(LStream& dataFile)
{
    // Checked again, because this stream need not have the length given to the constructor.
    Require(static_cast<std::int64_t>(tableOffset_) + tableSize_ <= dataFile.GetLength());
    std::vector<unsigned char> bytes(static_cast<std::size_t>(tableSize_));
    dataFile.SetMarker(tableOffset_, platform::PositionMode::FromStart);
    dataFile.ReadBlock(bytes.data(), tableSize_);
    platform::BigEndianReader reader(bytes.data(), bytes.size(), platform::kCodeAssertion);

    // Filled completely before it replaces coefficients_, so a read that throws leaves the earlier
    // table in place.
    auto table = std::make_shared<SeriesCoefficients>();
    if (IsPlanetKind()) {
        table->planet.resize(bytes.size() / kPlanetRowBytes);
        for (PlanetTableRow& row : table->planet) {
            row.A = reader.ReadDouble();
            row.B = reader.ReadDouble();
            row.C = reader.ReadDouble();
        }
    } else if (GetKind() == kRecordMoonSeries) {
        table->moon.resize(kMoonTermCount);
        for (MoonTableRow& row : table->moon) {
            for (std::int16_t& m : row.multipliers) {
                m = reader.ReadInt16();
            }
            row.longitude = reader.ReadDouble();
            row.distance = reader.ReadDouble();
        }
        // The latitude table follows the whole first table.
        table->moonLatitude.resize(kMoonTermCount);
        for (MoonLatitudeRow& row : table->moonLatitude) {
            for (std::int16_t& m : row.multipliers) {
                m = reader.ReadInt16();
            }
            row.latitude = reader.ReadDouble();
        }
    } else {
        table->pluto.resize(kPlutoTermCount);
        // All multiplier rows come before all coefficient rows, so the two passes cannot be
        // merged.
        for (PlutoTableRow& row : table->pluto) {
            for (std::int16_t& m : row.multipliers) {
                m = reader.ReadInt16();
            }
        }
        for (PlutoTableRow& row : table->pluto) {
            for (double& c : row.coefficients) {
                c = reader.ReadDouble();
            }
        }
    }
    coefficients_ = std::move(table);
}

const SeriesCoefficients& TSeriesBodyRecord::GetCoefficients() const
{
    if (coefficients_ == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    return *coefficients_;
}
