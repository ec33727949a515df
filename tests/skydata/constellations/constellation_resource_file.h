#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_spec.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/support/scratch_folder.h"
#include "tools/datawriter/constellation_fixture.h"
#include "tools/datawriter/constellation_resources.h"

// The five 'CoD2' resources as bytes, ids 0 to 4; an empty one is left out
// of the file.
using ConstellationResourceSet = std::array<std::vector<std::uint8_t>, 5>;

inline ConstellationResourceSet FixtureConstellationResources()
{
    return datawriter::ConstellationResourceBytes(datawriter::ConstellationFixtureTables());
}

inline void PutBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    bytes.at(at) = static_cast<std::uint8_t>(value >> 24);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 16);
    bytes.at(at + 2) = static_cast<std::uint8_t>(value >> 8);
    bytes.at(at + 3) = static_cast<std::uint8_t>(value);
}

// A resource file holding the constellation resources and, unless told
// otherwise, STR# 9500 with the fixture's names ("Area n", "Fixture area
// n"), open as the current resource file for the life of the object.
class ConstellationResourceFile {
public:
    explicit ConstellationResourceFile(const ConstellationResourceSet& resources, bool withNames = true)
    {
        std::vector<platform::ResourceEntry> entries;
        for (std::int16_t id = 0; id < 5; ++id) {
            const std::vector<std::uint8_t>& bytes = resources.at(static_cast<std::size_t>(id));
            if (!bytes.empty()) {
                entries.push_back({platform::MakeFourCC("CoD2"), id, std::nullopt, 0, bytes});
            }
        }
        if (withNames) {
            entries.push_back({platform::MakeFourCC("STR#"), 9500, std::nullopt, 0, FixtureNames()});
        }
        platform::FileSpec spec;
        spec.path = folder_ / "Constellations.qtr";
        path_ = spec.path;
        EXPECT_EQ(0, platform::WriteResourceFile(spec.path, entries));
        file_ = platform::OpenResourceFile(spec, 1);
        EXPECT_GT(file_, 0);
    }
    ConstellationResourceFile(const ConstellationResourceFile&) = delete;
    ConstellationResourceFile& operator=(const ConstellationResourceFile&) = delete;
    ~ConstellationResourceFile()
    {
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
        }
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    static std::vector<std::uint8_t> FixtureNames()
    {
        std::vector<std::uint8_t> bytes{0, 178};
        for (int n = 0; n < 89; ++n) {
            for (const std::string& text : {"Area " + std::to_string(n), "Fixture area " + std::to_string(n)}) {
                bytes.push_back(static_cast<std::uint8_t>(text.size()));
                bytes.insert(bytes.end(), text.begin(), text.end());
            }
        }
        return bytes;
    }

    ScratchFolder folder_;
    std::filesystem::path path_;
    platform::FileRef file_ = 0;
};
