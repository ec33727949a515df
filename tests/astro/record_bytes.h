#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "astro/solar_body_record.h"
#include "framework/io/handle_stream.h"

// The bytes a body record writes, for tests that damage or compare them.
inline std::vector<unsigned char> RecordBytes(const TSolarBodyRecord& record)
{
    LHandleStream stream;
    record.WriteRecord(stream, 0, 0);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// Where the name starts in a record's stream form: after the node part.
inline constexpr std::size_t kNameOffset = 4 * 4 + 8 * 3 + 4 * 3 + 2 * 2 + 2 * 6;

// Writes a double into record bytes, big-endian, as the stream form holds it.
inline void PutDouble(std::vector<unsigned char>& bytes, std::size_t offset, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    for (int index = 0; index < 8; ++index) {
        bytes[offset + static_cast<std::size_t>(index)] = static_cast<unsigned char>(bits >> (56 - 8 * index));
    }
}
