/*
 * Checks what a file's name alone tells: its type, whether it is a companion, and the name to
 * display. The paths are made up and mostly name no real file. Part of the known extensions come
 * from a string list in a resource file, which the fixture writes, opens and closes around each of
 * its tests. The plain tests run without that list and show which types are still recognized then.
 */
#include "framework/io/file_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/support/scratch_folder.h"

namespace {

using platform::FourCC;
using platform::MakeFourCC;

// The eight items of the file-filter string list, as the program ships them.
const std::vector<std::string> kFilterItems{
    std::string("Orvanta Option Files (*.OVO)\0*.ovo\0\0", 36),
    ".ovo",
    std::string("Movie Files (*.MOV)\0*.mov\0\0", 27),
    ".mov",
    std::string("Orvanta Files (*.OVF)\0*.ovf\0\0", 29),
    ".ovf",
    std::string("Orvanta Data File (*.SSD)\0*.ssd\0\0", 33),
    ".ssd",
};

// Builds the 'STR#' layout: a two-byte count, high byte first, then each string behind a length
// byte. Eight items give 0, 8. An item may not exceed 255 bytes, or its length byte would wrap.
std::vector<std::uint8_t> EncodeStringList(const std::vector<std::string>& items)
{
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(items.size() >> 8), static_cast<std::uint8_t>(items.size())};
    for (const std::string& item : items) {
        // The length counts embedded and trailing zero bytes too, so the first item starts with
        // 36.
        bytes.push_back(static_cast<std::uint8_t>(item.size()));
        bytes.insert(bytes.end(), item.begin(), item.end());
    }
    return bytes;
}

platform::FileSpec FileSpecOf(const std::filesystem::path& path)
{
    platform::FileSpec spec;
    platform::MakeFileSpec(path, spec);
    return spec;
}

struct TypeCase {
    const char* name;
    FourCC type;
    // False when the name carries a companion mark such as ".qtr" or ".#res".
    bool isNotCompanion;
};

FourCC TypeOf(const std::filesystem::path& path, bool& isNotCompanion)
{
    return GetFileTypeOfName(FileSpecOf(path), isNotCompanion);
}

// Opens a resource file holding the file-filter list for the test's length.
class FileTypesWithFilterList : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResourceEntry list;
        list.type = MakeFourCC("STR#");
        list.id = kFileFilterListId;
        list.data = EncodeStringList(kFilterItems);
        const std::filesystem::path file = scratch_ / "Filters.qtr";
        ASSERT_EQ(platform::WriteResourceFile(file, {list}), platform::kNoError);
        // Stays open until TearDown, because the list is looked up among the open resource files
        // while names are being typed.
        listFile_ = platform::OpenResourceFile(FileSpecOf(file), 1);
        ASSERT_GT(listFile_, 0);
        // List items count from one, so item 5 is element 4. This proves that the encoded list can
        // be read before a test relies on it.
        ASSERT_EQ(platform::IndexedString(kFileFilterListId, 5), kFilterItems[4]);
    }
    void TearDown() override { platform::CloseResourceFile(listFile_); }

    ScratchFolder scratch_;
    platform::FileRef listFile_ = -1;
};

TEST_F(FileTypesWithFilterList, NamesGiveTheirTypes)
{
    // The extension may stand anywhere in the name, so "Sky.ovf.qtr" is still typed by its ".ovf".
    // ".mov" is in the list, yet gives no type.
    const TypeCase cases[] = {
        {"STARS.SSD", MakeFourCC("xDAT"), true},
        {"Telescope Plug-in", MakeFourCC("xPLG"), true},
        {"scope.plug", MakeFourCC("xPLG"), true},
        {"readme.txt", 0, true},
        {"Sky.ovf.qtr", MakeFourCC("xDOC"), false},
        {"Sky.OVF.QTR", MakeFourCC("xDOC"), false},
        {"Stars.ssd.#res", MakeFourCC("xDAT"), false},
        {"Orion.ovf", MakeFourCC("xDOC"), true},
        {"Evening.OVO", MakeFourCC("xOPT"), true},
        {"Chimes.sss", MakeFourCC("xSND"), true},
        {"Mount.scen", MakeFourCC("xSCN"), true},
        {"plain.ovf.ssd", MakeFourCC("xDOC"), true},   // the first test of the table wins
        {"Tour.mov", 0, true},
    };
    for (const TypeCase& test : cases) {
        // Starts as the opposite of the expected value, so the check fails if the function does
        // not set it.
        bool isNotCompanion = !test.isNotCompanion;
        EXPECT_EQ(TypeOf(scratch_ / test.name, isNotCompanion), test.type) << test.name;
        EXPECT_EQ(isNotCompanion, test.isNotCompanion) << test.name;
    }
}

TEST_F(FileTypesWithFilterList, OnlyTheFilesOwnNameIsSearched)
{
    // The marks are in the folder names here. Searching the full path would type "readme.txt" as a
    // plug-in and take "Stars.ssd" for a companion.
    bool isNotCompanion = false;
    EXPECT_EQ(TypeOf(scratch_ / "Plug-ins" / "readme.txt", isNotCompanion), 0u);
    EXPECT_EQ(TypeOf(scratch_ / "Sky.ovf" / "notes.txt", isNotCompanion), 0u);
    EXPECT_EQ(TypeOf(scratch_ / "Old.qtr" / "Stars.ssd", isNotCompanion), MakeFourCC("xDAT"));
    EXPECT_TRUE(isNotCompanion);
}

TEST_F(FileTypesWithFilterList, LastExtensionAloneGivesTheType)
{
    // Unlike GetFileTypeOfName, nothing before the last dot counts: "report.ovf.sh" and
    // "Sky.ovf.qtr" give 0, and "evil.ovf.plug" is a plug-in despite its ".ovf". A trailing dot
    // leaves an empty extension, which has no type.
    const struct {
        const char* name;
        FourCC type;
    } cases[] = {
        {"Orion.ovf", MakeFourCC("xDOC")},
        {"ORION.OVF", MakeFourCC("xDOC")},
        {"Evening.ovo", MakeFourCC("xOPT")},
        {"Stars.ssd", MakeFourCC("xDAT")},
        {"Chimes.sss", MakeFourCC("xSND")},
        {"Mount.scen", MakeFourCC("xSCN")},
        {"evil.ovf.plug", MakeFourCC("xPLG")},
        {"report.ovf.sh", 0},
        {"Sky.ovf.qtr", 0},
        {"Orion.ovf.", 0},
        {"Orion.ovfx", 0},
        {"Telescope Plug-in", 0},
        {"ovf", 0},
        {"", 0},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(GetFileTypeOfLastExtension(test.name), test.type) << test.name;
    }
}

TEST(FileTypes, NoNameIsTypedDocumentWhileTheFilterListIsClosed)
{
    ScratchFolder scratch;
    // An empty search text is found in any name, so an extension that cannot be read from the list
    // must count as no match. Even "x" would become a document otherwise.
    for (const char* name : {"readme.txt", "Sky.ovf", "Evening.ovo", "Telescope", "x"}) {
        bool isNotCompanion = false;
        const FourCC type = TypeOf(scratch / name, isNotCompanion);
        EXPECT_NE(type, MakeFourCC("xDOC")) << name;
        EXPECT_NE(type, MakeFourCC("xOPT")) << name;
        EXPECT_TRUE(isNotCompanion) << name;
    }
    bool isNotCompanion = true;
    // The data type does not depend on the list, so it is recognized in both functions while
    // ".ovf" is not.
    EXPECT_EQ(TypeOf(scratch / "STARS.SSD", isNotCompanion), MakeFourCC("xDAT"));
    EXPECT_EQ(GetFileTypeOfLastExtension("Sky.ovf"), 0u);
    EXPECT_EQ(GetFileTypeOfLastExtension("STARS.SSD"), MakeFourCC("xDAT"));
}

TEST(FileTypes, CompanionNamesInAnyCase)
{
    // The mark counts in the middle of a name too, as in "a.Qtr.txt", but it needs its dot: "qtr"
    // and "Stars#RES" below are ordinary names.
    for (const char* name : {"Sky.ovf.qtr", "Sky.ovf.QTR", "Stars.#RES", "Stars.#res", "a.Qtr.txt"}) {
        EXPECT_TRUE(IsCompanionName(name)) << name;
    }
    for (const char* name : {"Sky.ovf", "qtr", "Stars#RES", "Sky.qt"}) {
        EXPECT_FALSE(IsCompanionName(name)) << name;
    }
}

TEST(FileTypes, DisplayNameDropsAThreeLetterExtensionOnly)
{
    ScratchFolder scratch;
    // Exactly three characters must follow the last dot, so ".scen" and ".b" stay. One extension
    // is dropped at most: "Sky.ovf.qtr" keeps its ".ovf".
    const struct {
        const char* name;
        const char* display;
    } cases[] = {
        {"Orion.ovf", "Orion"},
        {"Mount.scen", "Mount.scen"},
        {"scope.plug", "scope.plug"},
        {"Sky.ovf.qtr", "Sky.ovf"},
        {".ovf", ""},
        {"a.b", "a.b"},
        {"Vega", "Vega"},
    };
    for (const auto& test : cases) {
        // Filled beforehand, so a result left unset is noticed, above all for ".ovf", whose
        // display name is empty.
        LPascalString255 display("stale");
        GetFileDisplayName(FileSpecOf(scratch / "Sky" / test.name), display);
        EXPECT_EQ(display.Text(), test.display) << test.name;
    }
}

} // namespace
