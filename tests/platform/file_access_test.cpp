/*
 * These tests drive the file calls on real files in a scratch folder and compare every answer with
 * the expected error code and the resulting bytes on disk. A file is named by a FileSpec, opened
 * into a numbered reference, used through that number and closed. Byte counts go in as the amount
 * wanted and come back as the amount moved. Cases that need a lowered process limit or a second
 * process run in a child, whose exit status carries the verdict. The second fixture adds a
 * protected folder on top of the first one, and that protection has to be lifted after each test.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "platform/file_access.h"
#include "platform/protected_folders.h"
#include "tests/platform/file_test_support.h"

namespace platform {
namespace {

using orvanta_test::ReadWholeFile;
using orvanta_test::RunInChild;
using orvanta_test::ScratchFolder;
using orvanta_test::WriteWholeFile;

// The scratch folder is a member, so each test works in its own one, and googletest builds a new
// fixture object per test.
class FileAccessTest : public ::testing::Test {
protected:
    FileSpec Spec(const std::string& name) const
    {
        FileSpec spec;
        MakeFileSpec(scratch_.Path(), name, spec);
        return spec;
    }

    // A file holding the given bytes, opened with the given permission.
    FileRef OpenWith(const std::string& name, const std::string& bytes, std::int8_t permission)
    {
        // The contents are written straight to disk before the opening, so a test starts with
        // known bytes whatever the permission allows. A failed opening is reported but does not
        // stop the test.
        WriteWholeFile(scratch_ / name, bytes);
        FileRef ref = 0;
        EXPECT_EQ(OpenFile(Spec(name), permission, ref), kNoError);
        return ref;
    }

    static std::int32_t Mark(FileRef ref)
    {
        // Starting from -1, which is no valid mark, keeps a failed call from looking like a mark
        // at the start of the file.
        std::int32_t mark = -1;
        EXPECT_EQ(GetFilePosition(ref, mark), kNoError);
        return mark;
    }

    ScratchFolder scratch_;
};

TEST_F(FileAccessTest, OpeningAndCreatingAnswerTheErrorTable)
{
    WriteWholeFile(scratch_ / "exists", "data");
    std::filesystem::create_directory(scratch_ / "folder");
    // The link's target does not exist. Creating through the link would bring it into being, which
    // the check for planted-target below would notice.
    std::filesystem::create_symlink(scratch_ / "planted-target", scratch_ / "planted");
    FileSpec missingFolder;
    MakeFileSpec(scratch_ / "no folder" / "file", missingFolder);
    FileSpec tooLong;
    // A name of 300 characters is longer than the 255 bytes that common Linux file systems allow.
    // The path is set directly on the spec, so it is CreateFile that meets the long name.
    tooLong.path = scratch_ / std::string(300, 'x');

    FileRef ref = 0;
    EXPECT_EQ(OpenFile(Spec("missing"), 1, ref), kErrFileNotFound);
    EXPECT_EQ(OpenFile(missingFolder, 1, ref), kErrFolderNotFound);
    // A folder answers like a missing file, for reading, for writing and for deleting alike.
    EXPECT_EQ(OpenFile(Spec("folder"), 1, ref), kErrFileNotFound);
    EXPECT_EQ(OpenFile(Spec("folder"), 3, ref), kErrFileNotFound);
    // The permissions used in these tests run from 0 to 3: 0 takes what the file allows, 1 reads,
    // 2 writes and 3 does both. The values 4 and -1 lie just outside that range.
    EXPECT_EQ(OpenFile(Spec("exists"), 4, ref), kErrBadParameter);
    EXPECT_EQ(OpenFile(Spec("exists"), -1, ref), kErrBadParameter);
    EXPECT_EQ(CreateFile(Spec("exists")), kErrDuplicateName);
    EXPECT_EQ(CreateFile(missingFolder), kErrFolderNotFound);
    EXPECT_EQ(CreateFile(tooLong), kErrBadName);
    EXPECT_EQ(DeleteFile(Spec("missing")), kErrFileNotFound);
    EXPECT_EQ(DeleteFile(Spec("folder")), kErrFileNotFound);

    // Creation never goes through a planted link.
    EXPECT_EQ(CreateFile(Spec("planted")), kErrDuplicateName);
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "planted-target"));

    EXPECT_EQ(CreateFile(Spec("new")), kNoError);
    EXPECT_EQ(std::filesystem::file_size(scratch_ / "new"), 0U);
    EXPECT_EQ(DeleteFile(Spec("new")), kNoError);
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "new"));
}

TEST_F(FileAccessTest, TooManyFilesOpen)
{
    WriteWholeFile(scratch_ / "file", "x");
    const FileSpec spec = Spec("file");
    // The descriptor limit holds for a whole process, so it is lowered in a child and the test
    // program keeps its own. The child returns 0 for the expected error, 1 for another error and 2
    // if no opening failed.
    const int status = RunInChild([&] {
        const rlimit few{8, 8};
        ::setrlimit(RLIMIT_NOFILE, &few);
        FileRef ref = 0;
        // None of the files is closed. With at most 8 descriptors, some of them already taken by
        // standard streams, 16 openings are more than enough to run out.
        for (int i = 0; i < 16; ++i) {
            const ErrorCode result = OpenFile(spec, 1, ref);
            if (result != kNoError) {
                return result == kErrTooManyFilesOpen ? 0 : 1;
            }
        }
        return 2;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(FileAccessTest, ReadsAndWritesThroughTheirPermission)
{
    FileRef reader = OpenWith("read", "0123456789", 1);
    char buffer[16] = {};
    std::int32_t count = 4;
    EXPECT_EQ(ReadFile(reader, count, buffer), kNoError);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // The mark stands at 4 of 10 bytes, so a request for 10 delivers the remaining 6 together with
    // the end-of-file error. A caller has to look at the count even when the result is an error.
    count = 10;
    EXPECT_EQ(ReadFile(reader, count, buffer), kErrEndOfFile);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // At the very end, the same error comes with a count of 0.
    count = 1;
    EXPECT_EQ(ReadFile(reader, count, buffer), kErrEndOfFile);
    EXPECT_EQ(count, 0);
    count = 1;
    EXPECT_EQ(WriteFile(reader, count, "x"), kErrWrongPermission);
    EXPECT_EQ(SetEndOfFile(reader, 0), kErrWrongPermission);
    // A negative count is refused as a bad parameter, although this reference may read.
    count = -1;
    EXPECT_EQ(ReadFile(reader, count, buffer), kErrBadParameter);
    EXPECT_EQ(CloseFile(reader), kNoError);

    FileRef writer = OpenWith("write", "", 2);
    count = 5;
    EXPECT_EQ(WriteFile(writer, count, "hello"), kNoError);
    EXPECT_EQ(count, 5);
    // Permission 2 gives writing alone, so a read is refused just as the write on the reader was.
    count = 1;
    EXPECT_EQ(ReadFile(writer, count, buffer), kErrWrongPermission);
    EXPECT_EQ(CloseFile(writer), kNoError);
    EXPECT_EQ(ReadWholeFile(scratch_ / "write"), "hello");

    // Permission 0 reads and writes when the file allows it.
    FileRef any = OpenWith("any", "abc", 0);
    count = 3;
    EXPECT_EQ(ReadFile(any, count, buffer), kNoError);
    // Reading and writing share one mark. The read of 3 bytes left it at 3, the end of "abc", so
    // the 2 bytes written there extend the file to "abcde".
    count = 2;
    EXPECT_EQ(WriteFile(any, count, "de"), kNoError);
    EXPECT_EQ(CloseFile(any), kNoError);
    EXPECT_EQ(ReadWholeFile(scratch_ / "any"), "abcde");
}

TEST_F(FileAccessTest, PositionsFromStartEndAndMark)
{
    FileRef ref = OpenWith("ten", "0123456789", 3);
    struct Case {
        PositionMode mode;
        std::int32_t offset;
        ErrorCode expected;
        std::int32_t mark;
    };
    // The cases run in order on one reference, and each starts from the mark the one before left.
    // The first three give 4, then 4 + 3 = 7, then 7 - 7 = 0. Offsets from the end count
    // backwards, so 3 gives 10 - 3 = 7 and -1 lies past the end. Going past the end moves the mark
    // to 10, while a position before the start leaves it where it was. Inserting or reordering
    // cases changes the marks to expect.
    const Case cases[] = {
        {PositionMode::FromStart, 4, kNoError, 4},
        {PositionMode::FromMark, 3, kNoError, 7},
        {PositionMode::FromMark, -7, kNoError, 0},
        {PositionMode::FromEnd, 0, kNoError, 10},          // offset 0 is the end
        {PositionMode::FromEnd, 3, kNoError, 7},           // back from the end
        {PositionMode::FromEnd, 10, kNoError, 0},
        {PositionMode::FromStart, 11, kErrEndOfFile, 10},  // past the end: mark at the end
        {PositionMode::FromStart, 2, kNoError, 2},
        {PositionMode::FromEnd, -1, kErrEndOfFile, 10},
        {PositionMode::FromStart, 2, kNoError, 2},
        {PositionMode::FromMark, 9, kErrEndOfFile, 10},
        {PositionMode::FromStart, -1, kErrPositionBeforeStart, 10},  // mark kept
        {PositionMode::FromEnd, 11, kErrPositionBeforeStart, 10},
        {PositionMode::FromMark, -11, kErrPositionBeforeStart, 10},
        {static_cast<PositionMode>(0), 0, kErrBadParameter, 10},
    };
    // The mark is checked after failures too, since the two kinds of failure treat it differently.
    for (const Case& c : cases) {
        EXPECT_EQ(SetFilePosition(ref, c.mode, c.offset), c.expected) << static_cast<int>(c.mode) << " " << c.offset;
        EXPECT_EQ(Mark(ref), c.mark) << static_cast<int>(c.mode) << " " << c.offset;
    }

    // A shorter end pulls the mark back; a longer one leaves it.
    EXPECT_EQ(SetEndOfFile(ref, 4), kNoError);
    // The last case left the mark at 10, so cutting the file to 4 bytes has to move it back to the
    // new end.
    EXPECT_EQ(Mark(ref), 4);
    // Growing from 4 to 6 adds two zero bytes, which the comparison at the end of the test
    // expects.
    EXPECT_EQ(SetEndOfFile(ref, 6), kNoError);
    std::int32_t length = 0;
    EXPECT_EQ(GetEndOfFile(ref, length), kNoError);
    EXPECT_EQ(length, 6);
    EXPECT_EQ(Mark(ref), 4);
    EXPECT_EQ(SetEndOfFile(ref, -1), kErrBadParameter);
    EXPECT_EQ(CloseFile(ref), kNoError);
    // The explicit length of 6 is needed because a string built from the bare literal would stop
    // at its first zero byte, after 4 characters.
    EXPECT_EQ(ReadWholeFile(scratch_ / "ten"), std::string("0123\0\0", 6));
}

TEST_F(FileAccessTest, ClosedReferenceIsStaleAndNeverReused)
{
    FileRef first = OpenWith("a", "a", 1);
    ASSERT_GT(first, 0);
    EXPECT_EQ(CloseFile(first), kNoError);
    // The second file is opened right after the first is closed, when the system is free to hand
    // out the same descriptor again. The reference must differ all the same, or a caller still
    // holding the old number would reach the wrong file.
    FileRef second = OpenWith("b", "b", 1);
    EXPECT_NE(second, first);

    char byte = 0;
    std::int32_t count = 1;
    std::int32_t value = 0;
    // From here each call is given the closed reference. They all have to recognise it before
    // touching any file, and the lookup that returns a pointer answers null instead of an error.
    EXPECT_EQ(ReadFile(first, count, &byte), kErrBadReference);
    count = 1;
    EXPECT_EQ(WriteFile(first, count, &byte), kErrBadReference);
    EXPECT_EQ(GetFilePosition(first, value), kErrBadReference);
    EXPECT_EQ(SetFilePosition(first, PositionMode::FromStart, 0), kErrBadReference);
    EXPECT_EQ(GetEndOfFile(first, value), kErrBadReference);
    EXPECT_EQ(SetEndOfFile(first, 0), kErrBadReference);
    EXPECT_EQ(StickyWriteError(first), kErrBadReference);
    EXPECT_EQ(SpecOfReference(first), nullptr);
    EXPECT_EQ(ReplaceOpenFile(first, "x", 1), kErrBadReference);
    EXPECT_EQ(CloseFile(first), kErrBadReference);
    // Zero is refused as well, and the first reference was checked to be above 0, so 0 can serve
    // as the "no file" value that these tests start from.
    EXPECT_EQ(CloseFile(0), kErrBadReference);

    // This must stop the test on null, because the next line dereferences the pointer.
    ASSERT_NE(SpecOfReference(second), nullptr);
    EXPECT_EQ(SpecOfReference(second)->name, "b");
    EXPECT_EQ(CloseFile(second), kNoError);
}

TEST_F(FileAccessTest, ReferenceNumbersComeFromOneCounter)
{
    // One number is taken by hand on each side of an opening. If files drew from a counter of
    // their own, the opened reference could equal one of them.
    const FileRef taken = NextReferenceNumber();
    FileRef opened = OpenWith("a", "a", 1);
    const FileRef next = NextReferenceNumber();
    EXPECT_GT(taken, 0);
    EXPECT_NE(opened, taken);
    EXPECT_NE(next, opened);
    EXPECT_NE(next, taken);
    // Numbers taken by hand are given back by hand, whereas the file's own number is handed in
    // through CloseFile.
    ReleaseReferenceNumber(taken);
    ReleaseReferenceNumber(next);
    EXPECT_EQ(CloseFile(opened), kNoError);
}

TEST_F(FileAccessTest, SecondWriteOpeningIsBusy)
{
    // This reference stays open for writing through all the checks up to its CloseFile, and it is
    // what makes the later write openings busy.
    FileRef writer = OpenWith("doc", "doc", 3);
    const FileSpec spec = Spec("doc");
    FileRef other = 0;
    EXPECT_EQ(OpenFile(spec, 2, other), kErrFileBusy);
    EXPECT_EQ(OpenFile(spec, 3, other), kErrFileBusy);

    // Another process is refused too.
    EXPECT_EQ(RunInChild([&] {
                  // The child tries the same file from its own process and reports 0 when it is
                  // told the file is busy.
                  FileRef childRef = 0;
                  return OpenFile(spec, 2, childRef) == kErrFileBusy ? 0 : 1;
              }),
              0);

    // Reading is always allowed; permission 0 falls back to reading.
    FileRef reader = 0;
    EXPECT_EQ(OpenFile(spec, 1, reader), kNoError);
    FileRef any = 0;
    ASSERT_EQ(OpenFile(spec, 0, any), kNoError);
    std::int32_t count = 1;
    // The opening with permission 0 succeeded while the writer held the file, but it gave reading
    // alone, which shows up only at the first write.
    EXPECT_EQ(WriteFile(any, count, "x"), kErrWrongPermission);
    EXPECT_EQ(CloseFile(any), kNoError);
    EXPECT_EQ(CloseFile(reader), kNoError);

    EXPECT_EQ(CloseFile(writer), kNoError);
    // Closing the writer gives up its claim, so the opening that was refused above now works.
    EXPECT_EQ(OpenFile(spec, 2, other), kNoError);
    EXPECT_EQ(CloseFile(other), kNoError);
}

TEST_F(FileAccessTest, WriteErrorIsStickyUntilClose)
{
    FileSpec full;
    // /dev/full is a Linux device that fails each write with "no space left", which gives a full
    // disk without filling one.
    ASSERT_EQ(MakeFileSpec(std::filesystem::path("/dev/full"), full), kNoError);
    FileRef ref = 0;
    ASSERT_EQ(OpenFile(full, 2, ref), kNoError);
    std::int32_t count = 4;
    EXPECT_EQ(WriteFile(ref, count, "data"), kErrDiskFull);
    // None of the four bytes was written, and the count says so.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(StickyWriteError(ref), kErrDiskFull);
    // Closing reports the remembered write error once more, so a caller that checks only the close
    // still learns of the loss. The reference is gone even though the result is an error, so
    // closing must not be retried.
    EXPECT_EQ(CloseFile(ref), kErrDiskFull);
    EXPECT_EQ(CloseFile(ref), kErrBadReference);   // closed all the same
}

TEST_F(FileAccessTest, ReplacedFileKeepsReferencePermissionAndLock)
{
    FileRef ref = OpenWith("doc", "old contents", 3);
    ASSERT_EQ(ReplaceOpenFile(ref, "new", 3), kNoError);
    EXPECT_EQ(ReadWholeFile(scratch_ / "doc"), "new");
    // The mark stands at the end of the new contents, 3, and not where it stood in the old file.
    EXPECT_EQ(Mark(ref), 3);
    std::int32_t length = 0;
    EXPECT_EQ(GetEndOfFile(ref, length), kNoError);
    EXPECT_EQ(length, 3);

    // The reference reads and writes the new file.
    EXPECT_EQ(SetFilePosition(ref, PositionMode::FromStart, 0), kNoError);
    char buffer[8] = {};
    std::int32_t count = 3;
    EXPECT_EQ(ReadFile(ref, count, buffer), kNoError);
    EXPECT_EQ(std::string(buffer, 3), "new");
    // Reading 3 bytes from the start put the mark back at 3, so the "!" lands behind "new" and
    // gives "new!".
    count = 1;
    EXPECT_EQ(WriteFile(ref, count, "!"), kNoError);

    // The lock moved with it.
    FileRef other = 0;
    // The name is opened afresh and now leads to the new file. It is busy only if the claim for
    // writing was taken over to that file.
    EXPECT_EQ(OpenFile(Spec("doc"), 2, other), kErrFileBusy);
    EXPECT_EQ(CloseFile(ref), kNoError);
    EXPECT_EQ(ReadWholeFile(scratch_ / "doc"), "new!");
    EXPECT_TRUE(orvanta_test::DotEntries(scratch_.Path()).empty());

    // A reference opened for reading must not replace its file, and the contents have to survive
    // the attempt.
    FileRef reader = OpenWith("read", "keep", 1);
    EXPECT_EQ(ReplaceOpenFile(reader, "lost", 4), kErrWrongPermission);
    EXPECT_EQ(CloseFile(reader), kNoError);
    EXPECT_EQ(ReadWholeFile(scratch_ / "read"), "keep");
}

TEST_F(FileAccessTest, FailedReplacementKeepsTheOldFileAndIsRemembered)
{
    WriteWholeFile(scratch_ / "doc", "old contents");
    const FileSpec spec = Spec("doc");
    // The new contents are 8192 bytes against a limit of 4096, so the replacement fails part way
    // through.
    const std::string bigger(8192, 'n');
    const int status = RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // The hard limit is lowered along with the soft one, and an ordinary process cannot raise
        // it again. That is why this happens in a child.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        FileRef ref = 0;
        if (OpenFile(spec, 3, ref) != kNoError ||
            ReplaceOpenFile(ref, bigger.data(), static_cast<std::int32_t>(bigger.size())) != kErrDiskFull) {
            return 1;
        }
        // Still the old file, and the failed save is reported again at close.
        char buffer[3] = {};
        std::int32_t count = 3;
        if (SetFilePosition(ref, PositionMode::FromStart, 0) != kNoError || ReadFile(ref, count, buffer) != kNoError ||
            std::string(buffer, 3) != "old") {
            return 2;
        }
        return CloseFile(ref) == kErrDiskFull ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadWholeFile(scratch_ / "doc"), "old contents");
    EXPECT_TRUE(orvanta_test::DotEntries(scratch_.Path()).empty());
}

// Protection is set through free functions and not on the fixture, so it would outlast the test.
// TearDown lifts it before the scratch folder is removed and before another test runs.
class ProtectedFolderTest : public FileAccessTest {
protected:
    void SetUp() override
    {
        data_ = scratch_ / "Orvanta Data";
        std::filesystem::create_directory(data_);
        WriteWholeFile(data_ / "OVData.qtr", "shipped");
        // The link lies outside the protected folder but leads to a file inside it, for the cases
        // where following the link makes the difference.
        std::filesystem::create_symlink(data_ / "OVData.qtr", scratch_ / "link");
        ProtectFolder(data_);
    }
    void TearDown() override { UnprotectAllFolders(); }

    std::filesystem::path data_;
};

TEST_F(ProtectedFolderTest, RefusesEveryWriteAndAllowsReading)
{
    FileSpec shipped;
    ASSERT_EQ(MakeFileSpec(data_, "OVData.qtr", shipped), kNoError);
    FileSpec fresh;
    MakeFileSpec(data_, "new", fresh);
    FileSpec viaLink;
    ASSERT_EQ(MakeFileSpec(scratch_ / "link", viaLink), kNoError);

    FileRef ref = 0;
    EXPECT_EQ(CreateFile(fresh), kErrWriteProtected);
    EXPECT_EQ(DeleteFile(shipped), kErrWriteProtected);
    EXPECT_EQ(OpenFile(shipped, 2, ref), kErrWriteProtected);
    EXPECT_EQ(OpenFile(shipped, 3, ref), kErrWriteProtected);
    // Opening for writing follows the link, so the place that counts is that of the shipped file
    // and not that of the link.
    EXPECT_EQ(OpenFile(viaLink, 3, ref), kErrWriteProtected);

    // Permission 0 reads only.
    ASSERT_EQ(OpenFile(shipped, 0, ref), kNoError);
    std::int32_t count = 1;
    EXPECT_EQ(WriteFile(ref, count, "x"), kErrWrongPermission);
    EXPECT_EQ(CloseFile(ref), kNoError);

    ASSERT_EQ(OpenFile(shipped, 1, ref), kNoError);
    char buffer[8] = {};
    count = 7;
    EXPECT_EQ(ReadFile(ref, count, buffer), kNoError);
    EXPECT_EQ(std::string(buffer, 7), "shipped");
    EXPECT_EQ(CloseFile(ref), kNoError);

    // An error code alone would not show that nothing was touched, so the disk is looked at as
    // well.
    EXPECT_FALSE(std::filesystem::exists(data_ / "new"));
    EXPECT_EQ(ReadWholeFile(data_ / "OVData.qtr"), "shipped");

    // Outside the folder, nothing changes.
    FileSpec outside;
    MakeFileSpec(scratch_.Path(), "outside", outside);
    EXPECT_EQ(CreateFile(outside), kNoError);
    // The link itself lies outside: deleting it leaves the shipped file.
    EXPECT_EQ(DeleteFile(viaLink), kNoError);
    EXPECT_EQ(ReadWholeFile(data_ / "OVData.qtr"), "shipped");
}

} // namespace
} // namespace platform
