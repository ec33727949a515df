#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/four_cc.h"

class LStream;
namespace platform {
class BigEndianReader;
class BigEndianWriter;
} // namespace platform

// One row of a place list as the location database stores it: a name, the
// row's nesting level and whether it is a group. All numbers big-endian.
//
// Reading checks every field and throws 'asrt' on the first bad one, and
// never reads past the bytes the stream holds: a record that does not fit
// is refused before anything of it is read.
class PlaceRecord {
public:
    // The name field: at most 25 bytes of Windows-1252 text, zero-terminated
    // and zero-padded.
    static constexpr std::int32_t kNameBytes = 26;
    static constexpr std::size_t kLongestName = 25;
    static constexpr std::int32_t kHeadBytes = 30;
    // Levels: a region, a country group or single place under a region, a
    // place under a country.
    static constexpr std::int16_t kRegionLevel = 0;
    static constexpr std::int16_t kDeepestLevel = 2;

    virtual ~PlaceRecord() = default;

    // The record at the stream's marker, checked.
    virtual void Read(LStream& stream);
    // The record from exactly its stored bytes, checked.
    void ReadStored(std::span<const std::uint8_t> bytes);
    virtual void Write(LStream& stream) const;
    // The bytes of the stored form.
    virtual std::int32_t StoredSize() const = 0;

    std::string_view Name() const { return {name_.data(), nameLength_}; }
    // Cut to the first 25 bytes.
    void SetName(std::string_view name);
    std::int16_t Level() const { return level_; }
    void SetLevel(std::int16_t level) { level_ = level; }
    bool HasChildren() const { return hasChildren_ != 0; }
    void SetHasChildren(bool group) { hasChildren_ = group ? 1 : 0; }

protected:
    // The fields after the head, from and into the record's own bytes; the
    // reader refuses with 'asrt'.
    virtual void ReadBody(platform::BigEndianReader& reader) = 0;
    virtual void WriteBody(platform::BigEndianWriter& writer) const = 0;

private:
    std::array<char, kLongestName> name_ {};
    std::size_t nameLength_ = 0;
    std::int16_t level_ = 0;
    std::int16_t hasChildren_ = 0;
};

// A place on a body's surface: 64 bytes.
class CityRecord : public PlaceRecord {
public:
    static constexpr std::int32_t kStoredSize = 64;
    // Zone offsets a record may hold, in seconds east of Greenwich.
    static constexpr std::int32_t kWestmostZone = -43200;
    static constexpr std::int32_t kEastmostZone = 50400;

    std::int32_t StoredSize() const override { return kStoredSize; }

    double longitude = 0.0;   // radians, east positive
    double latitude = 0.0;    // radians, north positive
    double elevation = 0.0;   // metres
    std::int32_t zoneOffset = 0;
    std::int32_t sceneryId = 0;

protected:
    void ReadBody(platform::BigEndianReader& reader) override;
    void WriteBody(platform::BigEndianWriter& writer) const override;
};

// A fixed point in space: 54 bytes, x, y and z in au in the frame the
// space location's position is set in.
class SpacePointRecord : public PlaceRecord {
public:
    static constexpr std::int32_t kStoredSize = 54;

    std::int32_t StoredSize() const override { return kStoredSize; }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

protected:
    void ReadBody(platform::BigEndianReader& reader) override;
    void WriteBody(platform::BigEndianWriter& writer) const override;
};

using PlaceRecords = std::vector<std::unique_ptr<PlaceRecord>>;
using PlaceRecordMaker = std::function<std::unique_ptr<PlaceRecord>()>;

// The list item: the version, the signed record count, then the records in
// list order. Reading appends each record as it is read, so that after a
// failure ('asrt' for a wrong version, a negative count or a count beyond
// the stream, or the failure of a record) the records before it stay; the
// stream is read from its marker to its length and never beyond.
void ReadPlaceListItem(LStream& stream, platform::FourCC version, const PlaceRecordMaker& makeRecord,
                       PlaceRecords& records);
void WritePlaceListItem(LStream& stream, platform::FourCC version, const PlaceRecords& records);

// The city table resource: an unsigned 16-bit count, then that many city
// records, nothing read past the bytes given. Appends as it reads; 'asrt'
// when the count needs more bytes than there are (after the records that
// fit) or a record fails its checks.
void ReadCityTable(std::span<const std::uint8_t> bytes, PlaceRecords& records);
