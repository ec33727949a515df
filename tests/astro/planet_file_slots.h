#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "astro/scratch_picture_file.h"
#include "astro/solar_body_record.h"
#include "platform/memory.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/astro/astro_test_values.h"
#include "tests/support/scratch_folder.h"

// The slots and pictures of planet files, as tests write and read them.

// A slot of a planet file: its kind and its record's bytes.
struct PlanetFileSlot {
    std::uint8_t kind;
    std::vector<unsigned char> record;
};

// The slots of a planet file as (kind, record bytes); the header's count
// and the end of the last slot must match the file.
inline std::vector<PlanetFileSlot> SlotsOf(const std::string& file)
{
    const auto at = [&file](std::size_t offset) {
        std::uint32_t value = 0;
        for (std::size_t index = 0; index < 4; ++index) {
            value = (value << 8) | static_cast<unsigned char>(file.at(offset + index));
        }
        return static_cast<std::int32_t>(value);
    };
    std::vector<PlanetFileSlot> found(static_cast<std::size_t>(at(9)));
    std::size_t offset = 13;
    for (PlanetFileSlot& slot : found) {
        slot.kind = static_cast<std::uint8_t>(file.at(offset));
        const auto length = static_cast<std::size_t>(at(offset + 1));
        slot.record.assign(file.begin() + static_cast<std::ptrdiff_t>(offset + 5),
                           file.begin() + static_cast<std::ptrdiff_t>(offset + 5 + length));
        offset += 5 + length;
    }
    EXPECT_EQ(offset, file.size());
    return found;
}

inline std::int32_t IdOf(const PlanetFileSlot& slot)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(slot.record.at(0)) << 24) |
                                     (static_cast<std::uint32_t>(slot.record.at(1)) << 16) |
                                     (static_cast<std::uint32_t>(slot.record.at(2)) << 8) | slot.record.at(3));
}

// The pictures of a planet file's companion.
inline std::vector<platform::ResourceEntry> PicturesIn(const std::filesystem::path& path)
{
    const std::string bytes = ReadWholeFile(path);
    std::vector<platform::ResourceEntry> pictures;
    EXPECT_EQ(platform::DecodeResourceFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                           pictures),
              platform::kNoError);
    return pictures;
}

inline std::vector<std::int16_t> PictureIds(const std::filesystem::path& path)
{
    std::vector<std::int16_t> ids;
    for (const platform::ResourceEntry& picture : PicturesIn(path)) {
        ids.push_back(picture.id);
    }
    return ids;
}

// A picture of a 64 x 64 frame.
inline platform::ResourceEntry PlanetFilePicture(std::int16_t id, std::size_t size = 10)
{
    platform::ResourceEntry entry;
    entry.type = kPict;
    entry.id = id;
    entry.data.assign(size, 0);
    entry.data[7] = 64;  // a 64 x 64 frame
    entry.data[9] = 64;
    return entry;
}

// Pictures waiting in the scratch file, as the orbit editor leaves them.
inline void PutScratchPictures(const std::vector<std::int16_t>& ids, std::size_t size = 10)
{
    ASSERT_GT(OpenTempPictureFile(), 0);
    const platform::FileRef current = platform::CurrentResourceFile();
    platform::UseResourceFile(static_cast<platform::FileRef>(gScratchPictureFile));
    for (const std::int16_t id : ids) {
        const platform::ResourceEntry picture = PlanetFilePicture(id, size);
        platform::Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(picture.data.size()));
        std::copy(picture.data.begin(), picture.data.end(), *handle);
        platform::AddResource(handle, kPict, id, std::nullopt);
    }
    platform::UpdateResourceFile(static_cast<platform::FileRef>(gScratchPictureFile));
    ASSERT_EQ(platform::LastResourceError(), platform::kNoError);
    platform::UseResourceFile(current);
}
