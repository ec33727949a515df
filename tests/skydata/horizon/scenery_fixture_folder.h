#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/resource_image.h"
#include "platform/rgb_colour.h"
#include "tests/support/scratch_folder.h"
#include "tools/datawriter/catalogue_file_writer.h"
#include "tools/datawriter/fixture_picture.h"

// A "Scenery Sets" folder written by the test: valid sets, a text file, a set
// without 'SCEN' 128, one whose 'SCEN' 128 is cut short, a cut resource file
// and a damaged one. In name order the readable sets are A.scen.scen (id 3),
// Beach (id 7, pictures of types 0 and 2), Dunes (id 7 again) and Meadow (no
// 'SCEN' 128, a picture of type 0).
class SceneryFixtureFolder {
public:
    static constexpr TRGBColour kBeachDaylight {0xC000, 0xB000, 0x8000};
    static constexpr TRGBColour kBeachSunDown {0x3000, 0x2C00, 0x2000};
    // The pictures' sizes tell which file each came from.
    static constexpr std::int32_t kBeachPictureWidth = 12;
    static constexpr std::int32_t kMeadowPictureWidth = 20;

    SceneryFixtureFolder()
    {
        folder_ = scratch_ / "Scenery Sets";
        std::filesystem::create_directories(folder_);
        Write("A.scen.scen", {Record(3, {0x1000, 0x2000, 0x3000}, {0x400, 0x800, 0xC00})});
        Write("Beach.scen", {Record(7, kBeachDaylight, kBeachSunDown), Picture(14201, kBeachPictureWidth),
                             Picture(14203, kBeachPictureWidth)});
        Write("Dunes.scen", {Record(7, {1, 2, 3}, {4, 5, 6})});
        Write("Meadow.scen", {Picture(14201, kMeadowPictureWidth)});
        platform::ResourceEntry shortRecord = Record(9, {}, {});
        shortRecord.data.resize(10);
        Write("Short.scen", {shortRecord});

        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(platform::EncodeResourceFile({Record(11, {}, {}), Picture(14201, 8)}, bytes), platform::kNoError);
        WriteBytes("Cut.scen", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
        // The map's offset of its type list points far past the file's end.
        const std::size_t map = (std::size_t {bytes[4]} << 24) | (std::size_t {bytes[5]} << 16) |
                                (std::size_t {bytes[6]} << 8) | bytes[7];
        bytes.at(map + 24) = 0x7F;
        bytes.at(map + 25) = 0xFF;
        WriteBytes("Damaged.scen", bytes);
        WriteWholeFile(folder_ / "Notes.txt", "Scenery notes\n");
    }

    const std::filesystem::path& Folder() const { return folder_; }
    // The data folder that holds it.
    std::filesystem::path DataFolder() const { return scratch_.Path(); }

    // Copies the folder's scenery files into another (fuzzing seeds).
    void CopySetsTo(const std::filesystem::path& seeds) const
    {
        std::filesystem::create_directories(seeds);
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            if (entry.path().extension() == ".scen") {
                std::filesystem::copy_file(entry.path(), seeds / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }

private:
    static void Put16(std::vector<std::uint8_t>& bytes, std::uint32_t value)
    {
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    }

    static platform::ResourceEntry Record(std::int32_t id, const TRGBColour& dayColour, const TRGBColour& nightColour)
    {
        platform::ResourceEntry entry;
        entry.type = platform::MakeFourCC("SCEN");
        entry.id = 128;
        Put16(entry.data, static_cast<std::uint32_t>(id) >> 16);
        Put16(entry.data, static_cast<std::uint32_t>(id));
        for (const TRGBColour& colour : {dayColour, nightColour}) {
            Put16(entry.data, colour.red);
            Put16(entry.data, colour.green);
            Put16(entry.data, colour.blue);
        }
        return entry;
    }

    static platform::ResourceEntry Picture(std::int16_t id, std::int32_t width)
    {
        return datawriter::CompanionPictureEntries({datawriter::FixtureCompanionPicture(id, width, 10, 90)}).at(0);
    }

    void Write(const char* name, const std::vector<platform::ResourceEntry>& entries) const
    {
        EXPECT_EQ(platform::WriteResourceFile(folder_ / name, entries), platform::kNoError) << name;
    }

    void WriteBytes(const char* name, const std::vector<std::uint8_t>& bytes) const
    {
        WriteWholeFile(folder_ / name, std::string(bytes.begin(), bytes.end()));
    }

    ScratchFolder scratch_;
    std::filesystem::path folder_;
};
