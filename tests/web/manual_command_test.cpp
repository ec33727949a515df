/*
 * Checks when the Manual command is enabled and which address it opens, and which version answer
 * from a plug-in library gives the browser link its client. Opened addresses go to a record, and
 * taking the record also empties it, so a check sees just what was opened since the previous take.
 * The first fixture replaces the global data folder function and puts the old one back, because
 * later tests in the process share it. The second fixture drives the link through a scripted probe
 * library.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "platform/address_opener.h"
#include "platform/installed.h"
#include "platform/widget_application.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "tests/support/application_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/web/plug_in_fixture.h"
#include "web/browser_link.h"

namespace {

namespace fs = std::filesystem;

// The application's own level over the built texts and data folder, with
// the program's browser link installed.
class ManualCommandTest : public ::testing::Test {
protected:
    ManualCommandTest()
    {
        platform::EnsureWidgetApplication();
        gProgramDataFolder = [] { return fs::path(ORVANTA_BUILT_DATA_FOLDER); };
        platform::TakeRecordedAddressesForTesting();
    }
    ~ManualCommandTest() override
    {
        gProgramDataFolder = savedDataFolder_;
        platform::TakeRecordedAddressesForTesting();
    }

    bool ManualEnabled()
    {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        application_.ProcessCommandStatus(kCmdManual, enabled, usesMark, mark, name);
        return enabled;
    }

    ProgramResources resources_;
    // This initialiser runs before the constructor body, so it keeps the function that was set
    // before the body replaces it.
    decltype(gProgramDataFolder) savedDataFolder_ = gProgramDataFolder;
    TBrowserLink link_;
    // Declared after the link, so it is destroyed first and the installed pointer does not outlive
    // its target.
    platform::ScopedInstall<TBrowserLinkInterface> installedLink_ {&link_};
    TestSkyApplication application_;
};

TEST_F(ManualCommandTest, TheManualOpensOnlyOnceTheLinkHasAClientAndThePageExists)
{
    EXPECT_FALSE(ManualEnabled());
    // Without a client the command still counts as handled, yet no address is recorded.
    EXPECT_TRUE(application_.ObeyCommand(kCmdManual, nullptr));
    EXPECT_TRUE(platform::TakeRecordedAddressesForTesting().empty());

    link_.CreateClient();
    EXPECT_TRUE(ManualEnabled());
    EXPECT_TRUE(application_.ObeyCommand(kCmdManual, nullptr));
    // canonical throws for a missing file, so the page has to be in the built folder.
    std::string expected = "file://" + fs::canonical(fs::path(ORVANTA_BUILT_DATA_FOLDER) / "Orvanta Manual.htm").string();
    // The replacement holds no space, so searching again from the start comes to an end: "Orvanta
    // Manual.htm" becomes "Orvanta%20Manual.htm".
    for (std::size_t space = expected.find(' '); space != std::string::npos; space = expected.find(' ')) {
        expected.replace(space, 1, "%20");
    }
    EXPECT_EQ(platform::TakeRecordedAddressesForTesting(), std::vector<std::string> {expected});

    // A data folder without the page: never an enabled command that does
    // nothing.
    gProgramDataFolder = [] { return fs::path(ORVANTA_BUILT_DATA_FOLDER) / "Plug-ins"; };
    EXPECT_FALSE(ManualEnabled());
}

// The link gets its client when a library answers as the web-bookmark
// marker, and only then.
class BrowserLinkClientTest : public PlugInFolderTest {
protected:
    TBrowserLink link_;
    platform::ScopedInstall<TBrowserLinkInterface> installedLink_ {&link_};
};

TEST_F(BrowserLinkClientTest, OnlyTheWebBookmarkMarkerGivesTheLinkItsClient)
{
    ProbeCopy& probe = AddProbe("bookmarks.plug");
    probe.Script().writeVersion = 1;
    probe.Script().version = kPlugInInterfaceVersion;
    Load();
    EXPECT_FALSE(link_.HasClient());
    Unload();
    // The answer changes while the library is unloaded, so the second load meets the new version
    // from its start.
    probe.Script().version = kPlugInWebBookmarkMarker;
    Load();
    EXPECT_TRUE(link_.HasClient());
}

} // namespace
