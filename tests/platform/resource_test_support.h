/*
 * Shared tools for tests that work with real resource files on disk. Free functions build entries,
 * turn text into bytes and handles into text, and make the file spec that opening needs.
 * ResourceFileTest gives each test a fresh folder; a test writes files there with WriteResources,
 * opens them by the same name with Open, and TearDown closes whatever is still open before
 * deleting the folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_spec.h"
#include "platform/protected_folders.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/support/scratch_folder.h"

namespace resource_test {

using Bytes = std::vector<std::uint8_t>;

// The resource types the tests store most: text and string lists.
inline const platform::FourCC kText = platform::MakeFourCC("TEXT");
inline const platform::FourCC kList = platform::MakeFourCC("STR#");

inline platform::ResourceEntry Entry(platform::FourCC type, std::int16_t id, Bytes data)
{
    platform::ResourceEntry entry;
    entry.type = type;
    entry.id = id;
    entry.data = std::move(data);
    return entry;
}

// Makes an entry that has a name even when the string is empty; the three-argument form leaves it
// without one.
inline platform::ResourceEntry Entry(platform::FourCC type, std::int16_t id, Bytes data, const std::string& name)
{
    platform::ResourceEntry entry = Entry(type, id, std::move(data));
    entry.name.emplace(name);
    return entry;
}

inline Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The length comes from the handle's size, so zero bytes inside the data are kept and no
// terminator is needed. A null handle gives an empty string.
inline std::string HandleText(platform::Handle handle)
{
    return handle == nullptr ? std::string() : std::string(*handle, static_cast<std::size_t>(platform::HandleSize(handle)));
}

inline platform::FileSpec SpecOf(const std::filesystem::path& path)
{
    platform::FileSpec spec;
    spec.path = path;
    spec.name = path.filename().string();
    return spec;
}

// A private folder per test, and a resource chain left empty afterwards.
class ResourceFileTest : public ::testing::Test {
protected:
    // Works under XDG_CACHE_HOME if it is set, otherwise in the system's temporary folder. The
    // base is created first because mkdtemp makes just the last part of the path.
    void SetUp() override
    {
        const char* cache = std::getenv("XDG_CACHE_HOME");
        const std::filesystem::path base = cache != nullptr ? cache : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(base);
        // mkdtemp overwrites the six X characters in place, so it needs a string it can write to,
        // and pattern holds the real path afterwards.
        std::string pattern = (base / "resources-XXXXXX").native();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }

    // The loop ends because closing the current file makes another one current, or 0 when none is
    // left. Resource loading and folder protection are reset as well, so that a test which changed
    // them does not affect the next.
    void TearDown() override
    {
        while (platform::CurrentResourceFile() != 0) {
            platform::CloseResourceFile(platform::CurrentResourceFile());
        }
        platform::SetResourceLoading(true);
        platform::UnprotectAllFolders();
        // With an error code remove_all does not throw, so a failed clean-up cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path PathOf(const std::string& name) const { return folder_ / name; }

    // A write error is recorded as a failure, but the path is returned all the same.
    std::filesystem::path WriteResources(const std::string& name, const std::vector<platform::ResourceEntry>& entries)
    {
        const std::filesystem::path path = PathOf(name);
        EXPECT_EQ(platform::WriteResourceFile(path, entries), platform::kNoError) << name;
        return path;
    }

    platform::FileRef Open(const std::string& name, std::int8_t permission = 3)
    {
        return platform::OpenResourceFile(SpecOf(PathOf(name)), permission);
    }

    // Stays empty if SetUp fails; TearDown still runs in that case.
    std::filesystem::path folder_;
};

} // namespace resource_test
