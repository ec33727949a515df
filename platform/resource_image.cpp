/*
 * Translates between the bytes of a resource file and lists of resources. The file is a 16-byte
 * header, a data area and a map; the map holds a type list, reference lists and names, linked by
 * offsets. Decoding first builds an index of checked locations, from which DecodeResourceFile
 * copies the contents. Encoding sorts, checks the limits of the narrow offset fields, builds each
 * part in its own writer and joins them at the end.
 */
#include "platform/resource_image.h"

#include "platform/big_endian_reader.h"
#include "platform/big_endian_writer.h"

#include <algorithm>
#include <set>
#include <utility>

namespace platform {

namespace {

constexpr std::size_t kFileHeaderSize = 16;
constexpr std::size_t kMapFixedSize = 28;      // header copy, 6 reserved, attributes, two list offsets
constexpr std::size_t kTypeEntrySize = 8;
constexpr std::size_t kReferenceSize = 12;
// References store data offsets in 24 bits.
constexpr std::uint64_t kLargestDataArea = std::uint64_t{1} << 24;
// Offsets inside the map are 16 bits wide.
constexpr std::uint32_t kLargestMapOffset = 0xFFFF;
constexpr std::uint16_t kNoName = 0xFFFF;

// The fields are 32 bits in the file but held in 64, so that adding an offset and a length cannot
// wrap.
struct Header {
    std::uint64_t dataOffset;
    std::uint64_t mapOffset;
    std::uint64_t dataLength;
    std::uint64_t mapLength;
};

// Needs 16 readable bytes at p.
Header ReadHeader(const std::uint8_t* p)
{
    BigEndianReader reader(p, kFileHeaderSize);
    Header header{};
    header.dataOffset = reader.Read32();
    header.mapOffset = reader.Read32();
    header.dataLength = reader.Read32();
    header.mapLength = reader.Read32();
    return header;
}

// The header's two areas lie after the header, inside the file, apart, and
// the map can hold its fixed part.
bool HeaderFits(const Header& h, std::uint64_t fileSize)
{
    if (h.dataOffset < kFileHeaderSize || h.mapOffset < kFileHeaderSize) {
        return false;
    }
    if (h.dataOffset + h.dataLength > fileSize || h.mapOffset + h.mapLength > fileSize) {
        return false;
    }
    const bool apart = h.dataOffset + h.dataLength <= h.mapOffset || h.mapOffset + h.mapLength <= h.dataOffset;
    return apart && h.mapLength >= kMapFixedSize;
}

// Every type's reference list lies inside the map and no two of them share
// a byte, so each reference belongs to one type and the number of resources
// is bounded by what the map holds. Types whose lists overlap would otherwise
// multiply one list into as many copies as there are types.
bool ReferenceListsApart(BigEndianReader map, std::uint64_t typeList, std::uint64_t typeCount)
{
    // The reader is passed by value, so seeking here leaves the caller's position alone.
    const std::uint64_t mapLength = map.Size();
    std::vector<std::pair<std::uint64_t, std::uint64_t>> lists;   // start, end
    lists.reserve(static_cast<std::size_t>(typeCount));
    map.Seek(static_cast<std::size_t>(typeList + 2));
    for (std::uint64_t t = 0; t < typeCount; ++t) {
        map.Skip(4);   // the type
        // Counts are stored less one: a stored 1 means two references, 24 bytes.
        const std::uint64_t count = map.Read16() + std::uint64_t{1};
        const std::uint64_t start = typeList + map.Read16();
        const std::uint64_t end = start + count * kReferenceSize;
        if (end > mapLength) {
            return false;
        }
        lists.emplace_back(start, end);
    }
    std::sort(lists.begin(), lists.end());
    // With the lists in order of start, comparing neighbours is enough. A list may begin exactly
    // where the previous one ends.
    for (std::size_t i = 1; i < lists.size(); ++i) {
        if (lists[i].first < lists[i - 1].second) {
            return false;
        }
    }
    return true;
}

} // namespace

bool ClaimsToBeResourceFile(const std::uint8_t* header, std::size_t headerSize, std::uint64_t fileSize)
{
    // The lengths are tested first, so ReadHeader never runs on a short buffer.
    return headerSize >= kFileHeaderSize && fileSize >= kFileHeaderSize && HeaderFits(ReadHeader(header), fileSize);
}

ErrorCode DecodeResourceIndex(const std::uint8_t* bytes, std::size_t size, std::vector<ResourceLocation>& locations)
{
    // Filled again only at the very end, so a failure leaves the list empty.
    locations.clear();
    if (bytes == nullptr || !ClaimsToBeResourceFile(bytes, size, size)) {
        return kErrResourceFileDamaged;
    }
    const Header header = ReadHeader(bytes);
    BigEndianReader map(bytes + header.mapOffset, static_cast<std::size_t>(header.mapLength));
    const std::uint64_t mapLength = header.mapLength;
    // Behind the header copy (16), the reserved bytes (6) and the attributes (2) come the two list
    // offsets, counted from the start of the map.
    map.Seek(24);
    const std::uint64_t typeList = map.Read16();
    const std::uint64_t nameList = map.Read16();
    // The name list may start right at the map's end, as it does when no resource has a name.
    if (typeList < kMapFixedSize || typeList + 2 > mapLength || nameList < kMapFixedSize || nameList > mapLength) {
        return kErrResourceFileDamaged;
    }
    map.Seek(static_cast<std::size_t>(typeList));
    // The type count is also stored less one, and 0xFFFF means no types: 0xFFFF + 1 masked to 16
    // bits is 0.
    const std::uint64_t typeCount = (map.Read16() + 1u) & 0xFFFFu;
    if (typeList + 2 + typeCount * kTypeEntrySize > mapLength) {
        return kErrResourceFileDamaged;
    }
    // Must pass before the loops below, which rely on every reference lying inside the map.
    if (!ReferenceListsApart(map, typeList, typeCount)) {
        return kErrResourceFileDamaged;
    }
    const BigEndianReader dataArea(bytes + header.dataOffset, static_cast<std::size_t>(header.dataLength));
    std::vector<ResourceLocation> found;
    std::set<std::pair<FourCC, std::int16_t>> seen;
    for (std::uint64_t t = 0; t < typeCount; ++t) {
        map.Seek(static_cast<std::size_t>(typeList + 2 + t * kTypeEntrySize));
        const FourCC type = map.ReadFourCC();
        const std::uint64_t count = map.Read16() + std::uint64_t{1};
        const std::uint64_t references = typeList + map.Read16();
        // A copy with its own position, so the references can be walked apart from the type
        // entries.
        BigEndianReader reference = map;
        reference.Seek(static_cast<std::size_t>(references));
        for (std::uint64_t r = 0; r < count; ++r) {
            ResourceLocation location;
            location.type = type;
            location.id = reference.ReadInt16();
            const std::uint16_t nameOffset = reference.Read16();
            location.attributes = reference.Read8();
            const std::uint64_t dataOffset = reference.Read24();
            reference.Skip(4);   // the handle, unused on disk
            // Name offsets count from the name list, where a length byte precedes the text. Failed
            // is asked once, after all the reads.
            if (nameOffset != kNoName) {
                BigEndianReader name = map;
                name.Seek(static_cast<std::size_t>(nameList + nameOffset));
                const std::uint8_t length = name.Read8();
                location.name = name.ReadText(length);
                if (name.Failed()) {
                    return kErrResourceFileDamaged;
                }
            }
            // Each resource's data starts with its 32-bit length, and that many bytes must still
            // lie in the data area.
            BigEndianReader data = dataArea;
            data.Seek(static_cast<std::size_t>(dataOffset));
            location.dataLength = data.Read32();
            if (data.Failed() || !data.Holds(location.dataLength)) {
                return kErrResourceFileDamaged;
            }
            // Made relative to the file and moved past the length: with the data area at 16 and a
            // resource at 10 inside it, the contents start at 30.
            location.dataOffset = static_cast<std::size_t>(header.dataOffset + dataOffset + 4);
            // A type and id may occur once; a repeat makes the whole file count as damaged.
            if (!seen.emplace(type, location.id).second) {
                return kErrResourceFileDamaged;
            }
            found.push_back(std::move(location));
        }
    }
    // Callers get the order of type, then signed id, whatever the order in the file.
    std::sort(found.begin(), found.end(), [](const ResourceLocation& a, const ResourceLocation& b) {
        return a.type != b.type ? a.type < b.type : a.id < b.id;
    });
    locations = std::move(found);
    return kNoError;
}

ErrorCode DecodeResourceFile(const std::uint8_t* bytes, std::size_t size, std::vector<ResourceEntry>& entries)
{
    entries.clear();
    std::vector<ResourceLocation> locations;
    if (const ErrorCode error = DecodeResourceIndex(bytes, size, locations); error != kNoError) {
        return error;
    }
    entries.reserve(locations.size());
    for (ResourceLocation& location : locations) {
        ResourceEntry entry;
        entry.type = location.type;
        entry.id = location.id;
        entry.name = std::move(location.name);
        entry.attributes = location.attributes;
        // The contents are copied, so the entries do not depend on bytes afterwards.
        entry.data.assign(bytes + location.dataOffset, bytes + location.dataOffset + location.dataLength);
        entries.push_back(std::move(entry));
    }
    return kNoError;
}

ErrorCode EncodeResourceFile(const std::vector<ResourceEntry>& entries, std::vector<std::uint8_t>& bytes)
{
    // Sorting pointers leaves the caller's list as it is and copies no contents.
    std::vector<const ResourceEntry*> sorted;
    sorted.reserve(entries.size());
    for (const ResourceEntry& entry : entries) {
        sorted.push_back(&entry);
    }
    std::sort(sorted.begin(), sorted.end(), [](const ResourceEntry* a, const ResourceEntry* b) {
        return a->type != b->type ? a->type < b->type : a->id < b->id;
    });
    // Equal keys are neighbours after the sort.
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i]->type == sorted[i - 1]->type && sorted[i]->id == sorted[i - 1]->id) {
            return kErrResourceNotAdded;
        }
    }

    // Data area, and each resource's offset inside it.
    BigEndianWriter data;
    std::vector<std::uint32_t> dataOffsets;
    // Summed before anything is written. Each resource takes at least 4 bytes, so within the limit
    // the last one starts at 2^24 - 4 or lower and its offset fits 24 bits.
    std::uint64_t dataLength = 0;
    for (const ResourceEntry* entry : sorted) {
        dataLength += 4 + std::uint64_t{entry->data.size()};
        if (dataLength > kLargestDataArea) {
            return kErrResourceNotAdded;
        }
    }
    for (const ResourceEntry* entry : sorted) {
        dataOffsets.push_back(static_cast<std::uint32_t>(data.Size()));
        data.Put32(static_cast<std::uint32_t>(entry->data.size()));
        data.PutBytes(entry->data);
    }

    // Type list: one entry per distinct type, then the reference lists.
    std::vector<std::pair<FourCC, std::size_t>> types;   // type, number of its resources
    // Resources of one type stand together after the sort, so comparing with the last type is
    // enough.
    for (const ResourceEntry* entry : sorted) {
        if (types.empty() || types.back().first != entry->type) {
            types.emplace_back(entry->type, 0);
        }
        ++types.back().second;
    }
    // Two types with three resources give 2 + 16 = 18 here, and a name list at 28 + 18 + 36 = 82.
    // The limit on the latter also keeps the counts and reference offsets below within 16 bits.
    const std::uint64_t referencesStart = 2 + types.size() * kTypeEntrySize;
    const std::uint64_t nameListOffset = kMapFixedSize + referencesStart + sorted.size() * kReferenceSize;
    if (nameListOffset > kLargestMapOffset) {
        return kErrResourceNotAdded;
    }

    BigEndianWriter typeList;
    // With no types this wraps round; its low 16 bits are 0xFFFF, which the decoder reads as none.
    typeList.Put16(static_cast<std::uint32_t>(types.size()) - 1u);
    std::uint64_t referenceOffset = referencesStart;
    for (const auto& [type, count] : types) {
        typeList.Put32(type);
        typeList.Put16(static_cast<std::uint32_t>(count - 1));
        // Counted from the start of the type list: with two resources of the first type and one of
        // the second, 18 and then 42.
        typeList.Put16(static_cast<std::uint32_t>(referenceOffset));
        referenceOffset += count * kReferenceSize;
    }
    BigEndianWriter names;
    // The references follow in sorted order, the same order as the type entries and dataOffsets.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const ResourceEntry& entry = *sorted[i];
        typeList.Put16(static_cast<std::uint16_t>(entry.id));
        if (entry.name) {
            // The length has to fit one byte, and an offset of 0xFFFF would read as no name. An
            // empty name is still stored, distinct from none.
            if (entry.name->size() > 255 || names.Size() >= kNoName) {
                return kErrResourceNotAdded;
            }
            typeList.Put16(static_cast<std::uint32_t>(names.Size()));
            names.PutPString(*entry.name);
        } else {
            typeList.Put16(kNoName);
        }
        typeList.Put8(entry.attributes);
        typeList.Put24(dataOffsets[i]);
        typeList.Put32(0);
    }

    const std::uint64_t mapLength = kMapFixedSize + typeList.Size() + names.Size();
    const std::uint32_t dataOffset = kFileHeaderSize;
    const std::uint32_t mapOffset = dataOffset + static_cast<std::uint32_t>(data.Size());

    BigEndianWriter out;
    // The header is written twice, at the start of the file and, after the data, as the first 16
    // bytes of the map.
    for (int copy = 0; copy < 2; ++copy) {
        if (copy == 1) {
            out.PutBytes(data.Bytes());
        }
        out.Put32(dataOffset);
        out.Put32(mapOffset);
        out.Put32(static_cast<std::uint32_t>(data.Size()));
        out.Put32(static_cast<std::uint32_t>(mapLength));
    }
    // These two fill the six reserved bytes, which puts the list offsets at 24, where the decoder
    // looks.
    out.Put32(0);
    out.Put16(0);
    out.Put16(0);   // file attributes
    out.Put16(kMapFixedSize);
    out.Put16(static_cast<std::uint32_t>(nameListOffset));
    out.PutBytes(typeList.Bytes());
    out.PutBytes(names.Bytes());
    // Replaced only on success; the error returns above leave bytes untouched.
    bytes = out.Take();
    return kNoError;
}

} // namespace platform
