#include "framework/commands/shortcut.h"

#include <gtest/gtest.h>

#include "framework/io/file_services.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(ShortcutTest, ResolvesChainsOfLinksAndReportsBrokenOnes)
{
    ScratchFolder scratch;
    const std::filesystem::path target = scratch.Write("data/Stars.ssd", "x");
    std::filesystem::create_symlink(target, scratch / "first");
    std::filesystem::create_symlink(scratch / "first", scratch / "second");
    std::filesystem::create_symlink(scratch / "nothing", scratch / "broken");
    std::filesystem::create_symlink(scratch / "loop", scratch / "loop");

    std::filesystem::path resolved;
    EXPECT_EQ(ResolveShortcut(nullptr, scratch / "second", resolved), platform::kNoError);
    EXPECT_EQ(resolved, target);

    resolved = "unchanged";
    EXPECT_EQ(ResolveShortcut(nullptr, scratch / "broken", resolved), platform::kErrFileNotFound);
    EXPECT_NE(ResolveShortcut(nullptr, scratch / "loop", resolved), platform::kNoError);
    EXPECT_EQ(resolved, "unchanged");
}

TEST(ShortcutTest, ResolveAliasSpecReplacesOnlyLinks)
{
    ScratchFolder scratch;
    const std::filesystem::path target = scratch.Write("data/Real.ovf", "x");
    std::filesystem::create_symlink(target, scratch / "Sky.ovf");
    std::filesystem::create_symlink(scratch / "gone", scratch / "Broken.ovf");
    const std::filesystem::path plainLnk = scratch.Write("Sky.lnk", "an ordinary file");

    platform::FileSpec spec;
    platform::MakeFileSpec(scratch / "Sky.ovf", spec);
    EXPECT_TRUE(ResolveAliasSpec(spec));
    EXPECT_EQ(spec.path, target);
    EXPECT_EQ(spec.name, "Real.ovf");

    platform::MakeFileSpec(plainLnk, spec);
    EXPECT_TRUE(ResolveAliasSpec(spec));
    EXPECT_EQ(spec.path, plainLnk);

    platform::MakeFileSpec(scratch / "Broken.ovf", spec);
    EXPECT_FALSE(ResolveAliasSpec(spec));
    EXPECT_EQ(spec.path, scratch / "Broken.ovf");
}

TEST(FileServicesTest, HidingAMissingFileFailsAndUnknownVolumesAreNotFound)
{
    ScratchFolder scratch;
    platform::FileSpec missing;
    platform::MakeFileSpec(scratch / "absent.ovo", missing);
    EXPECT_FALSE(HideFileAndCompanion(missing));

    std::filesystem::path root = "unchanged";
    EXPECT_FALSE(FindVolumeByName("No volume is labelled like this 7f3a", root));
    EXPECT_FALSE(FindVolumeByName("", root));
    EXPECT_EQ(root, "unchanged");
}

} // namespace
