/*
 * Takes a planet file's bytes apart into header, slots and trailer, lets the saving code change
 * slots in memory, and puts the whole together again. The constructor reads through
 * ReadPlanetFileHeader and then slot by slot; FindRecord gives the slot numbers that WriteRecordAt
 * and MarkRecordDeleted take. Nothing reaches the disk here: the caller gets a new byte vector
 * from Encode. The slot count in the header and the length of the slot list must stay equal, since
 * lookups check against the one and index the other.
 */
#include "astro/planet_file_image.h"

#include "astro/solar_body_record.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "platform/big_endian_reader.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

constexpr std::int32_t kSlotHeadBytes = 5;  // kind byte and length

// The id or parent id that a record's slot starts with.
std::int32_t LeadingInt32(const std::vector<unsigned char>& bytes)
{
    // Only the first four bytes are read; FindRecord passes over short slots before calling this.
    return platform::BigEndianReader(bytes.data(), bytes.size()).ReadInt32();
}

// A test by range, so it depends on the order of the kind constants. Deleted slots, kind 10, lie
// just above the limit and are left out.
bool IsRecordKind(std::uint8_t kind)
{
    return kind <= kRecordUserObject;
}

bool IsSeriesKind(std::uint8_t kind)
{
    return kind >= kRecordRingedPlanetSeries && kind <= kRecordEarthSeries;
}

} // namespace

PlanetFileHeader ReadPlanetFileHeader(LStream& stream)
{
    stream.SetMarker(0, platform::PositionMode::FromStart);
    // Nine bytes are the kind byte, the flag and the length of the extra header.
    stream.CheckBytesLeft(9);
    PlanetFileHeader header;
    header.kind = stream.ReadUInt8();
    header.flag = stream.ReadSInt32();
    const std::int32_t extraLength = stream.ReadSInt32();
    if (header.kind != kPlanetFileKind || extraLength < 0) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // The sum is made in 64 bits, so a length near the 32-bit limit cannot wrap. The check comes
    // before the resize, so a false length cannot ask for more memory than the stream has bytes.
    stream.CheckBytesLeft(static_cast<std::uint64_t>(extraLength) + 4);
    header.extra.resize(static_cast<std::size_t>(extraLength));
    if (extraLength > 0) {
        stream.ReadBlock(header.extra.data(), extraLength);
    }
    header.count = stream.ReadSInt32();
    if (header.count < 0) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // A count of 1000 needs at least 5000 more bytes; the constructor relies on this when it sizes
    // its slot list.
    stream.CheckBytesLeft(static_cast<std::uint64_t>(header.count) * kSlotHeadBytes);
    return header;
}

// The fields go out in the order ReadPlanetFileHeader takes them. Without an extra header that is
// 13 bytes: 1 + 4 + 4 + 4.
void WritePlanetFileHeader(LStream& stream, const PlanetFileHeader& header)
{
    stream.WriteInt8(static_cast<std::int8_t>(header.kind));
    stream.WriteSInt32(header.flag);
    stream.WriteSInt32(static_cast<std::int32_t>(header.extra.size()));
    if (!header.extra.empty()) {
        stream.WriteBlock(header.extra.data(), static_cast<std::int32_t>(header.extra.size()));
    }
    stream.WriteSInt32(header.count);
}

PlanetFileImage::PlanetFileImage(std::span<const unsigned char> data)
{
    // Stream markers and lengths are signed 32-bit numbers, so larger data could not be addressed.
    if (data.size() > static_cast<std::size_t>(INT32_MAX)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    std::vector<unsigned char> bytes(data.begin(), data.end());
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    header_ = ReadPlanetFileHeader(stream);
    const std::int32_t slotsStart = stream.GetMarker();
    slots_.resize(static_cast<std::size_t>(header_.count));
    for (Slot& slot : slots_) {
        stream.CheckBytesLeft(kSlotHeadBytes);
        slot.kind = stream.ReadUInt8();
        const std::int32_t length = stream.ReadSInt32();
        // Refused before the casts below, which would turn a negative length into a huge one.
        if (length < 0) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
        stream.CheckBytesLeft(static_cast<std::uint64_t>(length));
        slot.bytes.resize(static_cast<std::size_t>(length));
        if (length > 0) {
            stream.ReadBlock(slot.bytes.data(), length);
        }
    }
    const std::int32_t slotsEnd = stream.GetMarker();
    // Kept for the check in Encode. Two slots with 20 and 30 bytes of record give 25 + 35 = 60.
    originalSlotsSize_ = static_cast<std::size_t>(slotsEnd - slotsStart);
    trailer_.assign(bytes.begin() + slotsEnd, bytes.end());
}

PlanetFileLocation PlanetFileImage::FindRecord(std::int32_t id, std::int32_t parentId) const
{
    PlanetFileLocation location;
    // The loop runs to the end even once the record is found, since its parent may lie in a later
    // slot. Of several slots with the same id the first one counts.
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const Slot& s = slots_[slot];
        if (!IsRecordKind(s.kind) || s.bytes.size() < 8) {
            continue;
        }
        if (!location.found && LeadingInt32(s.bytes) == id) {
            location.found = true;
            location.index = static_cast<std::int32_t>(slot) + 1;
        }
        if (LeadingInt32(s.bytes) == parentId) {
            location.parentFound = true;
        }
    }
    // SaveUserPlanets puts a new record at this count plus one, so the count is given only where
    // the parent is.
    if (location.parentFound) {
        location.slotCount = header_.count;
    }
    return location;
}

// The reference lasts only until the slot list is resized; WriteRecordAt therefore grows the list
// before it asks for the slot.
PlanetFileImage::Slot& PlanetFileImage::SlotAt(std::int32_t k)
{
    if (k < 1 || k > header_.count) {
        platform::ThrowCode(platform::kErrBadParameter);
    }
    return slots_[static_cast<std::size_t>(k) - 1];
}

void PlanetFileImage::WriteRecordAt(std::int32_t k, const TSolarBodyRecord& record)
{
    if (k < 1 || k == INT32_MAX) {
        platform::ThrowCode(platform::kErrBadParameter);
    }
    // The record is encoded before the image is touched, so a failure while writing it leaves the
    // slots as they were.
    LHandleStream stream;
    record.WriteRecord(stream, 0, 0);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    // With three slots and k = 5, slot 4 becomes an empty deleted one, slot 5 takes the record and
    // the count becomes 5.
    if (k > header_.count) {
        slots_.resize(static_cast<std::size_t>(k), Slot{kRecordDeleted, {}});
        header_.count = k;
    }
    Slot& slot = SlotAt(k);
    slot.kind = kRecordUserObject;
    slot.bytes = std::move(bytes);
}

void PlanetFileImage::MarkRecordDeleted(std::int32_t k)
{
    // The changed kind is enough to make FindRecord pass over the slot, and the other slots keep
    // their numbers.
    SlotAt(k).kind = kRecordDeleted;
}

std::vector<unsigned char> PlanetFileImage::Encode() const
{
    LHandleStream stream;
    WritePlanetFileHeader(stream, header_);
    const std::int32_t slotsStart = stream.GetMarker();
    bool holdsTables = false;
    for (const Slot& slot : slots_) {
        holdsTables = holdsTables || IsSeriesKind(slot.kind);
        stream.WriteInt8(static_cast<std::int8_t>(slot.kind));
        stream.WriteSInt32(static_cast<std::int32_t>(slot.bytes.size()));
        if (!slot.bytes.empty()) {
            stream.WriteBlock(slot.bytes.data(), static_cast<std::int32_t>(slot.bytes.size()));
        }
    }
    // Only the total size of the slots is compared. In a file with series slots, a record that
    // grows from 40 to 44 bytes is refused, while one rewritten at its old length passes.
    if (holdsTables && static_cast<std::size_t>(stream.GetMarker() - slotsStart) != originalSlotsSize_) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    if (!trailer_.empty()) {
        stream.WriteBlock(trailer_.data(), static_cast<std::int32_t>(trailer_.size()));
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}
