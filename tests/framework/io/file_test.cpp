/*
 * Exercises LFile, which opens a file's data and its resources, the latter often from a companion
 * file beside it. The tests act through LFile and check from outside with platform calls and
 * whole-file reads. Each fork has its own reference, which is -1 while the fork is closed, and
 * data can be read or written through LFile only after OpenDataFork. Failures are thrown, and
 * CodeOf turns them into codes to compare. Several later tests write to /dev/full to follow a
 * write error through closing, changing the specifier and destruction.
 */
#include "framework/io/file.h"

#include <gtest/gtest.h>

#include "tests/support/code_of.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/code_exception.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/support/scratch_folder.h"

namespace {

using platform::FileRef;

// The result of MakeFileSpec is not checked here, as the tests also need specs for files that do
// not exist yet, such as "Orion.ovf" before CreateNewFile.
platform::FileSpec SpecOf(const std::filesystem::path& path)
{
    platform::FileSpec spec;
    platform::MakeFileSpec(path, spec);
    return spec;
}

// A resource file holding one 'STR ' resource.
void WriteResourceFileAt(const std::filesystem::path& path)
{
    platform::ResourceEntry entry;
    entry.type = platform::MakeFourCC("STR ");
    entry.id = 128;
    // A Pascal string: the length byte 3, then its three characters.
    entry.data = {3, 'S', 'k', 'y'};
    ASSERT_EQ(platform::WriteResourceFile(path, {entry}), platform::kNoError);
}

// A reference that is not open gives an empty path, so a comparison with the expected file fails
// instead of dereferencing null.
std::filesystem::path OpenResourcePath(FileRef ref)
{
    const std::filesystem::path* path = platform::ResourceFilePath(ref);
    return path != nullptr ? *path : std::filesystem::path();
}

// The length comes from the handle, not from a terminator, so zero bytes inside the data are kept.
std::string HandleText(platform::Handle handle)
{
    return std::string(*handle, static_cast<std::size_t>(platform::HandleSize(handle)));
}

TEST(LFileTest, ACompanionIsRefusedAsDataAndOpensItsOwnResources)
{
    ScratchFolder scratch;
    for (const char* name : {"Sky.ovf.qtr", "Sky.ovf.QTR", "Stars.#Res"}) {
        const std::filesystem::path path = scratch / name;
        WriteResourceFileAt(path);
        LFile file(SpecOf(path));
        // The file exists, but under a companion name it is reported as not found when asked for
        // as data. Its resource fork is then the file itself, not a companion of the companion.
        EXPECT_EQ(CodeOf([&] { file.OpenDataFork(3); }), platform::kErrFileNotFound) << name;
        EXPECT_EQ(file.GetDataForkRefNum(), -1);

        const FileRef ref = file.OpenResourceFork(1);
        EXPECT_GT(ref, 0);
        EXPECT_EQ(file.GetResourceForkRefNum(), ref);
        EXPECT_EQ(OpenResourcePath(ref), path) << name;
        file.CloseResourceFork();
        EXPECT_EQ(file.GetResourceForkRefNum(), -1);
        // Shows that the platform has really closed the file, and not just that LFile has
        // forgotten the reference.
        EXPECT_EQ(platform::ResourceFilePath(ref), nullptr);
    }
}

TEST(LFileTest, ResourceForkFallsBackToTheQtrThenTheResCompanion)
{
    ScratchFolder scratch;
    const std::filesystem::path stars = scratch.Write("Stars", "plain star data, no resources");
    const std::filesystem::path qtr = scratch / "Stars.qtr";
    const std::filesystem::path res = scratch / "Stars.#RES";
    WriteResourceFileAt(qtr);
    WriteResourceFileAt(res);
    LFile file(SpecOf(stars));

    file.OpenResourceFork(1);
    EXPECT_EQ(OpenResourcePath(file.GetResourceForkRefNum()), qtr);
    file.CloseResourceFork();

    // Both companions were there, so ".qtr" won. Removing it lets the search reach ".#RES"; with
    // both gone the open throws, since "Stars" itself holds plain text.
    std::filesystem::remove(qtr);
    file.OpenResourceFork(1);
    EXPECT_EQ(OpenResourcePath(file.GetResourceForkRefNum()), res);
    file.CloseResourceFork();

    std::filesystem::remove(res);
    EXPECT_EQ(CodeOf([&] { file.OpenResourceFork(1); }), platform::kErrFileNotFound);
    EXPECT_EQ(file.GetResourceForkRefNum(), -1);

    // The data fork of the file itself still opens.
    EXPECT_GT(file.OpenDataFork(1), 0);
}

TEST(LFileTest, CreateNewFileMakesTheDataFileAndAnEmptyCompanion)
{
    ScratchFolder scratch;
    LFile file(SpecOf(scratch / "Orion.ovf"));
    file.CreateNewFile(platform::MakeFourCC("xSKY"), platform::MakeFourCC("xDOC"), 0);
    EXPECT_EQ(std::filesystem::file_size(scratch / "Orion.ovf"), 0u);
    ASSERT_TRUE(std::filesystem::exists(scratch / "Orion.ovf.qtr"));

    const FileRef ref = file.OpenResourceFork(1);
    EXPECT_EQ(OpenResourcePath(ref), scratch / "Orion.ovf.qtr");
    // Starts with one dummy entry, so an empty vector afterwards proves that ListResources cleared
    // it and found nothing.
    std::vector<platform::ResourceSummary> resources{platform::ResourceSummary{}};
    EXPECT_EQ(platform::ListResources(ref, resources), platform::kNoError);
    EXPECT_TRUE(resources.empty());
    file.CloseResourceFork();

    EXPECT_EQ(CodeOf([&] { file.CreateNewFile(0, 0, 0); }), platform::kErrDuplicateName);
}

TEST(LFileTest, CreateCallsLeaveNothingHalfMade)
{
    ScratchFolder scratch;
    // A companion name is created as the resource file itself.
    LFile companion(SpecOf(scratch / "Mars.qtr"));
    companion.CreateNewFile(0, 0, 0);
    EXPECT_TRUE(std::filesystem::exists(scratch / "Mars.qtr"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "Mars.qtr.qtr"));

    // A stale companion makes the create fail without leaving the data file.
    scratch.Write("Venus.qtr", "stale");
    LFile venus(SpecOf(scratch / "Venus"));
    EXPECT_EQ(CodeOf([&] { venus.CreateNewFile(0, 0, 0); }), platform::kErrDuplicateName);
    EXPECT_FALSE(std::filesystem::exists(scratch / "Venus"));
    // The failed create must not touch the companion that was already there.
    EXPECT_EQ(ReadWholeFile(scratch / "Venus.qtr"), "stale");

    // A data file alone.
    LFile data(SpecOf(scratch / "Moon.ssd"));
    data.CreateNewDataFile(0, 0, 0);
    EXPECT_TRUE(std::filesystem::exists(scratch / "Moon.ssd"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "Moon.ssd.qtr"));
    EXPECT_EQ(CodeOf([&] { data.CreateNewDataFile(0, 0, 0); }), platform::kErrDuplicateName);

    // A missing parent folder has its own error code and is not created on the way.
    LFile nowhere(SpecOf(scratch / "missing" / "Pluto"));
    EXPECT_EQ(CodeOf([&] { nowhere.CreateNewDataFile(0, 0, 0); }), platform::kErrFolderNotFound);
}

TEST(LFileTest, OpeningErrorsAreThrownAndLeaveTheForkClosed)
{
    ScratchFolder scratch;
    LFile missing(SpecOf(scratch / "absent.ssd"));
    EXPECT_EQ(CodeOf([&] { missing.OpenDataFork(1); }), platform::kErrFileNotFound);
    EXPECT_EQ(missing.GetDataForkRefNum(), -1);

    const std::filesystem::path path = scratch.Write("Busy.ssd", "x");
    LFile first(SpecOf(path));
    LFile second(SpecOf(path));
    // Permission 3 reads and writes. While it is held, a second open for writing is refused as
    // busy, but the last line shows that one for reading still succeeds.
    first.OpenDataFork(3);
    EXPECT_EQ(CodeOf([&] { second.OpenDataFork(2); }), platform::kErrFileBusy);
    EXPECT_EQ(second.GetDataForkRefNum(), -1);
    EXPECT_EQ(CodeOf([&] { second.ReadDataFork(); }), platform::kErrBadReference);
    EXPECT_GT(second.OpenDataFork(1), 0);
}

TEST(LFileTest, ReadDataForkGivesTheWholeFork)
{
    ScratchFolder scratch;
    // The explicit length keeps the zero byte in the middle: 5 + 1 + 6 = 12.
    const std::string bytes("Orion\0Taurus", 12);
    LFile file(SpecOf(scratch.Write("Sky.ssd", bytes)));
    file.OpenDataFork(1);
    std::int32_t position = 0;
    // Moves to the middle first, so getting all 12 bytes proves that ReadDataFork starts from the
    // beginning whatever the position was. It leaves the position at the end, and the caller frees
    // the handle.
    ASSERT_EQ(platform::SetFilePosition(file.GetDataForkRefNum(), platform::PositionMode::FromStart, 7), 0);
    platform::Handle data = file.ReadDataFork();
    EXPECT_EQ(HandleText(data), bytes);
    platform::FreeHandle(data);
    EXPECT_EQ(platform::GetFilePosition(file.GetDataForkRefNum(), position), 0);
    EXPECT_EQ(position, 12);

    LFile empty(SpecOf(scratch.Write("Empty.ssd")));
    empty.OpenDataFork(1);
    // An empty fork gives a real handle of size 0, not null, and it has to be freed like the
    // others.
    platform::Handle none = empty.ReadDataFork();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(platform::HandleSize(none), 0);
    platform::FreeHandle(none);
}

TEST(LFileTest, WriteDataForkReplacesTheContentsAndKeepsTheReference)
{
    ScratchFolder scratch;
    const std::filesystem::path path = scratch.Write("Orion.ovf", "the old, longer contents");
    LFile file(SpecOf(path));
    const FileRef ref = file.OpenDataFork(3);

    // The new contents are shorter than the old, so leftover bytes from the old file would show up
    // in the next check.
    EXPECT_EQ(file.WriteDataFork("new", 3), 3);
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(file.GetDataForkRefNum(), ref);

    // The same reference reads and writes the new file and still holds the lock.
    platform::Handle data = file.ReadDataFork();
    EXPECT_EQ(HandleText(data), "new");
    platform::FreeHandle(data);
    // ReadDataFork left the position at 3, the end of "new", so these two bytes are appended and
    // make "newer".
    std::int32_t count = 2;
    ASSERT_EQ(platform::WriteFile(ref, count, "er"), 0);
    EXPECT_EQ(ReadWholeFile(path), "newer");
    LFile other(SpecOf(path));
    EXPECT_EQ(CodeOf([&] { other.OpenDataFork(2); }), platform::kErrFileBusy);

    EXPECT_EQ(file.WriteDataFork("", 0), 0);
    EXPECT_EQ(ReadWholeFile(path), "");
    EXPECT_NO_THROW(file.CloseDataFork());
    // This same open was refused as busy above; closing the fork released the lock.
    EXPECT_GT(other.OpenDataFork(2), 0);
}

TEST(LFileTest, WriteDataForkErrorsAreThrownAndKeepTheOldFile)
{
    ScratchFolder scratch;
    const std::filesystem::path path = scratch.Write("Orion.ovf", "old");
    LFile file(SpecOf(path));
    EXPECT_EQ(CodeOf([&] { file.WriteDataFork("new", 3); }), platform::kErrBadReference);
    file.OpenDataFork(1);
    EXPECT_EQ(CodeOf([&] { file.WriteDataFork("new", 3); }), platform::kErrWrongPermission);
    // The fork is still open for reading only, so getting this code shows that a negative length
    // is refused before the permission is looked at.
    EXPECT_EQ(CodeOf([&] { file.WriteDataFork("new", -1); }), platform::kErrBadParameter);
    EXPECT_EQ(ReadWholeFile(path), "old");
}

// A write error is remembered until the fork is closed, so a save to a full
// disk never looks like a success.
TEST(LFileTest, CloseDataForkThrowsTheFirstWriteError)
{
    // On Linux this device opens normally, but every write to it fails for lack of space.
    LFile file(SpecOf("/dev/full"));
    const FileRef ref = file.OpenDataFork(2);
    std::int32_t count = 4;
    EXPECT_EQ(platform::WriteFile(ref, count, "star"), platform::kErrDiskFull);
    // The write went to the platform directly, so LFile first learns of the failure here. It
    // throws, yet the fork is closed all the same: both references are dead, and a second close
    // has nothing left to report.
    EXPECT_EQ(CodeOf([&] { file.CloseDataFork(); }), platform::kErrDiskFull);
    EXPECT_EQ(file.GetDataForkRefNum(), -1);
    EXPECT_EQ(platform::CloseFile(ref), platform::kErrBadReference);
    EXPECT_NO_THROW(file.CloseDataFork());
}

TEST(LFileTest, SetSpecifierClosesBothForksThenThrowsAWriteError)
{
    ScratchFolder scratch;
    const std::filesystem::path other = scratch.Write("Other.ssd", "x");
    WriteResourceFileAt(scratch / "Other.ssd.qtr");
    LFile file(SpecOf(other));
    file.OpenResourceFork(1);
    const FileRef resourceRef = file.GetResourceForkRefNum();
    file.SetSpecifier(SpecOf("/dev/full"));
    EXPECT_EQ(platform::ResourceFilePath(resourceRef), nullptr);
    EXPECT_EQ(file.GetResourceForkRefNum(), -1);

    const FileRef ref = file.OpenDataFork(2);
    std::int32_t count = 1;
    // The result is dropped on purpose: the error has to come out of SetSpecifier, which closes
    // the fork.
    platform::WriteFile(ref, count, "x");
    EXPECT_EQ(CodeOf([&] { file.SetSpecifier(SpecOf(other)); }), platform::kErrDiskFull);
    EXPECT_EQ(file.GetDataForkRefNum(), -1);
    // The new specifier is in place despite the throw, so the object is usable for the next file.
    EXPECT_EQ(file.Specifier().path, other);
}

TEST(LFileTest, DestructorClosesBothForksWithoutThrowing)
{
    ScratchFolder scratch;
    const std::filesystem::path path = scratch.Write("Stars", "data");
    WriteResourceFileAt(scratch / "Stars.qtr");
    // Kept outside the block, so the platform can be asked about the reference once the LFile is
    // gone.
    FileRef resourceRef = 0;
    {
        LFile file(SpecOf(path));
        file.OpenDataFork(3);
        resourceRef = file.OpenResourceFork(1);
    }
    EXPECT_EQ(platform::ResourceFilePath(resourceRef), nullptr);
    LFile again(SpecOf(path));
    // Would throw kErrFileBusy if the destructor had left the data fork open for writing.
    EXPECT_GT(again.OpenDataFork(2), 0);

    // The pending disk-full error is swallowed when the object goes out of scope. By default an
    // exception leaving a destructor ends the program, so code that must know of the error has to
    // call CloseDataFork itself.
    EXPECT_NO_THROW({
        LFile full(SpecOf("/dev/full"));
        std::int32_t count = 1;
        platform::WriteFile(full.OpenDataFork(2), count, "x");
    });
}

} // namespace
