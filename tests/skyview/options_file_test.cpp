/*
 * Checks how option sets go to a file and come back, and how the data sub-folders are found. The
 * options tests give the sets recognisable shades, let a manager save, read or end, and then
 * compare the records of the sets with a copy taken earlier. Ending one manager and asking for the
 * next stands for a restart, with Default.ovo carrying the defaults across. The folder tests point
 * the global data folder locator at a scratch folder and look at what is found, made or reported.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/commands/commander.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/hidden_mark.h"
#include "platform/program_exit.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skyview/options_file.h"
#include "skyview/options_manager.h"
#include "tests/platform/file_test_support.h"
#include "tests/skyview/options_fixture.h"
#include "tests/support/fake_application_shell.h"
#include "tests/support/recorded_alerts.h"

namespace {

// The casts keep the low byte of each shifted value, highest byte first, so 20 becomes 00 00 00 14
// and 0x7FFFFFFF becomes 7F FF FF FF.
std::string BigEndian32(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

using OptionsFileTest = SmallOptionsSky;

TEST_F(OptionsFileTest, RoundTripLeavesEverySetUnchanged)
{
    TOptionsManager& manager = Manager();
    // The shade rises by one from set to set, so records that came back in the wrong set would
    // show in the comparison.
    std::uint16_t shade = 0x200;
    for (TOptionSet* set : manager.GetCurrentSets()) {
        ChangeOptionSet(*set, shade++);
    }
    const std::vector<std::string> saved = OptionSetRecords(manager.GetCurrentSets());
    const std::filesystem::path file = config_.Path() / "Trip.ovo";
    manager.SaveOptionsFile(file);

    const std::string bytes = ReadWholeFile(file);
    // The file opens with two big-endian words: the version, 20, and the number of sets, 6.
    EXPECT_EQ(bytes.substr(0, 8), BigEndian32(20) + BigEndian32(6));
    manager.ResetCurrent();
    // The reset must really have changed something, or the read below could do nothing and still
    // pass.
    ASSERT_NE(OptionSetRecords(manager.GetCurrentSets()), saved);
    EXPECT_TRUE(manager.ReadOptionsFile(file));
    EXPECT_EQ(OptionSetRecords(manager.GetCurrentSets()), saved);
}

TEST_F(OptionsFileTest, UnreadableFilesAreReportedAndGiveTheDefaults)
{
    TOptionsManager& manager = Manager();
    const std::filesystem::path good = config_.Path() / "Good.ovo";
    manager.SaveOptionsFile(good);
    // Dropping the first four bytes takes off the version and leaves the count and the records, so
    // a case can put its own version in front.
    const std::string list = ReadWholeFile(good).substr(4);
    const std::vector<std::string> defaults = OptionSetRecords(manager.GetDefaultSets());

    OptionsFileAlerts alerts;
    // The reports need an application on duty; the next test has none and gets no alert.
    OnDutyApplication application;
    const struct {
        const char* name;
        std::string bytes;
        // The alert item expected: 2 for the older version, 3 for the newer one, 6 for contents
        // that end too early, be it a cut record, no bytes at all or a count with no records
        // behind it.
        std::int16_t item;
    } cases[] = {
        {"version 2", BigEndian32(2) + list, 2},
        {"version 21", BigEndian32(21) + list, 3},
        {"cut short", BigEndian32(20) + list.substr(0, list.size() - 3), 6},
        {"empty", "", 6},
        {"count too large", BigEndian32(20) + BigEndian32(0x7FFFFFFF), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the defaults in force, so the sets are moved away from them
        // again; otherwise the last check would hold even if the failed read changed nothing.
        for (TOptionSet* set : manager.GetCurrentSets()) {
            ChangeOptionSet(*set, 0x300);
        }
        const std::filesystem::path file = config_.Path() / "Bad.ovo";
        WriteWholeFile(file, c.bytes);
        OptionsFileAlerts::Items().clear();
        EXPECT_FALSE(manager.ReadOptionsFile(file));
        EXPECT_EQ(OptionsFileAlerts::Items(), std::vector<std::int16_t>{c.item});
        EXPECT_EQ(OptionSetRecords(manager.GetCurrentSets()), defaults);
    }

    // A missing file is not reported.
    OptionsFileAlerts::Items().clear();
    EXPECT_FALSE(manager.ReadOptionsFile(config_.Path() / "Missing.ovo"));
    EXPECT_TRUE(OptionsFileAlerts::Items().empty());
}

TEST_F(OptionsFileTest, NoNoteWhileTheApplicationIsNotOnDuty)
{
    TOptionsManager& manager = Manager();
    OptionsFileAlerts alerts;
    const std::filesystem::path file = config_.Path() / "Old.ovo";
    // Version 2 gives alert item 2 when an application is on duty, so the empty list here comes
    // from the missing application and not from the file.
    WriteWholeFile(file, BigEndian32(2) + BigEndian32(0));
    EXPECT_FALSE(manager.ReadOptionsFile(file));
    EXPECT_TRUE(OptionsFileAlerts::Items().empty());
    EXPECT_EQ(OptionsFileAlertItem(platform::kErrFileBusy), 5);
}

TEST_F(OptionsFileTest, FailedSaveThrowsAndKeepsTheOldFile)
{
    TOptionsManager& manager = Manager();
    const std::filesystem::path file = config_.Path() / "Kept.ovo";
    manager.SaveOptionsFile(file);
    const std::string old = ReadWholeFile(file);
    // The new shade makes the second save differ from the first, so even a partly replaced file
    // would not equal the old bytes.
    for (TOptionSet* set : manager.GetCurrentSets()) {
        ChangeOptionSet(*set, 0x400);
    }
    // A file-size limit below the file's size fails the writes; SIGXFSZ is
    // ignored so the failure arrives as an error.
    const auto limit = static_cast<rlim_t>(old.size() / 2);
    // The size limit and the ignored signal belong to a process, so they are set in a child and
    // the test program keeps its own. The result tells the outcomes apart: 0 for the disk-full
    // error, 1 for a save that did not throw, 2 for another error code.
    const int status = orvanta_test::RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        try {
            manager.SaveOptionsFile(file);
        } catch (const platform::CodeException& error) {
            return error.Code() == platform::kErrDiskFull ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadWholeFile(file), old);
}

TEST_F(OptionsFileTest, DefaultsAreSavedHiddenAndLoadedByTheNextManager)
{
    OptionsMenuBar bar;
    TOptionsManager& manager = Manager();
    const std::filesystem::path file = config_.OptionsFolder() / "Default.ovo";
    ASSERT_FALSE(std::filesystem::exists(file));
    for (TOptionSet* set : manager.GetCurrentSets()) {
        ChangeOptionSet(*set, 0x500);
    }
    const std::vector<std::string> changed = OptionSetRecords(manager.GetCurrentSets());
    manager.SaveDefaults();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(OptionSetRecords(manager.GetDefaultSets()), changed);
    // Default.ovo now lies in the Options folder but must not add a menu item of its own.
    EXPECT_EQ(bar.Items().size(), 3U);
    // A missing mark is only logged, since it depends on the file system the scratch folder is on.
    if (!platform::HasHiddenMark(file)) {
        GTEST_LOG_(INFO) << "this file system keeps no hidden mark; the menu skips the file by name";
    }
    struct stat info {};
    ASSERT_EQ(::stat(config_.OptionsFolder().c_str(), &info), 0);
    // The mask drops the file type bits from the mode; 0700 leaves access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700U);

    // A second save replaces the file; the next manager starts from it.
    manager.SaveDefaults();
    // The old manager has to end before Manager() is asked again, so that the sets compared next
    // come from a new one that read the file.
    manager_.reset();
    EXPECT_EQ(OptionSetRecords(Manager().GetCurrentSets()), changed);
    EXPECT_EQ(OptionSetRecords(Manager().GetDefaultSets()), changed);
}

TEST_F(OptionsFileTest, ManagerEndSavesTheDefaultsNotTheCurrentSets)
{
    const std::filesystem::path file = config_.OptionsFolder() / "Default.ovo";
    for (TOptionSet* set : Manager().GetCurrentSets()) {
        ChangeOptionSet(*set, 0x600);
    }
    // Shade 0x600 becomes the default here, while 0x700 below reaches the current sets only. The
    // shade the next manager starts with therefore tells which of the two was written at the end.
    Manager().StoreDefaults();
    const std::vector<std::string> defaults = OptionSetRecords(Manager().GetDefaultSets());
    for (TOptionSet* set : Manager().GetCurrentSets()) {
        ChangeOptionSet(*set, 0x700);
    }
    manager_.reset();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(OptionSetRecords(Manager().GetCurrentSets()), defaults);
}

TEST_F(OptionsFileTest, ManagerEndReportsAFailedSaveOnOneLine)
{
    // Asked for only so that there is a manager whose end tries to save.
    Manager();
    // A file where the Options folder belongs makes the save fail.
    std::filesystem::remove_all(config_.OptionsFolder());
    WriteWholeFile(config_.Path() / "orvanta" / "Options", "not a folder");
    ::testing::internal::CaptureStderr();
    // The save runs as the manager ends, so the reset has to lie between the start and the end of
    // the capture.
    manager_.reset();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("default options"), std::string::npos) << said;
}

// Where the data sub-folders lie: the program's own ones in the scratch
// configuration folder, made (private) only when asked; the others in the
// data folder, never made.
class DataSubfolderTest : public ::testing::Test {
protected:
    // The locator is a global, so the earlier one is kept in saved_ and put back by the destructor
    // for the tests that follow.
    DataSubfolderTest() : saved_(gProgramDataFolder) { gProgramDataFolder = DataFolder; }
    ~DataSubfolderTest() override { gProgramDataFolder = saved_; }

    static std::filesystem::path DataFolder() { return Data().Path(); }
    static ScratchFolder& Data()
    {
        // A function static, because the locator is a plain function without a fixture object to
        // reach. The folder is thus shared by the tests of this class, and what one leaves in it
        // the next one finds.
        static ScratchFolder folder;
        return folder;
    }

    ProgramResources resources_;
    ScratchConfigHome config_;
    DataFolderLocator saved_;
};

TEST_F(DataSubfolderTest, OwnFoldersAreMadeOnlyWhenAsked)
{
    // Compared at the end, since looking for folders must not move the program's current
    // directory.
    const std::filesystem::path startDirectory = std::filesystem::current_path();
    std::filesystem::create_directories(Data() / "Plug-ins");
    const struct {
        std::int16_t list;
        std::int16_t index;
        std::filesystem::path where;
        bool madeWhenAsked;
    } cases[] = {
        {kOptionsTextsList, kOptionsFolderItem, config_.Path() / "orvanta" / "Options", true},
        {kProgramFilesTextsList, kPreferencesFolderItem, config_.Path() / "orvanta" / "Prefs", true},
        {kOptionsTextsList, kPlugInsFolderItem, Data() / "Plug-ins", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        std::filesystem::path found;
        // Without being asked to make it, the search must report just what is there and leave it
        // so: Plug-ins was made above and is found, a folder not yet made stays absent.
        const bool existed = std::filesystem::exists(c.where);
        EXPECT_EQ(FindDataSubfolder(c.list, c.index, false, found), existed);
        EXPECT_EQ(std::filesystem::exists(c.where), existed);
        EXPECT_EQ(FindDataSubfolder(c.list, c.index, true, found), true);
        EXPECT_EQ(found, c.where);
        // Only folders the search makes itself have to be private; Plug-ins was created by the
        // test with the ordinary mode.
        if (c.madeWhenAsked) {
            struct stat info {};
            ASSERT_EQ(::stat(c.where.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0700U);
        }
    }
    // A data folder's sub-folder that is not there is never made.
    std::filesystem::remove(Data() / "Plug-ins");
    std::filesystem::path found;
    // Asking for the folder to be made does not help here: the search fails and creates nothing.
    EXPECT_FALSE(FindDataSubfolder(kOptionsTextsList, kPlugInsFolderItem, true, found));
    EXPECT_FALSE(std::filesystem::exists(Data() / "Plug-ins"));
    EXPECT_EQ(std::filesystem::current_path(), startDirectory);
}

TEST_F(DataSubfolderTest, MissingDataFolderAlertsAndEnds)
{
    static int alerts = 0;
    // The static is initialised only once, so it is set back to 0 for a repeated run of the test
    // in the same process.
    alerts = 0;
    RecordedAlerts recorded;
    recorded.dataFolderMissing = [] { ++alerts; };
    std::vector<int> statuses;
    // The hook takes the exit status in place of the program's end, so the test can go on and
    // check it.
    platform::SetExitHook([&](int status) { statuses.push_back(status); });

    EXPECT_EQ(FindDataFolder(), DataFolder());
    EXPECT_EQ(alerts, 0);
    gProgramDataFolder = [] { return Data() / "nowhere"; };
    // With the hook installed the call returns, and gives an empty path after one alert and one
    // exit with status 1.
    EXPECT_TRUE(FindDataFolder().empty());
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(statuses, std::vector<int>{1});

    // The hook refers to the local statuses, so it must be gone before that vector is.
    platform::SetExitHook({});
}

} // namespace
