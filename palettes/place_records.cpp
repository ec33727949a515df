/*
 * Turns place lists into bytes and back, refusing damaged data by throwing. PlaceRecord handles
 * the head that both kinds of record share, then hands the same reader or writer to the kind's own
 * ReadBody or WriteBody, so fields must be read in the order they are written. Database items put
 * a version and a count before the records; the city table has a count only and goes through
 * ReadStored without a stream.
 */
#include "palettes/place_records.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/io/stream.h"
#include "platform/big_endian_reader.h"
#include "platform/big_endian_writer.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// The count and the version before the records of a list item, and the
// count before the records of the city table.
constexpr std::int32_t kPlaceItemHeadBytes = 8;

[[noreturn]] void RefusePlaceData()
{
    platform::ThrowCode(platform::kCodeAssertion);
}

// NaN has to be caught here because it would slip through a later range test: std::abs(NaN) > pi /
// 2 is false.
double ReadFiniteDouble(platform::BigEndianReader& reader)
{
    const double value = reader.ReadDouble();
    if (!std::isfinite(value)) {
        RefusePlaceData();
    }
    return value;
}

} // namespace

void PlaceRecord::SetName(std::string_view name)
{
    nameLength_ = std::min(name.size(), kLongestName);
    // Older characters past the new length stay in the array; Name() stops at nameLength_, so no
    // terminator is needed.
    std::copy_n(name.begin(), nameLength_, name_.begin());
}

void PlaceRecord::Read(LStream& stream)
{
    const std::int32_t size = StoredSize();
    if (stream.BytesLeft() < size) {
        RefusePlaceData();
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    stream.ReadBlock(bytes.data(), size);
    ReadStored(bytes);
}

void PlaceRecord::ReadStored(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() != static_cast<std::size_t>(StoredSize())) {
        RefusePlaceData();
    }
    platform::BigEndianReader reader(bytes.data(), bytes.size(), platform::kCodeAssertion);
    const std::uint8_t* name = reader.Take(kNameBytes);
    // A name without its zero is taken within its field, cut to the longest
    // name.
    const auto* end = std::find(name, name + kLongestName, std::uint8_t {0});
    SetName(std::string_view(reinterpret_cast<const char*>(name), static_cast<std::size_t>(end - name)));
    const std::int16_t level = reader.ReadInt16();
    const std::int16_t hasChildren = reader.ReadInt16();
    if (level < kRegionLevel || level > kDeepestLevel || (hasChildren != 0 && hasChildren != 1)) {
        RefusePlaceData();
    }
    level_ = level;
    hasChildren_ = hasChildren;
    ReadBody(reader);
}

void PlaceRecord::Write(LStream& stream) const
{
    platform::BigEndianWriter writer;
    writer.PutBytes(Name());
    // "Rome" gets 22 zeros; the longest name, 25 bytes, still gets one, so the stored field ends
    // in a zero.
    writer.PutZeros(kNameBytes - nameLength_);
    writer.Put16(static_cast<std::uint16_t>(level_));
    writer.Put16(static_cast<std::uint16_t>(hasChildren_));
    WriteBody(writer);
    stream.WriteBlock(writer.Bytes().data(), static_cast<std::int32_t>(writer.Bytes().size()));
}

void CityRecord::ReadBody(platform::BigEndianReader& reader)
{
    // Two filler bytes, ignored here and written as 0. With them the body is 2 + 24 + 8 = 34
    // bytes, which after the 30 of the head makes kStoredSize.
    reader.ReadInt16();
    longitude = ReadFiniteDouble(reader);
    latitude = ReadFiniteDouble(reader);
    elevation = ReadFiniteDouble(reader);
    zoneOffset = reader.ReadInt32();
    sceneryId = reader.ReadInt32();
    // The poles and both end zones are accepted. The fields are already set when this throws, so a
    // failed record must be dropped, as the list readers do.
    if (std::abs(latitude) > std::numbers::pi / 2 || zoneOffset < kWestmostZone || zoneOffset > kEastmostZone) {
        RefusePlaceData();
    }
}

void CityRecord::WriteBody(platform::BigEndianWriter& writer) const
{
    writer.Put16(0);
    writer.PutDouble(longitude);
    writer.PutDouble(latitude);
    writer.PutDouble(elevation);
    writer.Put32(static_cast<std::uint32_t>(zoneOffset));
    writer.Put32(static_cast<std::uint32_t>(sceneryId));
}

// No filler here: three doubles after the 30-byte head make 54 bytes.
void SpacePointRecord::ReadBody(platform::BigEndianReader& reader)
{
    x = ReadFiniteDouble(reader);
    y = ReadFiniteDouble(reader);
    z = ReadFiniteDouble(reader);
}

void SpacePointRecord::WriteBody(platform::BigEndianWriter& writer) const
{
    writer.PutDouble(x);
    writer.PutDouble(y);
    writer.PutDouble(z);
}

void ReadPlaceListItem(LStream& stream, platform::FourCC version, const PlaceRecordMaker& makeRecord,
                       PlaceRecords& records)
{
    if (stream.BytesLeft() < kPlaceItemHeadBytes) {
        RefusePlaceData();
    }
    if (stream.ReadInt32() != version) {
        RefusePlaceData();
    }
    const std::int32_t count = stream.ReadSInt32();
    if (count < 0) {
        RefusePlaceData();
    }
    // Each record checks that it fits before it is read, so a count beyond
    // the item keeps the records that are there and allocates no others.
    for (std::int32_t index = 0; index < count; ++index) {
        // Appended only once fully read, so a failed record is freed and never reaches the list.
        // With a count of 5 in a 200-byte item, three cities (8 + 3 * 64) are kept, then the
        // fourth finds 0 bytes left and throws.
        std::unique_ptr<PlaceRecord> record = makeRecord();
        platform::ThrowIfNull(record.get(), platform::kCodeNilObject);
        record->Read(stream);
        records.push_back(std::move(record));
    }
}

void WritePlaceListItem(LStream& stream, platform::FourCC version, const PlaceRecords& records)
{
    stream.WriteInt32(version);
    stream.WriteSInt32(static_cast<std::int32_t>(records.size()));
    for (const std::unique_ptr<PlaceRecord>& record : records) {
        record->Write(stream);
    }
}

void ReadCityTable(std::span<const std::uint8_t> bytes, PlaceRecords& records)
{
    platform::BigEndianReader reader(bytes.data(), bytes.size(), platform::kCodeAssertion);
    const std::uint16_t count = reader.Read16();
    for (std::uint16_t index = 0; index < count; ++index) {
        // Points into the caller's bytes, which ReadStored copies from. A count of 2 in 66 bytes
        // yields one record, then Take refuses the second.
        const std::uint8_t* stored = reader.Take(CityRecord::kStoredSize);
        auto record = std::make_unique<CityRecord>();
        record->ReadStored({stored, CityRecord::kStoredSize});
        records.push_back(std::move(record));
    }
}
