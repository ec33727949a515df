#pragma once

#include <cstddef>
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
