/*
 * Checks starts that fail: status 1 with the missing piece named on standard error, or status 2
 * with the usage line. The tests choose a data folder with UseDataFolder, call Run and then look
 * at stderr_, which the next Run replaces.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/program/program_resources.h"
#include "tests/program/program_fixture.h"

namespace {

using ProgramStartFailures = ProgramRun;

TEST_F(ProgramStartFailures, WithoutTheResourceFileTheCompiledInTextEndsTheStart)
{
    UseDataFolder(scratch_.Path());
    EXPECT_EQ(Run({}), 1);
    EXPECT_TRUE(Said(kMissingResourceFileText)) << stderr_;
    EXPECT_FALSE(std::filesystem::exists(config_.Path() / "orvanta")) << "no user folder is made";
}

TEST_F(ProgramStartFailures, AMissingOrDamagedMenuResourceIsNamed)
{
    const struct {
        std::string_view menuBar;
        std::string_view accelerators;
        const char* named;
    } cases[] = {
        {"", kEmptyTable, "\"OVMenus\""},
        {"\x00\x05garbage", kEmptyTable, "\"OVMenus\""},
        {kEmptyTable, "", "\"OVAccelerators\""},
        {kEmptyTable, "\x00\x09short", "\"OVAccelerators\""},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.named);
        const ScratchFolder folder;
        UseDataFolder(folder.Path());
        std::filesystem::copy_file(WriteDataFolder(entry.menuBar, entry.accelerators) / "OVData.qtr",
                                   folder / "OVData.qtr");
        // WriteDataFolder builds its file under the same name in scratch_ in each pass, so the
        // last one has to go before the next is created.
        std::filesystem::remove(scratch_ / "OVData.qtr");
        EXPECT_EQ(Run({}), 1);
        EXPECT_TRUE(Said(entry.named)) << stderr_;
        // The fixture lifts the protection in its destructor, which is too late here: this pass's
        // folder is destroyed at the closing brace.
        platform::UnprotectAllFolders();
    }
}

TEST_F(ProgramStartFailures, ACommandLineOfAnotherShapeGivesTheUsageLine)
{
    // This folder holds no resource file, which alone would give status 1. Status 2 therefore
    // shows that the command line is judged first.
    UseDataFolder(scratch_.Path());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string> {"-x"}, {"a.ovf", "b.ovf"}, {"-p"}, {"a.ovf", "/p"}}) {
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_EQ(stderr_, "usage: orvanta [FILE | -p FILE]\n");
    }
}

} // namespace
