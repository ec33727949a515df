/*
 * Runs LDirectoryIterator over real scratch folders and checks which entries it hands out, in what
 * order, and how far the index moves. ScanFolder does a complete scan and returns a Scan, whose
 * names and final index are compared with the expected ones; the last test calls Next by hand.
 * Next takes the index by reference and moves it past entries it skips, while the caller steps
 * past each file it was given. A scan has to start at index one.
 */
#include "framework/io/directory_iterator.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "framework/io/file_services.h"
#include "tests/support/scratch_folder.h"

namespace {

struct Scan {
    std::vector<platform::FileSpec> specs;
    // Counts skipped entries as well as returned ones, so it ends one above the number of entries
    // in the folder.
    std::int32_t finalIndex = 0;

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const platform::FileSpec& spec : specs) {
            names.push_back(spec.name);
        }
        return names;
    }
};

// Walks a folder the way every folder scan does.
Scan ScanFolder(const std::filesystem::path& folder)
{
    Scan scan;
    LDirectoryIterator iterator;
    std::int32_t index = 1;
    platform::FileSpec spec;
    while (iterator.Next(index, folder, spec)) {
        scan.specs.push_back(spec);
        // Next leaves the index on the entry it returned; without this step the scan would not
        // move on.
        ++index;
    }
    scan.finalIndex = index;
    return scan;
}

using Names = std::vector<std::string>;

TEST(DirectoryIteratorTest, ListsRegularFilesSortedByNameIgnoringCase)
{
    ScratchFolder scratch;
    // Written out of order, so that neither creation order nor plain byte order gives the expected
    // list. "B" and "b" tie when case is ignored, and the capital is expected first.
    for (const char* name : {"Gamma", "beta.ssd", "Alpha.ovf", "b", "B", "Zeta.ovf.qtr"}) {
        scratch.Write(name, "x");
    }
    EXPECT_EQ(ScanFolder(scratch.Path()).Names(), (Names{"Alpha.ovf", "B", "b", "beta.ssd", "Gamma", "Zeta.ovf.qtr"}));
}

TEST(DirectoryIteratorTest, SkipsHiddenFilesFoldersAndSpecialFilesCountingThem)
{
    ScratchFolder scratch;
    scratch.Write("Stars.ssd", "x");
    scratch.Write(".hidden.ssd", "x");
    scratch.Write(".Orion.ovf.a1B2c3", "unfinished replacement");
    scratch.Write("Sub folder/inner.ssd", "x");
    // Asserted, because a missing pipe would leave five entries and spoil the index check below.
    ASSERT_EQ(::mkfifo((scratch / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory_symlink(scratch / "Sub folder", scratch / "folder link");

    const Scan scan = ScanFolder(scratch.Path());
    EXPECT_EQ(scan.Names(), (Names{"Stars.ssd"}));
    // Every entry raised the index once: six entries after the first.
    EXPECT_EQ(scan.finalIndex, 7);
}

TEST(DirectoryIteratorTest, FollowsLinksToFilesAndSkipsBrokenOnes)
{
    ScratchFolder scratch;
    const std::filesystem::path elsewhere = scratch.Write("elsewhere/Real Sky.ovf", "sky");
    scratch.Write("scan/Local.ssd", "x");
    std::filesystem::create_symlink(elsewhere, scratch / "scan" / "Linked.ovf");
    std::filesystem::create_symlink(scratch / "elsewhere" / "gone.ovf", scratch / "scan" / "Broken.ovf");
    // This link points at itself, so it never resolves to a file. It is skipped like the broken
    // one, yet both count: four entries end the scan at 5.
    std::filesystem::create_symlink("Loop.ovf", scratch / "scan" / "Loop.ovf");

    const Scan scan = ScanFolder(scratch / "scan");
    ASSERT_EQ(scan.Names(), (Names{"Real Sky.ovf", "Local.ssd"}));   // in the order of the links' names
    // The spec describes the target, not the link: name and path are those of "Real Sky.ovf",
    // though it is listed at the place of "Linked.ovf".
    EXPECT_EQ(scan.specs[0].path, elsewhere);
    EXPECT_EQ(scan.finalIndex, 5);
}

TEST(DirectoryIteratorTest, FilesHiddenWithTheirCompanionLeaveLaterScans)
{
    ScratchFolder scratch;
    const std::filesystem::path options = scratch.Write("Default.ovo", "options");
    scratch.Write("Default.ovo.qtr", "resources");
    scratch.Write("Mine.ovo", "options");
    platform::FileSpec spec;
    ASSERT_EQ(platform::MakeFileSpec(options, spec), 0);
    if (!HideFileAndCompanion(spec)) {
        GTEST_SKIP() << "the scratch file system stores no extended attributes; the hidden mark is not tested";
    }
    // Only the spec of "Default.ovo" was passed, yet its ".qtr" companion has left the list too.
    EXPECT_EQ(ScanFolder(scratch.Path()).Names(), (Names{"Mine.ovo"}));

    // Without a companion, marking the file alone is enough.
    platform::FileSpec mine;
    ASSERT_EQ(platform::MakeFileSpec(scratch / "Mine.ovo", mine), 0);
    EXPECT_TRUE(HideFileAndCompanion(mine));
    EXPECT_TRUE(ScanFolder(scratch.Path()).Names().empty());
}

TEST(DirectoryIteratorTest, EndsCleanlyAndStartsAgainAtIndexOne)
{
    ScratchFolder scratch;
    scratch.Write("one", "x");
    LDirectoryIterator iterator;
    platform::FileSpec spec;

    std::int32_t index = 2;   // no search started yet
    EXPECT_FALSE(iterator.Next(index, scratch.Path(), spec));
    index = 1;
    EXPECT_FALSE(iterator.Next(index, scratch / "missing", spec));

    // The same iterator serves both passes: index one begins a new search even after the last one
    // ran out, and asking again past the end still gives false.
    for (int pass = 0; pass < 2; ++pass) {
        index = 1;
        ASSERT_TRUE(iterator.Next(index, scratch.Path(), spec));
        EXPECT_EQ(spec.name, "one");
        ++index;
        EXPECT_FALSE(iterator.Next(index, scratch.Path(), spec));
        EXPECT_FALSE(iterator.Next(index, scratch.Path(), spec));
    }
}

} // namespace
