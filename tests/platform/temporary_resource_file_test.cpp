/*
 * Checks that temporary resource files are created in a private cache folder, can be used as
 * ordinary resource files and do not outlive their use. The fixture redirects XDG_CACHE_HOME to a
 * scratch folder, so counting the regular files there shows what has been left behind. One test
 * closes its files explicitly, and the other lets a child process exit with its file open.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "platform/temporary_resource_file.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace platform;

// Points the private cache at a fresh folder for one test.
class TemporaryResourceFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* value = std::getenv("XDG_CACHE_HOME");
        // An unset variable is kept apart from an empty one, so that TearDown can unset it again
        // instead of leaving it empty.
        saved_ = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        ::setenv("XDG_CACHE_HOME", cache_.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (saved_) {
            ::setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
    }

    // A folder that does not exist yet counts as 0: with an error code given, the iterator reports
    // no exception and starts at its end.
    std::size_t FilesInCache() const
    {
        std::size_t count = 0;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(cache_ / "orvanta", ignored)) {
            count += entry.is_regular_file() ? 1 : 0;
        }
        return count;
    }

    ScratchFolder cache_;
    std::optional<std::string> saved_;
};

TEST_F(TemporaryResourceFileTest, PrivateUniqueWritableAndRemovedWhenClosed)
{
    FileRef first = 0;
    FileRef second = 0;
    ASSERT_EQ(OpenTemporaryResourceFile(first), kNoError);
    ASSERT_EQ(OpenTemporaryResourceFile(second), kNoError);
    // The path is copied while the file is open, because ResourceFilePath gives null once it is
    // closed and the path is still needed to check the removal.
    const std::filesystem::path path = *ResourceFilePath(first);
    EXPECT_NE(path, *ResourceFilePath(second));
    EXPECT_EQ(path.parent_path(), std::filesystem::canonical(cache_ / "orvanta"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type but keeps the set-id and sticky bits, so the mode must be
    // exactly read and write for the owner.
    EXPECT_EQ(info.st_mode & 07777, 0600U);

    // Resources go in and are read back through the chain.
    Handle picture = AllocateHandle(10);
    UseResourceFile(first);
    AddResource(picture, MakeFourCC("PICT"), 5600, std::nullopt);
    UpdateResourceFile(first);
    EXPECT_EQ(LastResourceError(), kNoError);
    EXPECT_NE(LookUpResourceInCurrentFile(MakeFourCC("PICT"), 5600), nullptr);
    // The mode is read again after the update, since a save that writes a new file in place of the
    // old one could lose the private mode.
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600U);

    CloseTemporaryResourceFile(first);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ResourceFilePath(first), nullptr);
    // Closing the first file must leave the second alone, hence one file here and none after the
    // next close.
    EXPECT_EQ(FilesInCache(), 1U);
    CloseTemporaryResourceFile(second);
    EXPECT_EQ(FilesInCache(), 0U);
}

TEST_F(TemporaryResourceFileTest, RemovedWhenTheProgramEnds)
{
    // The child leaves its file open and ends; whatever its exit status
    // (the leak check may object to what the parent left running), its
    // file is gone afterwards.
    EXPECT_EXIT(
        {
            FileRef ref = 0;
            if (OpenTemporaryResourceFile(ref) == kNoError && FilesInCache() == 1) {
                // EXPECT_EXIT matches this word in the child's error output, so the test fails if
                // the child never had a file to remove. std::exit does not unwind the stack or
                // destroy the fixture, so the scratch folder's own clean-up is not what removes
                // the file.
                std::fputs("opened\n", stderr);
            }
            std::exit(0);
        },
        [](int) { return true; }, "opened");
    EXPECT_EQ(FilesInCache(), 0U);
}

} // namespace
