/*
 * Checks that the program's global lookups find the shell's preference file, busy cursor and
 * records just while a TShellServices object lives. One helper states what the lookups give
 * without a shell, and the test runs it before construction and after destruction. In between,
 * each lookup is compared with the object's own member, and a changed preference is followed
 * through to the application. The scratch configuration home and the fake application must exist
 * before the services, whose construction already makes a file in the one and writes to the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/item_file.h"
#include "app/shell_services.h"
#include "astro/ports/preference_records.h"
#include "astro/ports/preferences_file.h"
#include "framework/ports/busy_cursor.h"
#include "platform/wait_cursor.h"
#include "tests/skyview/options_fixture.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

class ShellServicesSink : public platform::WaitCursorSink {
public:
    void WaitCursorPushed() override { ++shows; }
    void WaitCursorPopped() override { ++restores; }

    int shows = 0;
    int restores = 0;
};

// The lower folders find nothing of the shell's.
void ExpectShellServicesAbsent()
{
    EXPECT_EQ(PreferencesFile(), nullptr);
    EXPECT_EQ(BusyCursor(), nullptr);
    EXPECT_EQ(platform::Installed<PreferenceRecords>::Find(), nullptr);
    EXPECT_EQ(LoadedPreferenceRecords().savedState.standardFieldOfView, PreferenceRecords().savedState.standardFieldOfView)
        << "the defaults serve";
}

TEST(ShellServices, InstallForTheirLifeAndUninstallAfter)
{
    const ScratchConfigHome config;
    const ProgramResources resources;
    FakeSkyApplication application;
    // Set beforehand to something other than the default, so that the later comparison shows
    // construction wrote the field.
    application.widestFieldOfView = 0.5;
    ShellServicesSink sink;
    const platform::ScopedInstall<platform::WaitCursorSink> installedSink(&sink);
    FakeTicks ticks(1024);
    ExpectShellServicesAbsent();
    std::filesystem::path path;
    {
        TShellServices services;
        TItemFile* file = services.Preferences().File();
        ASSERT_NE(file, nullptr);
        path = file->Specifier().path;
        EXPECT_EQ(path, std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "orvanta" / "Prefs" / "OV Meridane Prefs");
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(PreferencesFile(), file);
        EXPECT_EQ(BusyCursor(), &services.BusyCursor());
        EXPECT_EQ(&LoadedPreferenceRecords(), &services.Preferences().Records());
        EXPECT_EQ(application.widestFieldOfView, kDefaultWidestFieldOfView) << "the records reach the application";

        // The assignment edits the records in place; the application is checked for 1.0 after
        // PreferencesChanged().
        services.Preferences().SavedState().standardFieldOfView = 1.0;
        services.Preferences().PreferencesChanged();
        EXPECT_EQ(LoadedPreferenceRecords().savedState.standardFieldOfView, 1.0);
        EXPECT_EQ(application.widestFieldOfView, 1.0);

        // An operation still running when the shell goes.
        BusyCursor()->Start();
        // The clock goes from 1024 to 1064 ticks, and Check() then pushes the wait cursor once.
        ticks.Advance(40);
        BusyCursor()->Check();
        EXPECT_EQ(sink.shows, 1);
    }
    EXPECT_EQ(sink.restores, 1) << "the wait cursor goes with the shell";
    EXPECT_FALSE(IsWaitCursorShown());
    ExpectShellServicesAbsent();
    EXPECT_TRUE(std::filesystem::exists(path)) << "the file stays";
}

} // namespace
