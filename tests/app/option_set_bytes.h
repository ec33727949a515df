#pragma once

#include <cstddef>
#include <string>

#include "framework/io/handle_stream.h"
#include "skyview/options_manager.h"

// The manager's current option sets as a list of the current version, byte
// for byte.
inline std::string OptionSetListBytes(TOptionsManager& manager)
{
    LHandleStream stream;
    manager.WriteOptionSets(stream, kCurrentStreamVersion);
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}
