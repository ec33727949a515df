/*
 * Exercises the simulated clock TTimeFlow: its step, its flow modes, the pacing of its ticks,
 * delayed changes of the day and its stored record. Time moves only when a test advances the fake
 * tick counter, and Tick or Idle then lets the flow act on it, so the expected days can be
 * compared exactly. Effects are observed through the fake palette, the application's list of
 * sounds and a message recorder. The record tests work on raw bytes, built by a helper or written
 * by a flow, and read them back through the constructor, ReadFrom or the class registry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "astro/sky_messages.h"
#include "astro/sky_record_classes.h"
#include "astro/time_flow.h"
#include "framework/core/class_registry.h"
#include "framework/io/memory_stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "tests/support/sky_fakes.h"
#include "tests/astro/astro_test_values.h"

namespace {

// Member order matters: palette is declared before installedPalette, which points at it, so the
// installation is undone before the palette is destroyed.
class TimeFlowTest : public ::testing::Test {
protected:
    FakeTicks ticks;
    FakeTimePalette palette;
    platform::ScopedInstall<TTimePaletteInterface> installedPalette {&palette};
    FakeSkyApplication application;
    FakeSkyView view;
};

// Builds a record body without its class code: day at byte 0, real-time flag at 8, step length at
// 9, count at 17, unit at 21 and rate at 22, which makes 8 + 1 + 8 + 4 + 1 + 8 = 30 bytes. A
// smaller keep cuts bytes off the end.
std::vector<unsigned char> FlowRecord(unsigned char realTime, double stepLength, std::int32_t count,
                                      unsigned char unit, double rate, std::int32_t keep = 30)
{
    std::vector<unsigned char> bytes(30);
    LMemoryStream stream(bytes.data(), 30);
    stream.WriteDouble(kJ2000 + 100.0);
    stream.WriteInt8(static_cast<std::int8_t>(realTime));
    stream.WriteDouble(stepLength);
    stream.WriteSInt32(count);
    stream.WriteInt8(static_cast<std::int8_t>(unit));
    stream.WriteDouble(rate);
    // Shortened only after writing, because the stream works on the vector's own 30 bytes.
    bytes.resize(static_cast<std::size_t>(keep));
    return bytes;
}

} // namespace

TEST_F(TimeFlowTest, NewFlowTakesTheApplicationDefaults)
{
    TTimeFlow flow;
    double length = 0.0;
    std::int32_t count = 0;
    std::uint8_t unit = 0;
    flow.GetStep(length, count, unit);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(unit, 2);
    // Unit 2 is a minute, 1/1440 day, so the default step is three minutes.
    EXPECT_EQ(length, 3 * 0.0006944444444444445);
    EXPECT_EQ(flow.GetFlowMode(), kFlowRealTime);
    EXPECT_EQ(flow.GetClassId(), TTimeFlow::kClassId);
    EXPECT_TRUE(application.sounds.empty());
}

TEST_F(TimeFlowTest, SetStepStoresLengthCountAndUnitAndTellsThePalette)
{
    TTimeFlow flow;
    MessageRecorder recorder;
    flow.AddListener(&recorder);
    // Taken after construction, so that anything the new flow itself told the palette is not
    // counted.
    const int stepsBefore = palette.stepChanged;
    flow.SetStep(3, 4);
    double length = 0.0;
    std::int32_t count = 0;
    std::uint8_t unit = 0;
    flow.GetStep(length, count, unit);
    // Unit 4 lasts about 0.99727 day, and three of them give 2.99181.
    EXPECT_EQ(length, 2.9918086805555557);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(unit, 4);
    EXPECT_EQ(palette.stepChanged, stepsBefore + 1);
    EXPECT_EQ(recorder.messages, std::vector<std::int32_t>{kMsgTimeStepChanged});

    // A refused unit must throw before it is stored; the read below still finds unit 4.
    for (std::uint8_t bad : {0, 9}) {
        EXPECT_THROW(flow.SetStep(1, bad), platform::CodeException);
    }
    flow.GetStep(length, count, unit);
    EXPECT_EQ(unit, 4);
}

TEST_F(TimeFlowTest, FlowModesRoundTripWithTheirSounds)
{
    TTimeFlow flow;
    // Row order matters: real time leaves the rate alone, so its expected 1.0 is what the forward
    // row before it set. Placed after the backward row, it would be -1.0.
    const struct {
        std::int32_t mode;
        std::int16_t sound;
        double rate;
    } cases[] = {
        {kFlowBackward, 9007, -1.0},
        {kFlowStopped, 9008, 0.0},
        {kFlowForward, 9009, 1.0},
        {kFlowRealTime, 9011, 1.0},   // real time keeps the rate
    };
    for (const auto& c : cases) {
        application.sounds.clear();
        const int shown = palette.flowModeShown;
        flow.SetFlowMode(c.mode, true);
        EXPECT_EQ(flow.GetFlowMode(), c.mode);
        EXPECT_EQ(flow.GetRate(), c.rate);
        EXPECT_EQ(application.sounds, std::vector<std::int16_t>{c.sound});
        EXPECT_EQ(palette.flowModeShown, shown + 1);
    }
    // Real time set over a backward rate still reports real time, so the mode is not judged from
    // the rate alone. Stop then has to end real time as well.
    flow.SetFlowMode(kFlowRealTime, false);
    flow.RunBackward();
    flow.SetFlowMode(kFlowRealTime, false);
    EXPECT_EQ(flow.GetFlowMode(), kFlowRealTime);
    flow.Stop();
    EXPECT_EQ(flow.GetFlowMode(), kFlowStopped);

    // An unknown mode changes nothing and plays nothing, but the palette
    // still shows the mode.
    application.sounds.clear();
    const int shown = palette.flowModeShown;
    flow.SetFlowMode(4711, true);
    EXPECT_EQ(flow.GetFlowMode(), kFlowStopped);
    EXPECT_TRUE(application.sounds.empty());
    EXPECT_EQ(palette.flowModeShown, shown + 1);
}

TEST_F(TimeFlowTest, RealTimeMeasuresTicksFromItsStart)
{
    TTimeFlow flow;
    flow.SetJulianDay(kJ2000, false);
    flow.StartRealTime();
    // Attached after the start, so only messages caused by the ticks below are recorded.
    MessageRecorder recorder;
    flow.AddListener(&recorder);

    // At 299 ticks nothing is announced; the 300th brings the update. A day is 60 * 86400 =
    // 5184000 ticks, so 300 ticks are five seconds.
    ticks.Advance(299);
    flow.Tick(view);
    EXPECT_TRUE(recorder.messages.empty());
    ticks.Advance(1);
    flow.Tick(view);
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 + 300.0 / 5184000.0);
    EXPECT_EQ(palette.lastWindow, view.window);

    // Brings the total since the start to 432000 ticks, 1/12 day. The flow measures from its start
    // and does not add up increments, so the sum matches exactly.
    ticks.Advance(432000 - 300);
    flow.Tick(view);
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 + 1.0 / 12.0);
    EXPECT_EQ(recorder.messages, (std::vector<std::int32_t>{kMsgTimeChanged, kMsgTimeChanged}));
}

TEST_F(TimeFlowTest, RunningTimeStepsOnlyWhenNoRedrawIsPending)
{
    TTimeFlow flow;
    flow.SetJulianDay(kJ2000, false);
    // Unit 5 is one day, so each step taken moves the day by exactly 1.0.
    flow.SetStep(1, 5);
    flow.RunForward();
    view.redrawPending = true;
    flow.Tick(view);
    EXPECT_EQ(flow.GetJulianDay(), kJ2000);
    view.redrawPending = false;
    flow.Tick(view);
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 + 1.0);
    // Two backward steps from J2000 + 1 end at J2000 - 1. No ticks pass between them, so nothing
    // but the redraw flag holds them back so far.
    flow.RunBackward();
    flow.Tick(view);
    flow.Tick(view);
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 - 1.0);

    // The step interval paces running time.
    application.stepInterval = 10;
    flow.Tick(view);
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 - 1.0);
    ticks.Advance(10);
    flow.Tick(view);
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 - 2.0);
}

TEST_F(TimeFlowTest, TickLeavesAPendingChangeToLand)
{
    TTimeFlow flow;
    flow.SetJulianDay(kJ2000, false);
    flow.SetStep(1, 5);
    flow.RunForward();
    // Passing true makes the change pending: GetJulianDay already reports the target, but it lands
    // only in a later Idle.
    flow.SetJulianDay(kJ2000 + 50.0, true);
    // A step here would give J2000 + 51, although the flow is running and no redraw is pending.
    flow.Tick(view);
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 + 50.0);
    ticks.Advance(40);
    flow.Idle();
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 + 50.0);
    EXPECT_FALSE(flow.IsChangePending());
}

TEST_F(TimeFlowTest, StepsMoveFromTheTimeTheUserSees)
{
    TTimeFlow flow;
    flow.SetStep(1, 5);
    // One day back from 0.1 would be -0.9, below day zero. The step is dropped, not cut to 0, yet
    // the palette still receives the window.
    flow.SetJulianDay(0.1, false);
    flow.StepBackward(view.window);
    EXPECT_EQ(flow.GetJulianDay(), 0.1);
    EXPECT_EQ(palette.lastWindow, view.window);

    flow.SetJulianDay(kJ2000, false);
    flow.StepForward(nullptr);
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 + 1.0);

    // During a drag the step adds to the pending target and waits with it.
    flow.SetJulianDay(kJ2000 + 10.0, true);
    flow.StepForward(nullptr);
    EXPECT_TRUE(flow.IsChangePending());
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 + 11.0);
    ticks.Advance(40);
    flow.Idle();
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 + 11.0);
}

TEST_F(TimeFlowTest, FlowRecordRoundTrip)
{
    TTimeFlow flow;
    flow.SetJulianDay(2460000.5, false);
    flow.SetStep(7, 3);
    flow.RunBackward();
    std::vector<unsigned char> buffer(64);
    LMemoryStream out(buffer.data(), 64);
    flow.WriteTo(out);
    // Four bytes of class code and the 30 bytes of the record, so the offsets below are those of
    // FlowRecord plus 4.
    ASSERT_EQ(out.GetMarker(), 34);
    EXPECT_EQ(std::memcmp(buffer.data(), "FlTi", 4), 0);
    EXPECT_EQ(std::memcmp(buffer.data() + 4, SwapDoubleToBig(2460000.5).data(), 8), 0);
    EXPECT_EQ(buffer[12], 0);   // real time
    EXPECT_EQ(std::memcmp(buffer.data() + 13, SwapDoubleToBig(7 * 0.041666666666666664).data(), 8), 0);
    EXPECT_EQ(std::memcmp(buffer.data() + 26, SwapDoubleToBig(-1.0).data(), 8), 0);
    // The count fills bytes 21 to 24, and with the high byte first a 7 shows in the last of them.
    EXPECT_EQ(buffer[24], 7);   // step count, big-endian
    EXPECT_EQ(buffer[25], 3);   // step unit

    // Registration has to come first, since the object is created by looking up its class id. The
    // input starts at byte 4 because the id is passed separately.
    RegisterSkyRecordClasses();
    LMemoryStream in(buffer.data() + 4, 30);
    std::unique_ptr<LRegistrable> object(CreatePersistentObjectByClassID(TTimeFlow::kClassId, in));
    auto* read = dynamic_cast<TTimeFlow*>(object.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetJulianDay(), 2460000.5);
    EXPECT_EQ(read->GetFlowMode(), kFlowBackward);
    double length = 0.0;
    std::int32_t count = 0;
    std::uint8_t unit = 0;
    read->GetStep(length, count, unit);
    EXPECT_EQ(length, 7 * 0.041666666666666664);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(unit, 3);
}

TEST_F(TimeFlowTest, StoredRealTimeRestartsFromTheStoredDay)
{
    // The rate is 0 while the real-time flag is set, so the day gained below cannot come from the
    // rate.
    const std::vector<unsigned char> record = FlowRecord(1, 1.0, 1, 5, 0.0);
    std::vector<unsigned char> bytes = record;
    LMemoryStream in(bytes.data(), 30);
    TTimeFlow flow(in);
    EXPECT_EQ(flow.GetFlowMode(), kFlowRealTime);
    // One day of ticks after reading takes the stored J2000 + 100 to J2000 + 101.
    ticks.Advance(5184000);
    flow.Tick(view);
    EXPECT_EQ(flow.GetJulianDay(), kJ2000 + 101.0);

    // ReadFrom does the same on a living flow and announces the time.
    TTimeFlow living;
    MessageRecorder recorder;
    living.AddListener(&recorder);
    LMemoryStream again(bytes.data(), 30);
    living.ReadFrom(again);
    // The ticks already advanced above do not count: this flow starts measuring when it reads the
    // record.
    EXPECT_EQ(living.GetJulianDay(), kJ2000 + 100.0);
    EXPECT_EQ(living.GetFlowMode(), kFlowRealTime);
    // Only the last message is checked, so reading may announce other changes before the time.
    ASSERT_FALSE(recorder.messages.empty());
    EXPECT_EQ(recorder.messages.back(), kMsgTimeChanged);
}

TEST_F(TimeFlowTest, ReadersRefuseDamagedFlowRecords)
{
    // Each row spoils one thing in an otherwise acceptable record. The last keeps 29 bytes, so the
    // rate lacks its final byte.
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"unit 0", FlowRecord(0, 1.0, 1, 0, 0.0)},
        {"unit 9", FlowRecord(0, 1.0, 1, 9, 0.0)},
        {"rate NaN", FlowRecord(0, 1.0, 1, 5, std::nan(""))},
        {"step length infinite", FlowRecord(0, HUGE_VAL, 1, 5, 1.0)},
        {"truncated", FlowRecord(0, 1.0, 1, 5, 1.0, 29)},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes = c.bytes;
        const auto length = static_cast<std::int32_t>(bytes.size());
        try {
            LMemoryStream in(bytes.data(), length);
            TTimeFlow refused(in);
            // Reached only if the constructor accepts the record. The handler below also requires
            // the assertion code, so a CodeException with another code fails too.
            ADD_FAILURE() << c.what << " accepted";
        } catch (const platform::CodeException& e) {
            EXPECT_EQ(e.Code(), static_cast<std::int32_t>(platform::kCodeAssertion)) << c.what;
        }
        TTimeFlow living;
        // Day and unit differ from those in the records, which hold J2000 + 100 and units 0, 9 or
        // 5. If ReadFrom stored either before it had checked the whole record, the comparisons
        // below would show it.
        living.SetJulianDay(kJ2000, false);
        living.SetStep(2, 2);
        LMemoryStream again(bytes.data(), length);
        EXPECT_THROW(living.ReadFrom(again), platform::CodeException) << c.what;
        double stepLength = 0.0;
        std::int32_t count = 0;
        std::uint8_t unit = 0;
        living.GetStep(stepLength, count, unit);
        EXPECT_EQ(living.GetJulianDay(), kJ2000) << c.what;
        EXPECT_EQ(unit, 2) << c.what;
    }
}
