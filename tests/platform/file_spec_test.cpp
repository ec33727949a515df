/*
 * Checks how a file specification is built from a path, from a folder plus a name, or from text,
 * and how two specifications are compared. Each test makes its own scratch folder, fills it with
 * real files, and compares the returned code and the filled fields with what the disk holds. A
 * specification is still filled when the file is missing, and several tests depend on that.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/file_spec.h"
#include "tests/platform/file_test_support.h"

namespace platform {
namespace {

using orvanta_test::ScratchFolder;
using orvanta_test::WriteWholeFile;

TEST(FileSpecTest, AnswersWhetherFileAndFolderExist)
{
    ScratchFolder scratch;
    WriteWholeFile(scratch / "Sky.ovf", "x");
    struct Case {
        std::string text;
        ErrorCode expected;
    };
    // A missing last part gives file not found, while a missing or non-folder parent gives folder
    // not found, so "Sky.ovf/inside" falls in the second group. Empty text and a 256-character
    // name are refused as bad names before existence matters.
    const Case cases[] = {
        {(scratch / "Sky.ovf").native(), kNoError},
        {scratch.Path().native(), kNoError},
        {(scratch / "Missing.ovf").native(), kErrFileNotFound},
        {(scratch / "No folder" / "Sky.ovf").native(), kErrFolderNotFound},
        {(scratch / "Sky.ovf" / "inside").native(), kErrFolderNotFound},
        {"", kErrBadName},
        {(scratch / std::string(256, 'n')).native(), kErrBadName},
    };
    for (const Case& c : cases) {
        FileSpec spec;
        EXPECT_EQ(MakeFileSpec(std::string_view(c.text), spec), c.expected) << c.text;
    }
}

TEST(FileSpecTest, SameFileThroughLinksAndRoundaboutPaths)
{
    ScratchFolder scratch;
    // Both files hold the same single byte, so equal contents cannot make them count as the same
    // file.
    WriteWholeFile(scratch / "Sky.ovf", "x");
    WriteWholeFile(scratch / "Other.ovf", "x");
    std::filesystem::create_directory(scratch / "sub");
    std::filesystem::create_symlink(scratch / "Sky.ovf", scratch / "Link.ovf");
    struct Case {
        std::filesystem::path other;
        bool same;
    };
    const Case cases[] = {
        {scratch / "Sky.ovf", true},
        {scratch / "sub" / ".." / "Sky.ovf", true},
        {scratch / "Link.ovf", true},
        {scratch / "Other.ovf", false},
        {scratch / "Missing.ovf", false},
    };
    FileSpec sky;
    ASSERT_EQ(MakeFileSpec(scratch / "Sky.ovf", sky), kNoError);
    for (const Case& c : cases) {
        FileSpec other;
        // The result is not checked because the missing case returns an error yet still leaves a
        // specification to compare.
        MakeFileSpec(c.other, other);
        EXPECT_EQ(IsSameFile(sky, other), c.same) << c.other;
        // Compared in both directions, since the answer must not depend on the order of the
        // arguments.
        EXPECT_EQ(IsSameFile(other, sky), c.same) << c.other;
    }
    // Two missing files have no identity on disk, yet they match once "sub/.." is folded away.
    FileSpec missing;
    FileSpec missingAgain;
    MakeFileSpec(scratch / "Missing.ovf", missing);
    MakeFileSpec(scratch / "sub" / ".." / "Missing.ovf", missingAgain);
    EXPECT_TRUE(IsSameFile(missing, missingAgain));
}

TEST(FileSpecTest, KeepsPathAndOwnNameEvenWhenMissing)
{
    ScratchFolder scratch;
    FileSpec spec;
    ASSERT_EQ(MakeFileSpec(scratch.Path(), "Orion.ovf", spec), kErrFileNotFound);
    EXPECT_EQ(spec.path, scratch / "Orion.ovf");
    EXPECT_EQ(spec.name, "Orion.ovf");
    EXPECT_EQ(spec.volume, 0);
    EXPECT_EQ(spec.folder, 0);

    // A long folder path never cuts the name off.
    const std::filesystem::path deep = scratch / std::string(200, 'd') / std::string(200, 'e');
    // The two nested names add over 400 characters to the path, while each stays short enough for
    // a folder name.
    std::filesystem::create_directories(deep);
    ASSERT_EQ(MakeFileSpec(deep / "Orion.ovf", spec), kErrFileNotFound);
    EXPECT_EQ(spec.name, "Orion.ovf");

    // "folder/" names the folder.
    const std::string withSeparator = scratch.Path().native() + "/";
    ASSERT_EQ(MakeFileSpec(std::string_view(withSeparator), spec), kNoError);
    EXPECT_EQ(spec.name, scratch.Path().filename().native());
}

TEST(FileSpecTest, ConvertsNamesBetweenWindows1252AndDisk)
{
    ScratchFolder scratch;
    WriteWholeFile(scratch / "Caf\xC3\xA9.ovf", "x");   // UTF-8 on disk
    FileSpec spec;
    ASSERT_EQ(MakeFileSpec(scratch.Path(), "Caf\xE9.ovf", spec), kNoError);
    EXPECT_EQ(spec.name, "Caf\xE9.ovf");
    EXPECT_EQ(spec.path.filename().native(), "Caf\xC3\xA9.ovf");

    const std::string text = scratch.Path().native() + "/Caf\xE9.ovf";
    ASSERT_EQ(MakeFileSpec(std::string_view(text), spec), kNoError);
    EXPECT_EQ(spec.name, "Caf\xE9.ovf");
}

TEST(FileSpecTest, RefusesNamesThatWalkElsewhere)
{
    ScratchFolder scratch;
    FileSpec spec;
    // The explicit length 3 keeps the zero byte inside the name; without it the string would end
    // after "a".
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("a\0b", 3)}) {
        EXPECT_EQ(MakeFileSpec(scratch.Path(), name, spec), kErrBadName) << name;
    }
}

TEST(FileSpecTest, RelativePathCountsFromCurrentFolder)
{
    ScratchFolder scratch;
    WriteWholeFile(scratch / "here.txt", "x");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(scratch.Path());
    FileSpec spec;
    const ErrorCode result = MakeFileSpec(std::string_view("here.txt"), spec);
    // The current folder belongs to the whole process, so it is put back before anything is
    // checked and later tests start from the usual place.
    std::filesystem::current_path(before);
    EXPECT_EQ(result, kNoError);
    EXPECT_EQ(spec.path, scratch / "here.txt");
}

} // namespace
} // namespace platform
