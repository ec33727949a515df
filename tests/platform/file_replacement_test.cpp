/*
 * These tests cover replacing a file as a whole: the new bytes go to a hidden file in the target's
 * folder, and the target changes only at the commit. They use either ReplaceFileWith in one call
 * or a FileReplacement that is written, repositioned and committed in steps. Most tests end by
 * looking for names that start with a dot, because success and failure alike must leave no new
 * file behind. Locks tell a file still being written from one left over by a killed program.
 * Failing writes are provoked in a child process with a lowered file-size limit.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/file_replacement.h"
#include "tests/platform/file_test_support.h"

namespace platform {
namespace {

using orvanta_test::DotEntries;
using orvanta_test::PermissionBits;
using orvanta_test::ReadWholeFile;
using orvanta_test::RunInChild;
using orvanta_test::ScratchFolder;
using orvanta_test::WriteWholeFile;

TEST(FileReplacementTest, LeavesExactlyTheNewBytesAndTheOldPermissions)
{
    ScratchFolder scratch;
    const std::filesystem::path target = scratch / "Sky.ovf";
    // The old contents are far longer than the 9 new bytes, so a leftover tail would show in the
    // comparison.
    WriteWholeFile(target, std::string(5000, 'o'));
    ::chmod(target.c_str(), 0640);
    // The length is given because of the zero byte in the middle: 3 + 1 + 5 = 9.
    const std::string fresh("new\0bytes", 9);

    ASSERT_EQ(ReplaceFileWith(target, fresh.data(), static_cast<std::int64_t>(fresh.size())), kNoError);
    EXPECT_EQ(ReadWholeFile(target), fresh);
    EXPECT_EQ(PermissionBits(target), 0640U);
    EXPECT_TRUE(DotEntries(scratch.Path()).empty());
}

TEST(FileReplacementTest, SeekGoesBackToFillInAndWritingContinuesThere)
{
    ScratchFolder scratch;
    const std::filesystem::path target = scratch / "Sky.mov";
    WriteWholeFile(target, "old");
    FileReplacement replacement(target);
    ASSERT_EQ(replacement.Write("size????body", 12), kNoError);
    // The 12 bytes are "size", four placeholders and "body". Going back to 4 and writing "0012"
    // replaces exactly the placeholders, and seeking to 12 returns to the end for the "!".
    ASSERT_EQ(replacement.Seek(4), kNoError);
    ASSERT_EQ(replacement.Write("0012", 4), kNoError);
    ASSERT_EQ(replacement.Seek(12), kNoError);
    ASSERT_EQ(replacement.Write("!", 1), kNoError);
    EXPECT_EQ(replacement.Seek(-1), kErrBadParameter);
    // Before the commit the target still has its old contents, although all the new bytes have
    // been written.
    EXPECT_EQ(ReadWholeFile(target), "old");
    ASSERT_EQ(replacement.Commit(), kNoError);
    EXPECT_EQ(ReadWholeFile(target), "size0012body!");
}

TEST(FileReplacementTest, NewFileTakesDefaultPermissions)
{
    ScratchFolder scratch;
    // The umask decides the permissions of a new file: 0666 without the bits of 022 is 0644. It
    // holds for the whole process, so it is restored before the ASSERT, which could leave the test
    // early.
    const mode_t before = ::umask(022);
    const ErrorCode result = ReplaceFileWith(scratch / "new", "abc", 3);
    ::umask(before);
    ASSERT_EQ(result, kNoError);
    EXPECT_EQ(ReadWholeFile(scratch / "new"), "abc");
    EXPECT_EQ(PermissionBits(scratch / "new"), 0644U);
}

TEST(FileReplacementTest, ReplacesTheFinalTargetOfALinkAndKeepsTheLink)
{
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch / "elsewhere");
    const std::filesystem::path target = scratch / "elsewhere" / "real.ovo";
    WriteWholeFile(target, "old");
    // The chain has two links, options.ovo to middle to the real file. The second hop is relative
    // and has to be resolved against the folder that holds the link, not the current one.
    std::filesystem::create_symlink("elsewhere/real.ovo", scratch / "middle");
    std::filesystem::create_symlink(scratch / "middle", scratch / "options.ovo");

    ASSERT_EQ(ReplaceFileWith(scratch / "options.ovo", "new", 3), kNoError);
    EXPECT_TRUE(std::filesystem::is_symlink(scratch / "options.ovo"));
    EXPECT_TRUE(std::filesystem::is_symlink(scratch / "middle"));
    EXPECT_EQ(ReadWholeFile(target), "new");
    // The new file could have been made beside the link or beside the real file, so both folders
    // are searched.
    EXPECT_TRUE(DotEntries(scratch.Path()).empty());
    EXPECT_TRUE(DotEntries(scratch / "elsewhere").empty());
}

TEST(FileReplacementTest, RefusesWhatItCannotReplace)
{
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch / "folder");
    std::filesystem::create_symlink(scratch / "gone", scratch / "broken");
    // The two links point at each other, so following them never reaches a file.
    std::filesystem::create_symlink(scratch / "loop-b", scratch / "loop-a");
    std::filesystem::create_symlink(scratch / "loop-a", scratch / "loop-b");
    struct Case {
        std::filesystem::path target;
        ErrorCode expected;
    };
    const Case cases[] = {
        {scratch / "folder", kErrFileNotFound},
        {scratch / "broken", kErrFileNotFound},   // nothing is created through a link
        {scratch / "loop-a", kErrIo},
        {scratch / "missing" / "file", kErrFolderNotFound},
        {"/dev/null", kErrIo},                     // devices are never replaced
        {"", kErrBadName},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceFileWith(c.target, "x", 1), c.expected) << c.target;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch / "gone"));
    EXPECT_TRUE(DotEntries(scratch.Path()).empty());
}

TEST(FileReplacementTest, FailureLeavesTheOldFileAndNoNewFile)
{
    ScratchFolder scratch;
    const std::filesystem::path target = scratch / "doc.ovf";
    std::string old(3000, '\0');
    // Multiplying by 7 and keeping the low byte runs through all 256 values, zero included, so
    // damage anywhere in the 3000 bytes is likely to show. Index 37, for example, gives 259,
    // stored as 3.
    for (std::size_t i = 0; i < old.size(); ++i) {
        old[i] = static_cast<char>(i * 7);
    }
    WriteWholeFile(target, old);
    const std::string bigger(8192, 'n');

    // A file-size limit below the new size makes the writes fail; SIGXFSZ is
    // ignored so the failure arrives as an error.
    const int status = RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit of 4096 lies above the old size of 3000 and below the new one of 8192, so the
        // write starts and then fails.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (ReplaceFileWith(target, bigger.data(), static_cast<std::int64_t>(bigger.size())) != kErrDiskFull) {
            return 1;
        }
        // The same failure is now taken step by step. The exit status of 1, 2 or 3 tells which
        // stage went wrong, and the object is destroyed before the child exits, which clears away
        // its new file.
        FileReplacement replacement(target);
        if (replacement.Write(bigger.data(), static_cast<std::int64_t>(bigger.size())) != kErrDiskFull) {
            return 2;
        }
        // Nothing more is written, and the commit is refused.
        if (replacement.Write("x", 1) != kErrDiskFull || replacement.Commit() != kErrDiskFull ||
            replacement.Status() != kErrDiskFull) {
            return 3;
        }
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadWholeFile(target), old);
    EXPECT_TRUE(DotEntries(scratch.Path()).empty());
}

TEST(FileReplacementTest, DroppedReplacementRemovesItsNewFile)
{
    ScratchFolder scratch;
    const std::filesystem::path target = scratch / "prefs";
    WriteWholeFile(target, "old");
    {
        // The inner block ends the object's life without a commit, and its destructor has to
        // remove the new file.
        FileReplacement replacement(target);
        ASSERT_EQ(replacement.Write("half", 4), kNoError);
        const auto pending = DotEntries(scratch.Path());
        ASSERT_EQ(pending.size(), 1U);
        // Finding the text at position 0 means the name starts with it. The name is a dot, the
        // target's name, another dot and six characters, so for "prefs" it is 7 + 6 = 13 long.
        EXPECT_EQ(pending[0].rfind(".prefs.", 0), 0U) << pending[0];
        EXPECT_EQ(pending[0].size(), std::string(".prefs.XXXXXX").size());
    }
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_TRUE(DotEntries(scratch.Path()).empty());
}

// Replacements killed part way leave their new files behind; the next
// replacement of the same target removes those that nobody holds and that
// are more than a few seconds old. A live writer's file is locked, however
// old.
TEST(FileReplacementTest, RemovesStaleUnlockedNewFilesOfItsTarget)
{
    ScratchFolder scratch;
    const std::filesystem::path target = scratch / "Planets.ssd";
    WriteWholeFile(target, "old");
    const auto twoDaysAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    // Writing sets the time to now, so a stale file is dated back afterwards.
    const auto leave = [&](const std::string& name, bool stale) {
        WriteWholeFile(scratch / name, "left over");
        if (stale) {
            std::filesystem::last_write_time(scratch / name, twoDaysAgo);
        }
    };
    // Each name breaks one condition, apart from this first one, which meets them all and has to
    // go. Fresh1 is too new, Held99 is locked, longer7 has seven characters at the end instead of
    // six, and the next two belong to other targets.
    leave(".Planets.ssd.a1B2c3", true);
    leave(".Planets.ssd.Fresh1", false);
    leave(".Planets.ssd.Held99", true);
    leave(".Planets.ssd.longer7", true);
    leave(".Planets.ssdX.a1B2c3", true);
    leave(".Other.ssd.a1B2c3", true);
    // This name fits the pattern but is a link to an old file, and both the link and that file
    // must stay.
    std::filesystem::create_symlink(scratch / ".Other.ssd.a1B2c3", scratch / ".Planets.ssd.Link00");
    // A flock lock belongs to the opening it was taken through, so it stands in the way of another
    // opening even within this process. It lasts until the descriptor is closed, after the
    // replacement.
    const int held = ::open((scratch / ".Planets.ssd.Held99").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    ASSERT_EQ(ReplaceFileWith(target, "new", 3), kNoError);
    ::close(held);
    EXPECT_EQ(ReadWholeFile(target), "new");
    std::vector<std::string> left = DotEntries(scratch.Path());
    // A folder lists its entries in no fixed order, so they are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{".Other.ssd.a1B2c3", ".Planets.ssd.Fresh1", ".Planets.ssd.Held99",
                                        ".Planets.ssd.Link00", ".Planets.ssd.longer7", ".Planets.ssdX.a1B2c3"}));
}

// A save killed a minute ago leaves a new file nobody holds: the next save
// of the document removes it.
TEST(FileReplacementTest, TheNextSaveRemovesTheNewFileOfASaveKilledAMinuteAgo)
{
    ScratchFolder scratch;
    const std::filesystem::path target = scratch / "Winter.ovf";
    WriteWholeFile(target, "old");
    // The ending has six characters, so the file counts as a new file of this target, and being a
    // minute old is enough for removal.
    WriteWholeFile(scratch / ".Winter.ovf.k1LLed", "half a sky");
    std::filesystem::last_write_time(scratch / ".Winter.ovf.k1LLed",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));

    ASSERT_EQ(ReplaceFileWith(target, "new", 3), kNoError);
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_TRUE(DotEntries(scratch.Path()).empty());
}

// The new file is locked while it is written, so that another replacement
// never takes it for a left-over one.
TEST(FileReplacementTest, HoldsALockOnItsNewFileWhileWriting)
{
    ScratchFolder scratch;
    const std::filesystem::path target = scratch / "prefs";
    FileReplacement replacement(target);
    ASSERT_EQ(replacement.Write("half", 4), kNoError);
    const std::vector<std::string> pending = DotEntries(scratch.Path());
    ASSERT_EQ(pending.size(), 1U);
    // A separate opening is needed, since trying the lock through the writer's own descriptor
    // would not conflict. LOCK_NB makes the attempt fail at once instead of waiting.
    const int other = ::open((scratch / pending[0]).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

TEST(FileReplacementTest, CommitsOnceInPiecesAndWithLongNames)
{
    ScratchFolder scratch;
    // With 250 characters the target's name is legal, but two dots and six more characters would
    // make 258, above the usual limit of 255. The new file therefore needs a shorter name.
    const std::filesystem::path target = scratch / std::string(250, 'L');
    WriteWholeFile(target, "old");
    FileReplacement replacement(target);
    EXPECT_EQ(replacement.Write("ab", 2), kNoError);
    EXPECT_EQ(replacement.Write("cd", 2), kNoError);
    EXPECT_EQ(replacement.Commit(), kNoError);
    // A commit ends the object's use: a second commit and any later write are refused, and the
    // file keeps "abcd".
    EXPECT_EQ(replacement.Commit(), kErrBadParameter);
    EXPECT_EQ(replacement.Write("e", 1), kErrBadParameter);
    EXPECT_EQ(ReadWholeFile(target), "abcd");
    EXPECT_TRUE(DotEntries(scratch.Path()).empty());
}

} // namespace
} // namespace platform
