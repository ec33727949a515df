/*
 * Checks folder listings, the hidden mark, symbolic links and the search for a volume by label
 * against real entries on disk. The listing tests build a scratch folder and compare the order,
 * names and skipped flags that come back; skipped entries remain in the list, so positions matter
 * as well as contents. Tests that need something the machine may lack, such as extended attributes
 * or a labelled volume, skip themselves instead of failing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QStorageInfo>

#include <string>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/hidden_mark.h"
#include "platform/mounted_volumes.h"
#include "platform/symbolic_links.h"
#include "tests/platform/file_test_support.h"

namespace platform {
namespace {

using orvanta_test::ScratchFolder;
using orvanta_test::WriteWholeFile;

// The part of a folder entry that the order tests compare; the defaulted equality lets whole
// vectors be compared at once.
struct Seen {
    std::string name;
    bool skipped;
    bool operator==(const Seen&) const = default;
};

// Reduces a listing to names and skipped flags. A failed listing is reported here but does not
// stop the calling test, which then compares whatever entries were returned.
std::vector<Seen> Listing(const std::filesystem::path& folder)
{
    std::vector<FolderEntry> entries;
    EXPECT_EQ(ListFolder(folder, entries), kNoError);
    std::vector<Seen> seen;
    for (const FolderEntry& entry : entries) {
        seen.push_back({entry.spec.name, entry.skipped});
    }
    return seen;
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as Seen.
void PrintTo(const Seen& seen, std::ostream* out)
{
    *out << seen.name << (seen.skipped ? " (skipped)" : "");
}

TEST(FolderListingTest, SortsByUpperCasedNameThenBytes)
{
    ScratchFolder scratch;
    for (const char* name : {"b.ssd", "a.ssd", "\xC3\xA9t\xC3\xA9.ssd", "A.ssd", "C.ssd", "\xC3\x89T\xC3\x89.ssd", "Z.ssd"}) {
        WriteWholeFile(scratch / name, "x");
    }
    // Names are compared in upper case first, so "b" comes before "C" although its byte is larger.
    // "A.ssd" and "a.ssd" tie there, and the bytes decide: 0x41 before 0x61. The accented pair
    // ties the same way, 0xC9 before 0xE9, and follows "Z" (0x5A). The names went to disk as UTF-8
    // and come back with one byte per accented letter.
    const std::vector<Seen> expected = {
        {"A.ssd", false}, {"a.ssd", false}, {"b.ssd", false}, {"C.ssd", false},
        {"Z.ssd", false}, {"\xC9T\xC9.ssd", false}, {"\xE9t\xE9.ssd", false},
    };
    EXPECT_EQ(Listing(scratch.Path()), expected);
}

TEST(FolderListingTest, SkippedEntriesStayInTheirPlaces)
{
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch / "elsewhere");
    WriteWholeFile(scratch / "elsewhere" / "Target.ovf", "t");
    WriteWholeFile(scratch / "b-plain", "x");
    WriteWholeFile(scratch / ".hidden", "x");
    WriteWholeFile(scratch / ".b-plain.Ab12Cd", "x");   // an unfinished replacement
    std::filesystem::create_directory(scratch / "c-folder");
    // A pipe is neither a regular file nor a folder, so it must be skipped without being opened
    // for reading, which could block.
    ASSERT_EQ(::mkfifo((scratch / "d-pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(scratch / "nowhere", scratch / "e-broken");
    // A link to itself can never be resolved; the listing must still finish and keep the entry.
    std::filesystem::create_symlink(scratch / "f-loop", scratch / "f-loop");
    std::filesystem::create_symlink(scratch / "c-folder", scratch / "g-folder-link");
    std::filesystem::create_symlink(scratch / "elsewhere" / "Target.ovf", scratch / "h-link");
    std::filesystem::create_symlink("/dev/null", scratch / "i-device");

    std::vector<FolderEntry> entries;
    ASSERT_EQ(ListFolder(scratch.Path(), entries), kNoError);
    std::vector<std::string> shown;
    std::size_t skippedCount = 0;
    for (const FolderEntry& entry : entries) {
        if (entry.skipped) {
            ++skippedCount;
        } else {
            // The path is taken relative to the scratch folder, so a link's entry shows where its
            // target lies and not the link's own name.
            shown.push_back(entry.spec.path.lexically_relative(scratch.Path()).native());
        }
    }
    // Eleven entries are made directly in the folder; the target inside "elsewhere" is not counted
    // because listings do not descend. Only "b-plain" and "h-link" lead to regular files, which
    // leaves nine skipped.
    EXPECT_EQ(entries.size(), 11U);
    EXPECT_EQ(skippedCount, 9U);
    // The link yields its target's specification.
    EXPECT_EQ(shown, (std::vector<std::string>{"b-plain", "elsewhere/Target.ovf"}));
    // Hidden names come first in sorting order and are skipped in place.
    EXPECT_TRUE(entries[0].skipped);
    EXPECT_TRUE(entries[1].skipped);
    EXPECT_FALSE(entries[2].skipped);
    // Each entry keeps its own name, and a link says it is one, whatever its
    // specification names.
    std::vector<std::string> links;
    for (const FolderEntry& entry : entries) {
        if (entry.symbolicLink) {
            links.push_back(entry.name);
        }
    }
    // Links to a folder, to a device or to nothing are skipped, but they are still marked as
    // links.
    EXPECT_EQ(links, (std::vector<std::string>{"e-broken", "f-loop", "g-folder-link", "h-link", "i-device"}));
    EXPECT_EQ(entries[2].name, "b-plain");
    EXPECT_FALSE(entries[2].symbolicLink);
}

TEST(FolderListingTest, MissingFolderIsAnError)
{
    ScratchFolder scratch;
    WriteWholeFile(scratch / "file", "x");
    std::vector<FolderEntry> entries;
    EXPECT_EQ(ListFolder(scratch / "missing", entries), kErrFolderNotFound);
    // A plain file in place of the folder gives the same error as a missing folder.
    EXPECT_EQ(ListFolder(scratch / "file", entries), kErrFolderNotFound);
    EXPECT_TRUE(entries.empty());
}

TEST(FolderListingTest, HiddenMarkKeepsAFileOutOfListings)
{
    ScratchFolder scratch;
    WriteWholeFile(scratch / "Default.ovo", "x");
    WriteWholeFile(scratch / "Mine.ovo", "x");
    EXPECT_FALSE(SetHiddenMark(scratch / "missing"));
    EXPECT_FALSE(HasHiddenMark(scratch / "Default.ovo"));
    // Extended attributes depend on the file system, so a refusal here ends the test as skipped;
    // the checks below need a stored mark.
    if (!SetHiddenMark(scratch / "Default.ovo")) {
        GTEST_SKIP() << "the scratch file system cannot store extended attributes";
    }
    EXPECT_TRUE(HasHiddenMark(scratch / "Default.ovo"));
    EXPECT_FALSE(HasHiddenMark(scratch / "Mine.ovo"));
    const std::vector<Seen> expected = {{"Default.ovo", true}, {"Mine.ovo", false}};
    EXPECT_EQ(Listing(scratch.Path()), expected);
}

TEST(SymbolicLinkTest, ResolvesToTheFinalTargetOrFails)
{
    ScratchFolder scratch;
    WriteWholeFile(scratch / "real", "x");
    // A relative target is read from the link's own folder, so this chain mixes a relative and an
    // absolute step: two, one, real.
    std::filesystem::create_symlink("real", scratch / "one");
    std::filesystem::create_symlink(scratch / "one", scratch / "two");
    std::filesystem::create_symlink(scratch / "gone", scratch / "broken");
    std::filesystem::create_symlink(scratch / "loop", scratch / "loop");

    std::filesystem::path target;
    ASSERT_EQ(ResolveLink(scratch / "two", target), kNoError);
    // The expected path is made canonical too, because the scratch folder itself may be reached
    // through a link.
    EXPECT_EQ(target, std::filesystem::canonical(scratch / "real"));
    ASSERT_EQ(ResolveLink(scratch / "real", target), kNoError);
    EXPECT_EQ(target, std::filesystem::canonical(scratch / "real"));
    EXPECT_EQ(ResolveLink(scratch / "broken", target), kErrFileNotFound);
    // A loop gives an input/output error, which sets it apart from a link whose target is gone.
    EXPECT_EQ(ResolveLink(scratch / "loop", target), kErrIo);
    EXPECT_EQ(ResolveLink(scratch / "no folder" / "link", target), kErrFolderNotFound);
    EXPECT_TRUE(IsSymbolicLink(scratch / "two"));
    // The link itself is examined, not its target, so a broken link still counts as one.
    EXPECT_TRUE(IsSymbolicLink(scratch / "broken"));
    EXPECT_FALSE(IsSymbolicLink(scratch / "real"));
}

TEST(MountedVolumesTest, FindsALabelIgnoringCase)
{
    std::filesystem::path mountPoint;
    EXPECT_FALSE(FindVolumeByLabel("", mountPoint));
    EXPECT_FALSE(FindVolumeByLabel("no volume has this label 7f3a", mountPoint));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const std::string label = volume.name().toLatin1().toStdString();
        // Characters outside Latin-1 are lost in the conversion, so a label that does not survive
        // the round trip is passed over, as are empty labels and volumes that are not ready.
        if (!volume.isValid() || !volume.isReady() || label.empty() || volume.name() != QString::fromLatin1(label)) {
            continue;
        }
        std::string changed = label;
        for (char& c : changed) {
            // Swaps the case of each letter, so "Data" is searched as "dATA". The casts are needed
            // because these functions are undefined for negative char values.
            c = std::islower(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                                                            : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        ASSERT_TRUE(FindVolumeByLabel(changed, mountPoint));
        EXPECT_FALSE(mountPoint.empty());
        // One labelled volume is enough; the skip below is reached only when none qualified.
        return;
    }
    GTEST_SKIP() << "no mounted volume has a label";
}

} // namespace
} // namespace platform
