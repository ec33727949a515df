#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/error_codes.h"
#include "platform/four_cc.h"

namespace platform {

// One resource of a resource file, held whole in memory.
struct ResourceEntry {
    FourCC type = 0;
    std::int16_t id = 0;
    std::optional<std::string> name;   // Windows-1252, at most 255 bytes
    std::uint8_t attributes = 0;
    std::vector<std::uint8_t> data;
};

// Where one resource lies inside the bytes of a resource file.
struct ResourceLocation {
    FourCC type = 0;
    std::int16_t id = 0;
    std::optional<std::string> name;
    std::uint8_t attributes = 0;
    std::size_t dataOffset = 0;        // of the resource's bytes, from the file's start
    std::uint32_t dataLength = 0;
};

// Encodes entries in the classic big-endian resource-fork layout, types in
// unsigned order and resources by id, so the same contents always give the
// same bytes. Refuses (kErrResourceNotAdded) what does not fit its field and a
// (type, id) pair given twice.
ErrorCode EncodeResourceFile(const std::vector<ResourceEntry>& entries, std::vector<std::uint8_t>& bytes);

// Decodes and validates every offset, count and length against the bytes;
// kErrResourceFileDamaged for anything inconsistent. Never reads out of bounds.
ErrorCode DecodeResourceFile(const std::uint8_t* bytes, std::size_t size, std::vector<ResourceEntry>& entries);

// The same validation, answering where each resource lies instead of copying
// it; locations come in type order, then by id.
ErrorCode DecodeResourceIndex(const std::uint8_t* bytes, std::size_t size, std::vector<ResourceLocation>& locations);

// Whether the first bytes of a file claim to be a resource file: a 16-byte
// header whose areas lie inside a file of fileSize bytes. A data file or an
// executable does not; a damaged resource file usually does.
bool ClaimsToBeResourceFile(const std::uint8_t* header, std::size_t headerSize, std::uint64_t fileSize);

// Encodes and writes through the atomic replacement.
ErrorCode WriteResourceFile(const std::filesystem::path& path, const std::vector<ResourceEntry>& entries);

} // namespace platform
