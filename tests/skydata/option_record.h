#pragma once

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "skydata/options/option_set.h"

// Writes the set's record in the version and reads it back as a new set of
// the same kind, the stream version set to the record's meanwhile.
template <typename Set>
std::unique_ptr<Set> ReadBackRecord(const TOptionSet& set, std::int32_t version)
{
    LHandleStream stream;
    set.Write(stream, version);
    stream.SetMarker(0, platform::PositionMode::FromStart);
    EXPECT_EQ(stream.ReadInt32(), set.tag);
    const std::int32_t saved = gOptionsStreamVersion;
    gOptionsStreamVersion = version;
    auto read = std::make_unique<Set>(stream);
    gOptionsStreamVersion = saved;
    EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "the whole record is read";
    return read;
}
