/*
 * Runs telescope.plug inside the program's plug-in manager and checks the whole round trip.
 * Commands pass through the manager to the plug-in, which sends lines to the simulated mount; an
 * idle pass brings the mount's position back and turns the sky view to it. Expected numbers come
 * from the sky and the view themselves and are compared with the last line logged. A watchdog
 * thread bounds the time of each test.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "astro/core/constants.h"
#include "astro/planet_surface_location.h"
#include "astro/time_flow.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view_commands.h"
#include "tests/web/plug_in_sky_fixture.h"
#include "tests/web/plugins/telescope_sim.h"

namespace {

constexpr double kTelescopeDegrees = 180.0 / 3.14159265358979323846;
constexpr double kArcSecond = 1.0 / 3600.0;

// Ends the test program when a test outlives its time: a mount that never
// answers must not hang the run.
class TelescopeWatchdog {
public:
    explicit TelescopeWatchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              // The flag is tested before sleeping and again at the limit, so an early finish is
              // not missed and a stray wake-up does not end the wait.
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "telescope test: no end after %lld s\n",
                               static_cast<long long>(limit.count()));
                  // A call blocked in the test's thread cannot be ended from here, so the whole
                  // process goes, along with the tests still to run.
                  std::abort();
              }
          })
    {
    }
    TelescopeWatchdog(const TelescopeWatchdog&) = delete;
    TelescopeWatchdog& operator=(const TelescopeWatchdog&) = delete;
    ~TelescopeWatchdog()
    {
        {
            // Setting the flag under the mutex keeps it from changing between the thread's test
            // and its sleep; the notification could then be lost and the join would last until the
            // limit.
            const std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    // Declared last, so the mutex, condition and flag exist before the thread starts to use them.
    std::thread thread_;
};

// The words of a logged line after its command.
std::vector<double> TelescopeLineValues(const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::vector<double> values;
    // Stops at the first word that is not a number: "GOTO 83.633000 22.014500" gives two values,
    // "POS?" or an empty line none. Callers check the count before indexing.
    for (double value = 0.0; words >> value;) {
        values.push_back(value);
    }
    return values;
}

// telescope.plug in the plug-in folder of the finder's sky, driving the
// simulated mount on loopback through the program's Telescope commands.
class TelescopeEndToEnd : public PlugInSkyTest {
protected:
    TelescopeEndToEnd()
    {
        ::setenv("ORVANTA_TELESCOPE", ("127.0.0.1:" + std::to_string(simulator_.Port())).c_str(), 1);
        View();
        folder_.CopySample("telescope", "telescope.plug");
        // The address is already in the environment, so the plug-in can read it as early as its
        // initialise call.
        folder_.Load();
    }
    ~TelescopeEndToEnd() override { ::unsetenv("ORVANTA_TELESCOPE"); }

    TPlugInManager& Manager() { return folder_.Manager(); }

    // Statuses of 8200 to 8207: '-' disabled, 'E' enabled, 'C' checked.
    std::string Statuses()
    {
        std::string shown;
        for (std::int32_t command = 8200; command <= 8207; ++command) {
            // Fresh values for each command keep one that gets no answer from repeating the state
            // of the one before.
            bool enabled = false;
            bool usesMark = false;
            std::uint16_t mark = 0;
            LPascalString255 name("item");
            Manager().FindCommandStatus(command, enabled, usesMark, mark, name);
            shown += enabled ? (mark != 0 ? 'C' : 'E') : '-';
        }
        return shown;
    }

    // The last line the mount got.
    std::string LastLine() const
    {
        const std::vector<std::string> log = simulator_.Log();
        return log.empty() ? std::string() : log.back();
    }

    PlugInViewRecord Centre()
    {
        PlugInViewRecord record;
        TPlugInManager::FillViewRecord(View(), record);
        return record;
    }

    TelescopeSimulator simulator_;
    // Being the last member, it starts after the simulator and before the constructor's body, so
    // the five seconds also cover loading the plug-in.
    TelescopeWatchdog watchdog_ {std::chrono::seconds(5)};
};

TEST_F(TelescopeEndToEnd, TheMenuDrivesTheMountAndTheViewFollowsIt)
{
    ASSERT_NE(Manager().TelescopePlugIn(), nullptr);
    EXPECT_EQ(Statuses(), "E--E----");
    EXPECT_TRUE(Manager().ObeyCommand(TPlugInManager::kCmdTelescopeOpen));
    EXPECT_EQ(Statuses(), "EEE-EEEE");

    // The sky's own place and time.
    Manager().TelescopeCommand(kCmdTelescopeUpdateLocation, View());
    // The cast to a reference throws std::bad_cast when the sky is not viewed from a planet's
    // surface, which fails the test.
    auto& location = dynamic_cast<TPlanetSurfaceLocation&>(*sky_->GetViewingLocation());
    SphericalPosition surface;
    location.GetSurfacePosition(surface);
    const std::vector<double> site = TelescopeLineValues(LastLine());
    ASSERT_EQ(site.size(), 3U) << LastLine();
    EXPECT_NEAR(site[0], surface.latitude * kTelescopeDegrees, 1e-6);
    EXPECT_NEAR(site[1], surface.longitude * kTelescopeDegrees, 1e-6);
    // The line carries one decimal of elevation, so rounding may cost up to 0.05: 120.04 is sent
    // as 120.0.
    EXPECT_NEAR(site[2], location.GetElevation(), 0.05);
    Manager().TelescopeCommand(kCmdTelescopeUpdateTime, View());
    const std::vector<double> time = TelescopeLineValues(LastLine());
    ASSERT_EQ(time.size(), 1U) << LastLine();
    EXPECT_NEAR(time[0], sky_->GetTimeFlow()->GetJulianDay(), 1e-6);

    // The slew goes to the view's centre.
    const PlugInViewRecord gaze = Centre();
    Manager().TelescopeCommand(kCmdTelescopeSlew, View());
    const std::vector<double> target = TelescopeLineValues(LastLine());
    ASSERT_EQ(target.size(), 2U) << LastLine();
    // The remainder folds the difference into -180 to 180 degrees, so 359.9999 against 0.0001
    // counts as 0.0002 apart and not as nearly a full turn.
    EXPECT_NEAR(std::remainder(target[0] - gaze.rightAscension * kTelescopeDegrees, 360.0), 0.0, kArcSecond);
    EXPECT_NEAR(target[1], gaze.declination * kTelescopeDegrees, kArcSecond);
    simulator_.CompleteSlew();

    // Looking elsewhere, then following: the view comes back to the mount.
    View().CentreOnScreenPoint({20, 20});
    // Without a real move the check after following would pass even if following did nothing. The
    // 0.01 radian is about 34 arc minutes, far more than the one arc minute allowed below.
    ASSERT_GT(std::abs(Centre().declination - gaze.declination) + std::abs(Centre().rightAscension - gaze.rightAscension),
              0.01);
    EXPECT_TRUE(Manager().ObeyCommand(TPlugInManager::kCmdTelescopeFollow));
    EXPECT_EQ(Statuses(), "EEE-ECEE");
    Idle();
    const PlugInViewRecord followed = Centre();
    constexpr double kArcMinute = 60.0 * kArcSecond;
    // A step in right ascension covers less sky away from the equator, hence the cosine: at
    // declination 60 degrees, 2 arc minutes of it are 1 on the sky.
    EXPECT_NEAR(std::remainder((followed.rightAscension - gaze.rightAscension) * kTelescopeDegrees, 360.0)
                    * std::cos(gaze.declination),
                0.0, kArcMinute);
    EXPECT_NEAR((followed.declination - gaze.declination) * kTelescopeDegrees, 0.0, kArcMinute);
    EXPECT_TRUE(Manager().ObeyCommand(TPlugInManager::kCmdTelescopeFollow));

    Manager().TelescopeCommand(kCmdTelescopeSync, View());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix;
    // the coordinates are not checked here.
    EXPECT_EQ(LastLine().rfind("SYNC ", 0), 0U) << LastLine();
    EXPECT_TRUE(Manager().ObeyCommand(TPlugInManager::kCmdTelescopeClose));
    EXPECT_EQ(Statuses(), "E--E----");
}

TEST_F(TelescopeEndToEnd, ASilentMountClosesTheConnectionAndOpenIsOfferedAgain)
{
    EXPECT_TRUE(Manager().ObeyCommand(TPlugInManager::kCmdTelescopeOpen));
    ASSERT_EQ(Statuses(), "EEE-EEEE");
    simulator_.SetSilent(true);
    // With no answer coming, the slew command must give up by itself before the watchdog's limit,
    // and the menu must then be back in its closed state.
    Manager().TelescopeCommand(kCmdTelescopeSlew, View());
    EXPECT_EQ(Statuses(), "E--E----");
}

} // namespace
