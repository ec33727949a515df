/*
 * Drives the busy cursor with a hand-moved tick clock and counts how often the platform's wait
 * cursor is pushed and popped. The first fixture calls the cursor directly, for its timing, a
 * failure reported by the run loop and the layer name hook. The second arms a cursor, lets it fall
 * due and then runs a real search or catalogue load, so that a show proves a check from inside
 * that operation. The wait cursor outlives a single cursor object, so both fixtures restore it
 * when a test ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/busy_cursor.h"
#include "astro/home_location.h"
#include "astro/planet_surface_location.h"
#include "astro/rise_transit_set.h"
#include "framework/application/application.h"
#include "framework/ports/busy_cursor.h"
#include "platform/installed.h"
#include "platform/wait_cursor.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/catalogue/every_cell_visibility.h"
#include "tests/skyview/sky_fixture.h"
#include "tests/support/sky_fakes.h"
#include "tests/support/sky_test_selection.h"

namespace {

// Counts the wait cursor's shows and restores as they reach the platform.
class BusyCursorSink : public platform::WaitCursorSink {
public:
    void WaitCursorPushed() override { ++shows; }
    void WaitCursorPopped() override { ++restores; }

    int shows = 0;
    int restores = 0;
};

// The manual tick source and the sink, with the wait cursor taken away
// after each test whatever the test left.
class BusyCursorTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the sink is still installed while the
    // cursor is restored.
    ~BusyCursorTest() override { RestoreCursor(); }

    BusyCursorSink sink_;
    // Declared after sink_ and so destroyed before it: the installation does not outlast the sink
    // it points to.
    platform::ScopedInstall<platform::WaitCursorSink> installedSink_ {&sink_};
};

enum class BusyStep { kStart, kStop, kCheck, kRestart };

struct BusyCase {
    const char* name;
    std::uint32_t startTick;
    // Each step advances the ticks first, then makes its call.
    std::vector<std::pair<std::uint32_t, BusyStep>> steps;
    int shows;
    int restores;
};

void RunBusyStep(TBusyCursor& cursor, BusyStep step)
{
    switch (step) {
    case BusyStep::kStart:
        cursor.Start();
        return;
    case BusyStep::kStop:
        cursor.Stop();
        return;
    case BusyStep::kCheck:
        cursor.Check();
        return;
    case BusyStep::kRestart:
        cursor.Restart();
        return;
    }
}

// After a start the cursor is due at the second period boundary, after a restart at the next one.
// The restart at 1064 falls in the period 1056 to 1071: a check at 1071 shows nothing, one at 1072
// shows the cursor. A second start at 1044 changes nothing, so the check at 1056 still shows it.
TEST_F(BusyCursorTest, ShowsAndRestoresFollowTheTable)
{
    using enum BusyStep;
    // 1024 begins a 16-tick period: the wait cursor is due 32 ticks after a
    // start there, and 17 ticks after a start at 1039, the period's last tick.
    const std::vector<BusyCase> cases = {
        {"start then stop within 16 ticks", 1024, {{0, kStart}, {10, kCheck}, {6, kStop}}, 0, 0},
        {"check without start", 1024, {{40, kCheck}, {40, kCheck}}, 0, 0},
        {"a stop that follows no show", 1024, {{0, kStart}, {31, kCheck}, {0, kStop}}, 0, 0},
        {"due 32 ticks after a start at a period's first tick", 1024,
         {{0, kStart}, {31, kCheck}, {1, kCheck}, {5, kCheck}, {0, kStop}}, 1, 1},
        {"due 17 ticks after a start at a period's last tick", 1039,
         {{0, kStart}, {16, kCheck}, {1, kCheck}, {0, kStop}}, 1, 1},
        {"a second start does not postpone", 1024, {{0, kStart}, {20, kStart}, {12, kCheck}, {0, kStop}}, 1, 1},
        {"restart begins the period anew", 1024,
         {{0, kStart}, {40, kRestart}, {0, kCheck}, {7, kCheck}, {0, kStop}}, 0, 0},
        {"restart then a full period", 1024, {{0, kStart}, {40, kRestart}, {8, kCheck}, {0, kStop}}, 1, 1},
        {"shown once however many checks", 1024,
         {{0, kStart}, {40, kCheck}, {16, kCheck}, {16, kCheck}, {0, kStop}, {0, kStop}}, 1, 1},
        {"each operation shows and restores once", 1024,
         {{0, kStart}, {40, kCheck}, {0, kStop}, {0, kStart}, {40, kCheck}, {0, kStop}}, 2, 2},
    };
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTicks ticks(c.startTick);
        TBusyCursor cursor;
        // Assigned in place, which zeroes the counts while the installed pointer to sink_ stays
        // valid.
        sink_ = BusyCursorSink();
        for (const auto& [advance, step] : c.steps) {
            ticks.Advance(advance);
            RunBusyStep(cursor, step);
        }
        EXPECT_EQ(sink_.shows, c.shows);
        EXPECT_EQ(sink_.restores, c.restores);
        EXPECT_FALSE(IsWaitCursorShown());
    }
}

TEST_F(BusyCursorTest, TheWaitCursorComesAtTheFirstCheck17To32TicksAfterStartWhateverThePhase)
{
    for (std::uint32_t phase = 0; phase < TBusyCursor::kTicksPerPeriod; ++phase) {
        SCOPED_TRACE(phase);
        FakeTicks ticks(1024 + phase);
        TBusyCursor cursor;
        sink_ = BusyCursorSink();
        cursor.Start();
        std::uint32_t elapsed = 0;
        // The limit of 100 ends the loop for a cursor that never shows; the comparison of elapsed
        // then fails instead of the test hanging.
        while (sink_.shows == 0 && elapsed < 100) {
            ticks.Advance(1);
            ++elapsed;
            cursor.Check();
        }
        // The due tick is 1056 for each phase: a start at 1024 waits 32 ticks, one at 1039 waits
        // 17.
        EXPECT_EQ(elapsed, 32 - phase);
        EXPECT_TRUE(IsWaitCursorShown());
        cursor.Stop();
        EXPECT_EQ(sink_.restores, 1);
    }
}

// The run loop's report of a failure, called as the loop calls it.
class BusyCursorReportingApplication : public LApplication {
public:
    using LApplication::ReportLoopFailure;
};

TEST_F(BusyCursorTest, AFailureReportedByTheRunLoopTakesTheWaitCursorAway)
{
    FakeTicks ticks(1024);
    TBusyCursor cursor;
    BusyCursorReportingApplication application;
    // Captures the error stream around the call, so that the text of the report can be tested.
    const auto report = [&application] {
        testing::internal::CaptureStderr();
        application.ReportLoopFailure(std::make_exception_ptr(std::runtime_error("failed drawing")));
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_FALSE(report().empty()) << "nothing installed: the report goes on alone";
    EXPECT_EQ(sink_.shows + sink_.restores, 0);

    const platform::ScopedInstall<TBusyCursorInterface> installed(&cursor);
    cursor.Start();
    ticks.Advance(40);
    cursor.Check();
    ASSERT_EQ(sink_.shows, 1);
    EXPECT_NE(report().find("error"), std::string::npos);
    EXPECT_EQ(sink_.restores, 1);
    EXPECT_FALSE(IsWaitCursorShown());

    // Disarmed by the report, the next operation waits its own period.
    cursor.Start();
    // The new start at 1064 belongs to the period that began at 1056, so the cursor is due from
    // 1088: the check at 1084 shows nothing, the one at 1104 does.
    ticks.Advance(20);
    cursor.Check();
    EXPECT_EQ(sink_.shows, 1);
    ticks.Advance(20);
    cursor.Check();
    EXPECT_EQ(sink_.shows, 2);
    cursor.Stop();
    EXPECT_EQ(sink_.restores, 2);
}

// The real busy cursor, also keeping the layer names it is given.
class BusyCursorNameRecorder : public TBusyCursor {
public:
    void SetLayerName(std::string_view name) override
    {
        // Kept as a string of its own, since the view does not own its characters and may not
        // outlive the call.
        names.emplace_back(name);
        TBusyCursor::SetLayerName(name);
    }
    std::vector<std::string> names;
};

TEST_F(BusyCursorTest, TheLayerNameHookTakesTheNamesAndLeavesTheCursorAlone)
{
    FakeTicks ticks(1024);
    BusyCursorNameRecorder cursor;
    const platform::ScopedInstall<TBusyCursorInterface> installed(&cursor);
    cursor.Start();
    for (const char* name : {"Stars", "Planets", ""}) {
        BusyCursor()->SetLayerName(name);
    }
    EXPECT_EQ(cursor.names, (std::vector<std::string> {"Stars", "Planets", ""}));
    EXPECT_EQ(sink_.shows, 0) << "the hook is no check";
    ticks.Advance(40);
    BusyCursor()->SetLayerName("Milky Way");
    BusyCursor()->Check();
    EXPECT_EQ(sink_.shows, 1) << "the hook does not disarm";
    cursor.Stop();
    EXPECT_EQ(sink_.restores, 1);
}

// A fixed place on the equator of J2000.0.
class BusyCursorFixedStar : public TestSelection<BusyCursorFixedStar> {
public:
    void GetDirection(TSkyStateInterface& /*state*/, FixedVector3& direction, double) override
    {
        // The state and the last argument are ignored, so the direction stays the same at whatever
        // time the search asks for it.
        direction = VectorToFixed(SphericalToCartesian(SphericalPosition(1.0, 0.0, 1.0)));
    }
};

// The program's sky with the real busy cursor: the long operations below it
// check the installed cursor from inside their loops.
class BusyCursorCallers : public SkyFixture {
protected:
    ~BusyCursorCallers() override { RestoreCursor(); }

    // Runs the operation with the cursor armed a full period before it, with
    // the cursor installed or not; the shows it caused.
    int ShowsDuring(const std::function<void()>& operation, bool installed)
    {
        // The clock moves 40 ticks before the operation and stands still during it, so the first
        // check inside shows the cursor and further checks add nothing. Without the installation
        // the cursor is armed just the same, but the operation cannot reach it and the result is
        // 0.
        BusyCursorSink sink;
        const platform::ScopedInstall<platform::WaitCursorSink> installedSink(&sink);
        FakeTicks ticks(1024);
        TBusyCursor cursor;
        // Held by pointer so that the installation can be left out; declared after the cursor, it
        // is removed before the cursor goes.
        std::unique_ptr<platform::ScopedInstall<TBusyCursorInterface>> installation;
        if (installed) {
            installation = std::make_unique<platform::ScopedInstall<TBusyCursorInterface>>(&cursor);
        }
        cursor.Start();
        ticks.Advance(40);
        operation();
        // Read before the stop, which must then restore exactly as often as the operation showed.
        const int shows = sink.shows;
        cursor.Stop();
        EXPECT_EQ(sink.restores, shows);
        return shows;
    }
};

TEST_F(BusyCursorCallers, TheRiseAndSetSearchChecksTheBusyCursor)
{
    // A new sky stands at the home, on the Earth.
    auto home = std::make_unique<TPlanetSurfaceLocation>(nullptr, kEarthId);
    home->SetLatitude(0.9);
    // The global takes over the raw pointer. The home has to be in place before MakeState, which
    // stands the new sky there, and is deleted once the state exists.
    gHomeLocation = home.release();
    const std::unique_ptr<TSkyState> state = MakeState();
    DeleteHomeLocation();
    BusyCursorFixedStar star;
    // Starts as the value for no search, so the later comparison proves that the search ran and
    // set it.
    std::uint8_t result = kNoRiseSetSearch;
    const auto search = [&] {
        double rise = 0.0;
        double culmination = 0.0;
        double set = 0.0;
        result = FindRiseTransitSet(star, *state, rise, culmination, set);
    };
    EXPECT_EQ(ShowsDuring(search, true), 1);
    EXPECT_NE(result, kNoRiseSetSearch) << "the search ran";
    EXPECT_EQ(ShowsDuring(search, false), 0) << "no busy cursor installed";
}

// Counts the records' bytes of the visited cells.
class BusyCursorByteCounter : public TCellVisitor {
public:
    void VisitCellRecords(const std::uint8_t* /*records*/, std::int32_t byteCount) override { bytes += byteCount; }
    std::int64_t bytes = 0;
};

TEST_F(BusyCursorCallers, ChunkLoadsCheckTheBusyCursor)
{
    const std::filesystem::path stars = std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Stars.ssd";
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed);
        // Opened anew for each pass, so that the pass without a busy cursor does not meet a
        // catalogue the first one has already visited.
        std::unique_ptr<TChunkedCatalogue> catalogue = OpenChunkedCatalogue(stars, ECatalogueAccess::kLoaded);
        BusyCursorByteCounter visitor;
        const auto load = [&] {
            EveryCellVisibility grid(catalogue->Rows(), catalogue->Columns());
            catalogue->VisitAll(grid, visitor);
        };
        EXPECT_EQ(ShowsDuring(load, installed), installed ? 1 : 0);
        // Rules out a visit that met no records, which would make the expected 0 shows of the
        // second pass meaningless.
        EXPECT_GT(visitor.bytes, 0) << "the chunks were loaded";
    }
}

} // namespace
