#include "platform/resource_image.h"

#include <algorithm>
#include <set>
#include <utility>

namespace platform {

namespace {

constexpr std::size_t kFileHeaderSize = 16;
constexpr std::size_t kMapFixedSize = 28;      // header copy, 6 reserved, attributes, two list offsets
constexpr std::size_t kTypeEntrySize = 8;
constexpr std::size_t kReferenceSize = 12;
constexpr std::uint64_t kLargestDataArea = std::uint64_t{1} << 24;
constexpr std::uint32_t kLargestMapOffset = 0xFFFF;
constexpr std::uint16_t kNoName = 0xFFFF;

std::uint16_t Read16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t Read24(const std::uint8_t* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

std::uint32_t Read32(const std::uint8_t* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | Read24(p + 1);
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void Put24(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    Put16(out, value);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    Put24(out, value);
}

struct Header {
    std::uint64_t dataOffset;
    std::uint64_t mapOffset;
    std::uint64_t dataLength;
    std::uint64_t mapLength;
};

Header ReadHeader(const std::uint8_t* p)
{
    return {Read32(p), Read32(p + 4), Read32(p + 8), Read32(p + 12)};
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
bool ReferenceListsApart(const std::uint8_t* map, std::uint64_t typeList, std::uint64_t typeCount,
                         std::uint64_t mapLength)
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> lists;   // start, end
    lists.reserve(static_cast<std::size_t>(typeCount));
    for (std::uint64_t t = 0; t < typeCount; ++t) {
        const std::uint8_t* typeEntry = map + typeList + 2 + t * kTypeEntrySize;
        const std::uint64_t count = Read16(typeEntry + 4) + std::uint64_t{1};
        const std::uint64_t start = typeList + Read16(typeEntry + 6);
        const std::uint64_t end = start + count * kReferenceSize;
        if (end > mapLength) {
            return false;
        }
        lists.emplace_back(start, end);
    }
    std::sort(lists.begin(), lists.end());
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
    return headerSize >= kFileHeaderSize && fileSize >= kFileHeaderSize && HeaderFits(ReadHeader(header), fileSize);
}

ErrorCode DecodeResourceIndex(const std::uint8_t* bytes, std::size_t size, std::vector<ResourceLocation>& locations)
{
    locations.clear();
    if (bytes == nullptr || !ClaimsToBeResourceFile(bytes, size, size)) {
        return kErrResourceFileDamaged;
    }
    const Header header = ReadHeader(bytes);
    const std::uint8_t* map = bytes + header.mapOffset;
    const std::uint64_t mapLength = header.mapLength;
    const std::uint64_t typeList = Read16(map + 24);
    const std::uint64_t nameList = Read16(map + 26);
    if (typeList < kMapFixedSize || typeList + 2 > mapLength || nameList < kMapFixedSize || nameList > mapLength) {
        return kErrResourceFileDamaged;
    }
    const std::uint64_t typeCount = (Read16(map + typeList) + 1u) & 0xFFFFu;
    if (typeList + 2 + typeCount * kTypeEntrySize > mapLength) {
        return kErrResourceFileDamaged;
    }
    if (!ReferenceListsApart(map, typeList, typeCount, mapLength)) {
        return kErrResourceFileDamaged;
    }
    std::vector<ResourceLocation> found;
    std::set<std::pair<FourCC, std::int16_t>> seen;
    for (std::uint64_t t = 0; t < typeCount; ++t) {
        const std::uint8_t* typeEntry = map + typeList + 2 + t * kTypeEntrySize;
        const FourCC type = Read32(typeEntry);
        const std::uint64_t count = Read16(typeEntry + 4) + std::uint64_t{1};
        const std::uint64_t references = typeList + Read16(typeEntry + 6);
        for (std::uint64_t r = 0; r < count; ++r) {
            const std::uint8_t* reference = map + references + r * kReferenceSize;
            ResourceLocation location;
            location.type = type;
            location.id = static_cast<std::int16_t>(Read16(reference));
            const std::uint16_t nameOffset = Read16(reference + 2);
            location.attributes = reference[4];
            const std::uint64_t dataOffset = Read24(reference + 5);
            if (nameOffset != kNoName) {
                const std::uint64_t nameAt = nameList + nameOffset;
                if (nameAt + 1 > mapLength || nameAt + 1 + map[nameAt] > mapLength) {
                    return kErrResourceFileDamaged;
                }
                location.name.emplace(reinterpret_cast<const char*>(map + nameAt + 1), map[nameAt]);
            }
            if (dataOffset + 4 > header.dataLength) {
                return kErrResourceFileDamaged;
            }
            const std::uint8_t* lengthWord = bytes + header.dataOffset + dataOffset;
            location.dataLength = Read32(lengthWord);
            if (dataOffset + 4 + location.dataLength > header.dataLength) {
                return kErrResourceFileDamaged;
            }
            location.dataOffset = static_cast<std::size_t>(header.dataOffset + dataOffset + 4);
            if (!seen.emplace(type, location.id).second) {
                return kErrResourceFileDamaged;
            }
            found.push_back(std::move(location));
        }
    }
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
        entry.data.assign(bytes + location.dataOffset, bytes + location.dataOffset + location.dataLength);
        entries.push_back(std::move(entry));
    }
    return kNoError;
}

ErrorCode EncodeResourceFile(const std::vector<ResourceEntry>& entries, std::vector<std::uint8_t>& bytes)
{
    std::vector<const ResourceEntry*> sorted;
    sorted.reserve(entries.size());
    for (const ResourceEntry& entry : entries) {
        sorted.push_back(&entry);
    }
    std::sort(sorted.begin(), sorted.end(), [](const ResourceEntry* a, const ResourceEntry* b) {
        return a->type != b->type ? a->type < b->type : a->id < b->id;
    });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i]->type == sorted[i - 1]->type && sorted[i]->id == sorted[i - 1]->id) {
            return kErrResourceNotAdded;
        }
    }

    // Data area, and each resource's offset inside it.
    std::vector<std::uint8_t> data;
    std::vector<std::uint32_t> dataOffsets;
    std::uint64_t dataLength = 0;
    for (const ResourceEntry* entry : sorted) {
        dataLength += 4 + std::uint64_t{entry->data.size()};
        if (dataLength > kLargestDataArea) {
            return kErrResourceNotAdded;
        }
    }
    data.reserve(static_cast<std::size_t>(dataLength));
    for (const ResourceEntry* entry : sorted) {
        dataOffsets.push_back(static_cast<std::uint32_t>(data.size()));
        Put32(data, static_cast<std::uint32_t>(entry->data.size()));
        data.insert(data.end(), entry->data.begin(), entry->data.end());
    }

    // Type list: one entry per distinct type, then the reference lists.
    std::vector<std::pair<FourCC, std::size_t>> types;   // type, number of its resources
    for (const ResourceEntry* entry : sorted) {
        if (types.empty() || types.back().first != entry->type) {
            types.emplace_back(entry->type, 0);
        }
        ++types.back().second;
    }
    const std::uint64_t referencesStart = 2 + types.size() * kTypeEntrySize;
    const std::uint64_t nameListOffset = kMapFixedSize + referencesStart + sorted.size() * kReferenceSize;
    if (nameListOffset > kLargestMapOffset) {
        return kErrResourceNotAdded;
    }

    std::vector<std::uint8_t> typeList;
    Put16(typeList, static_cast<std::uint32_t>(types.size()) - 1u);
    std::uint64_t referenceOffset = referencesStart;
    for (const auto& [type, count] : types) {
        Put32(typeList, type);
        Put16(typeList, static_cast<std::uint32_t>(count - 1));
        Put16(typeList, static_cast<std::uint32_t>(referenceOffset));
        referenceOffset += count * kReferenceSize;
    }
    std::vector<std::uint8_t> names;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const ResourceEntry& entry = *sorted[i];
        Put16(typeList, static_cast<std::uint16_t>(entry.id));
        if (entry.name) {
            if (entry.name->size() > 255 || names.size() >= kNoName) {
                return kErrResourceNotAdded;
            }
            Put16(typeList, static_cast<std::uint32_t>(names.size()));
            names.push_back(static_cast<std::uint8_t>(entry.name->size()));
            names.insert(names.end(), entry.name->begin(), entry.name->end());
        } else {
            Put16(typeList, kNoName);
        }
        typeList.push_back(entry.attributes);
        Put24(typeList, dataOffsets[i]);
        Put32(typeList, 0);
    }

    const std::uint64_t mapLength = kMapFixedSize + typeList.size() + names.size();
    const std::uint32_t dataOffset = kFileHeaderSize;
    const std::uint32_t mapOffset = dataOffset + static_cast<std::uint32_t>(data.size());

    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(mapOffset + mapLength));
    for (int copy = 0; copy < 2; ++copy) {
        if (copy == 1) {
            out.insert(out.end(), data.begin(), data.end());
        }
        Put32(out, dataOffset);
        Put32(out, mapOffset);
        Put32(out, static_cast<std::uint32_t>(data.size()));
        Put32(out, static_cast<std::uint32_t>(mapLength));
    }
    Put32(out, 0);
    Put16(out, 0);
    Put16(out, 0);   // file attributes
    Put16(out, kMapFixedSize);
    Put16(out, static_cast<std::uint32_t>(nameListOffset));
    out.insert(out.end(), typeList.begin(), typeList.end());
    out.insert(out.end(), names.begin(), names.end());
    bytes = std::move(out);
    return kNoError;
}

} // namespace platform
