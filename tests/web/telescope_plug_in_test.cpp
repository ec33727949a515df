/*
 * Calls a private copy of telescope.plug straight through its entry point and checks both ends of
 * the link: the menu states the plug-in reports and the lines the simulated mount logged. The
 * fixture puts the mount's address in the environment before it initialises the copy, and shuts
 * the plug-in down before unloading it. Within a test the order of calls matters, because the
 * connection and the Follow state carry over from one call to the next.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "skydata/ports/plug_in_interface.h"
#include "tests/support/scratch_folder.h"
#include "tests/web/plugins/telescope_sim.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTelescopeRadiansPerDegree = 3.14159265358979323846 / 180.0;

// A fresh copy of telescope.plug (its own state, since each path loads
// apart) talking to a simulated mount on loopback, called as the host calls
// it.
class TelescopePlugInTest : public ::testing::Test {
protected:
    TelescopePlugInTest()
    {
        EXPECT_NE(simulator_.Port(), 0);
        ::setenv("ORVANTA_TELESCOPE", ("127.0.0.1:" + std::to_string(simulator_.Port())).c_str(), 1);
        const fs::path copy = scratch_ / "telescope.plug";
        fs::copy_file(fs::path(ORVANTA_TEST_PLUGIN_DIR) / "telescope.plug", copy);
        // RTLD_NOW makes an unresolved function fail here and not in the middle of a test;
        // RTLD_LOCAL keeps the copy's exported names from serving libraries loaded later.
        library_ = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(library_, nullptr) << ::dlerror();
        if (library_ != nullptr) {
            entry_ = reinterpret_cast<PlugInEntryPoint>(::dlsym(library_, ORVANTA_PLUG_IN_ENTRY_NAME));
        }
        EXPECT_NE(entry_, nullptr);
        PlugInInitBlock init {};
        init.version = kPlugInInterfaceVersion;
        init.ok = 1;
        Call(kPlugInInitialise, &init);
        initialised_ = init;
    }
    ~TelescopePlugInTest() override
    {
        // The entry point lies inside the library, so the shutdown call has to come before
        // dlclose. The simulator is a member and still listens at this point.
        if (entry_ != nullptr) {
            Call(kPlugInShutDown, nullptr);
        }
        if (library_ != nullptr) {
            ::dlclose(library_);
        }
        ::unsetenv("ORVANTA_TELESCOPE");
    }

    void Call(std::int32_t selector, void* block)
    {
        // A failed load does not stop the constructor, since EXPECT only records it; without this
        // test the next call would go through a null pointer.
        if (entry_ != nullptr) {
            entry_(selector, block);
        }
    }

    // Which Telescope commands are enabled, and whether Follow is checked.
    std::string Statuses()
    {
        std::string shown;
        for (std::int32_t command = 8200; command <= 8207; ++command) {
            // The block starts zeroed, so a command the plug-in leaves alone shows as '-'. The
            // place in the string is the command less 8200: in "EEE-ECEE" the 'C' at place 5 is
            // 8205.
            PlugInCommandStatusBlock status {};
            status.command = command;
            Call(kPlugInTelescopeStatus, &status);
            shown += status.enabled != 0 ? (status.checked != 0 ? 'C' : 'E') : '-';
        }
        return shown;
    }

    // An idle call at the tick; the aim it asks for, when it asks.
    bool Idle(std::uint32_t when, PlugInAimRequest& aim)
    {
        PlugInEventRecord event {};
        event.when = when;
        PlugInCallBlock call {};
        call.event = &event;
        Call(kPlugInIdle, &call);
        if (call.request != kPlugInRequestAimEquatorial || call.requestData == nullptr) {
            return false;
        }
        // Copied at once, so later calls into the plug-in cannot change the aim a test holds. When
        // nothing is asked, the caller's aim keeps its old value.
        std::memcpy(&aim, call.requestData, sizeof aim);
        return true;
    }

    // View records hold radians while the mount's lines hold degrees: 83.633 goes in as about
    // 1.4597 and is logged as 83.633000.
    static PlugInViewRecord ViewAt(double rightAscensionDegrees, double declinationDegrees)
    {
        PlugInViewRecord view {};
        view.rightAscension = rightAscensionDegrees * kTelescopeRadiansPerDegree;
        view.declination = declinationDegrees * kTelescopeRadiansPerDegree;
        return view;
    }

    TelescopeSimulator simulator_;
    ScratchFolder scratch_;
    void* library_ = nullptr;
    PlugInEntryPoint entry_ = nullptr;
    PlugInInitBlock initialised_ {};
};

// Statuses by command 8200 to 8207: '-' disabled, 'E' enabled, 'C' checked.
TEST_F(TelescopePlugInTest, ItDrivesTheMountThroughEveryCommandOfTheMenu)
{
    EXPECT_EQ(initialised_.version, kPlugInInterfaceVersion);
    EXPECT_EQ(initialised_.ok, 1);
    EXPECT_EQ(initialised_.claimsTelescope, 1);
    EXPECT_EQ(initialised_.wantsIdle, 1);
    EXPECT_EQ(Statuses(), "E--E----");

    Call(kPlugInTelescopeOpen, nullptr);
    // Opening turns 8203 off and 8201, 8202 and 8204 to 8207 on; 8200 is enabled in both states.
    EXPECT_EQ(Statuses(), "EEE-EEEE");
    double julianDay = 2451545.25;
    Call(kPlugInTelescopeTime, &julianDay);
    PlugInLocationRequest site {};
    site.latitude = 48.5 * kTelescopeRadiansPerDegree;
    site.longitude = -2.25 * kTelescopeRadiansPerDegree;
    site.elevation = 120.0;
    Call(kPlugInTelescopeLocation, &site);
    PlugInViewRecord target = ViewAt(83.633, 22.0145);
    Call(kPlugInTelescopeSlew, &target);

    // Following: the first idle call asks where the mount points, then not
    // again within half a second (30 ticks).
    Call(kPlugInTelescopeFollow, nullptr);
    EXPECT_EQ(Statuses(), "EEE-ECEE");
    PlugInAimRequest aim {};
    ASSERT_TRUE(Idle(1000, aim));
    EXPECT_EQ(aim.usePan, 1);
    EXPECT_EQ(aim.pan, 0);
    EXPECT_EQ(aim.setFieldOfView, 0);
    EXPECT_FALSE(Idle(1029, aim));
    // The aim at tick 1000 may come from mid-slew, so its place is not checked. Tick 1029 is 29
    // ticks later and too early, 1030 is the full 30, and by then the mount must be at the target.
    simulator_.CompleteSlew();
    ASSERT_TRUE(Idle(1030, aim));
    EXPECT_NEAR(aim.longitude, target.rightAscension, 1e-7);
    EXPECT_NEAR(aim.latitude, target.declination, 1e-7);
    Call(kPlugInTelescopeFollow, nullptr);
    // Tick 2000 is long past the 30-tick wait, so no request here means that the second Follow
    // call switched following off.
    EXPECT_FALSE(Idle(2000, aim));

    PlugInViewRecord synced = ViewAt(10.5, -5.25);
    Call(kPlugInTelescopeSync, &synced);
    Call(kPlugInTelescopeClose, nullptr);
    EXPECT_EQ(Statuses(), "E--E----");

    // The whole log is compared, so an extra line fails too. Of the four idle calls only those at
    // 1000 and 1030 sent POS?, and closing sent STOP.
    EXPECT_EQ(simulator_.Log(), (std::vector<std::string> {"TIME 2451545.250000", "SITE 48.500000 -2.250000 120.0",
                                                           "GOTO 83.633000 22.014500", "POS?", "POS?",
                                                           "SYNC 10.500000 -5.250000", "STOP"}));
}

TEST_F(TelescopePlugInTest, ASilentMountMakesCallsGiveUpAndTheConnectionClose)
{
    Call(kPlugInTelescopeOpen, nullptr);
    ASSERT_EQ(Statuses(), "EEE-EEEE");
    simulator_.SetSilent(true);
    double julianDay = 2451545.0;
    // The line is read but gets no answer, so this call returns only when the plug-in gives up
    // waiting.
    Call(kPlugInTelescopeTime, &julianDay);
    EXPECT_EQ(Statuses(), "E--E----");

    // Open again once the mount answers.
    simulator_.SetSilent(false);
    Call(kPlugInTelescopeOpen, nullptr);
    EXPECT_EQ(Statuses(), "EEE-EEEE");
}

TEST_F(TelescopePlugInTest, WithoutAMountOpenConnectionStaysOffered)
{
    ::setenv("ORVANTA_TELESCOPE", "127.0.0.1:1", 1);
    // The simulator is still listening, so the closed state expected below also shows that Open no
    // longer uses the address set by the fixture.
    Call(kPlugInTelescopeConfigure, nullptr);
    Call(kPlugInTelescopeOpen, nullptr);
    EXPECT_EQ(Statuses(), "E--E----");
}

} // namespace
