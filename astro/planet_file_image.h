#pragma once

#include <cstdint>
#include <span>
#include <vector>

class LStream;
class TSolarBodyRecord;

// A planet file's data: the kind byte 2, the file flag (2 marks a user
// planet file), an extra header skipped by readers, the slot count, then
// the slots (record kind, record length, record). Big-endian throughout.
inline constexpr std::uint8_t kPlanetFileKind = 2;
inline constexpr std::int32_t kUserPlanetFileFlag = 2;

struct PlanetFileHeader {
    std::uint8_t kind = kPlanetFileKind;
    std::int32_t flag = kUserPlanetFileFlag;
    std::vector<unsigned char> extra;
    std::int32_t count = 0;  // slots, deleted ones included
};

// Reads the header from the stream's start. A kind other than 2, an extra
// header or a slot count that the stream cannot hold (each slot takes at
// least five bytes) is refused with the stream-data error.
PlanetFileHeader ReadPlanetFileHeader(LStream& stream);
void WritePlanetFileHeader(LStream& stream, const PlanetFileHeader& header);

// Where a record lies in a planet file: whether a record of the id is
// there and at which slot (from 1), whether its parent's id is there, and
// then the file's slot count. Index and slot count are -999 when not found.
struct PlanetFileLocation {
    static constexpr std::int32_t kNotFound = -999;
    bool found = false;
    bool parentFound = false;
    std::int32_t index = kNotFound;
    std::int32_t slotCount = kNotFound;
};

// A planet file's data held in memory while the database changes it, so
// that it is written back whole: every slot keeps its place and bytes, a
// rewritten record replaces its slot whatever its new length, a deleted one
// keeps its bytes under kind 10, and new slots go after the last one.
class PlanetFileImage {
public:
    // Checks the header and that every slot lies inside the data.
    explicit PlanetFileImage(std::span<const unsigned char> data);

    std::int32_t SlotCount() const { return header_.count; }
    bool IsUserFile() const { return header_.flag == kUserPlanetFileFlag; }
    PlanetFileLocation FindRecord(std::int32_t id, std::int32_t parentId) const;
    // The record as kind 9 in slot k (from 1). A slot beyond the count
    // raises it, slots between the old count and k staying empty (kind 10).
    void WriteRecordAt(std::int32_t k, const TSolarBodyRecord& record);
    // Slot k takes kind 10; its bytes stay.
    void MarkRecordDeleted(std::int32_t k);

    // The whole data. A file whose coefficient tables (series slots) would
    // move is refused with the stream-data error, so a table reference is
    // never left pointing at the wrong bytes.
    std::vector<unsigned char> Encode() const;

private:
    struct Slot {
        std::uint8_t kind = 0;
        std::vector<unsigned char> bytes;
    };
    Slot& SlotAt(std::int32_t k);

    PlanetFileHeader header_;
    std::vector<Slot> slots_;
    std::vector<unsigned char> trailer_;  // whatever follows the last slot
    std::size_t originalSlotsSize_ = 0;
};
