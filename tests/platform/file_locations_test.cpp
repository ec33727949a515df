/*
 * These tests check where user files, cache files and program data are placed, by steering the
 * environment variables that decide it and looking at the folders that appear. Each test sets the
 * variables it needs after the fixture has pointed HOME into a scratch folder, so the fallbacks
 * land there as well. The environment and the current folder belong to the whole process, so both
 * have to be put back for the tests that follow. Permission bits are checked along with the paths,
 * since the folders and files are meant for one user.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/file_locations.h"
#include "tests/platform/file_test_support.h"

namespace platform {
namespace {

using orvanta_test::PermissionBits;
using orvanta_test::ScratchFolder;

// Sets the base-folder variables for one test and puts them back afterwards.
class FileLocationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // An unset variable is stored as nullopt, apart from one set to an empty text, so
            // TearDown can remove the first and restore the second. The value is copied because a
            // later setenv may invalidate the pointer getenv returned.
            saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("HOME", (scratch_ / "home").c_str(), 1);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }

    // A variable changed by a new test has to be listed here, or its value leaks into later tests.
    // The names are literals, so saved_ can hold plain pointers to them.
    static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
    ScratchFolder scratch_;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(FileLocationsTest, AbsoluteConfigHomeIsUsed)
{
    ::setenv("XDG_CONFIG_HOME", (scratch_ / "config").c_str(), 1);
    std::filesystem::path user;
    ASSERT_EQ(UserFolder(user), kNoError);
    EXPECT_EQ(user, scratch_ / "config" / "orvanta");
    EXPECT_EQ(PermissionBits(user), 0700U);
    // The base folder did not exist either, so it is created on the way and gets the same private
    // permissions as the folder inside it.
    EXPECT_EQ(PermissionBits(scratch_ / "config"), 0700U);

    std::filesystem::path sub;
    ASSERT_EQ(UserSubFolder("Options", sub), kNoError);
    EXPECT_EQ(sub, user / "Options");
    EXPECT_EQ(PermissionBits(sub), 0700U);
    ASSERT_EQ(UserSubFolder("Sky/Places", sub), kNoError);
    EXPECT_EQ(sub, user / "Sky" / "Places");
    // A name with a slash creates both levels, and the one in between must be private too.
    EXPECT_EQ(PermissionBits(user / "Sky"), 0700U);
    EXPECT_EQ(PermissionBits(sub), 0700U);

    // Asking again finds the same folder.
    ASSERT_EQ(UserSubFolder("Options", sub), kNoError);
    EXPECT_EQ(sub, user / "Options");
}

TEST_F(FileLocationsTest, RelativeBaseFoldersAreIgnored)
{
    const std::filesystem::path before = std::filesystem::current_path();
    // Relative values would be resolved against the current folder. Moving into the scratch folder
    // means that a folder made by mistake turns up there, where the last two checks look for it.
    std::filesystem::current_path(scratch_.Path());
    ::setenv("XDG_CONFIG_HOME", "relative-config", 1);
    ::setenv("XDG_CACHE_HOME", "relative-cache", 1);
    std::filesystem::path user;
    std::filesystem::path cache;
    const ErrorCode userResult = UserFolder(user);
    const ErrorCode cacheResult = CacheFolder(cache);
    // The current folder is put back before the first ASSERT, which could leave the test early.
    // This is why the two results are kept in variables and checked afterwards.
    std::filesystem::current_path(before);

    ASSERT_EQ(userResult, kNoError);
    ASSERT_EQ(cacheResult, kNoError);
    // With the relative values ignored, the folders fall back to .config and .cache below HOME.
    EXPECT_EQ(user, scratch_ / "home" / ".config" / "orvanta");
    EXPECT_EQ(cache, scratch_ / "home" / ".cache" / "orvanta");
    EXPECT_EQ(PermissionBits(user), 0700U);
    EXPECT_EQ(PermissionBits(cache), 0700U);
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "relative-config"));
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "relative-cache"));
}

TEST_F(FileLocationsTest, SubFolderNamesStayInsideTheUserFolder)
{
    ::setenv("XDG_CONFIG_HOME", (scratch_ / "config").c_str(), 1);
    std::filesystem::path sub;
    // An empty name and "." would mean the user folder itself, and the others are absolute or
    // contain "..". In "a/../../b" the first step up only cancels "a", and the second one leaves
    // the folder.
    for (const char* name : {"", "..", "../escape", "a/../../b", "/absolute", "."}) {
        EXPECT_EQ(UserSubFolder(name, sub), kErrBadName) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "escape"));
}

TEST_F(FileLocationsTest, ScratchFilesArePrivateAndUnique)
{
    ::setenv("XDG_CACHE_HOME", (scratch_ / "cache").c_str(), 1);
    FileSpec first;
    FileSpec second;
    ASSERT_EQ(MakeScratchFile(first), kNoError);
    ASSERT_EQ(MakeScratchFile(second, ".pict"), kNoError);
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(first.path.parent_path(), scratch_ / "cache" / "orvanta");
    EXPECT_EQ(PermissionBits(first.path.parent_path()), 0700U);
    EXPECT_EQ(PermissionBits(first.path), 0600U);
    EXPECT_EQ(PermissionBits(second.path), 0600U);
    EXPECT_EQ(second.path.extension(), ".pict");
    // The file already exists, empty, when the call returns, so its name is taken and a second
    // call cannot be given the same one.
    EXPECT_EQ(std::filesystem::file_size(first.path), 0U);
    // The ending becomes part of the file name, so one with a slash is refused, as it would point
    // into another folder.
    EXPECT_EQ(MakeScratchFile(first, "a/b"), kErrBadName);
}

TEST_F(FileLocationsTest, ProgramDataBesideTheExecutableWinsOverTheInstalledOne)
{
    const std::filesystem::path beside = ProgramFolder() / "Orvanta Data";
    // The test program itself serves as the landmark: the program folder has to be the one that
    // holds it.
    ASSERT_TRUE(std::filesystem::exists(ProgramFolder() / "platform_unit_tests"));
    // Which half runs depends on the build folder. With data beside the program that folder must
    // be the answer; without it the installed location is expected.
    if (std::filesystem::exists(beside)) {
        EXPECT_EQ(ProgramDataFolder(), beside);
        return;
    }
    const std::filesystem::path installed = ProgramDataFolder();
    // The path has to end in share/orvanta/Orvanta Data. What comes before depends on the
    // installation, so it is only required to be absolute.
    EXPECT_EQ(installed.filename(), "Orvanta Data");
    EXPECT_EQ(installed.parent_path().filename(), "orvanta");
    EXPECT_EQ(installed.parent_path().parent_path().filename(), "share");
    EXPECT_TRUE(installed.is_absolute());
}

} // namespace
} // namespace platform
