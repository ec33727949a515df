/*
 * Drives TSkyClock from outside: days are set directly or deferred, fake ticks move time on, and
 * Idle sends the one message once the wait is over. Other tests read back what the clock derives
 * from its day, such as cached matrices, obliquity and Delta T, and compare many of these exactly
 * with values worked out here. The rest cover the stream record and the text lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/calendar.h"
#include "astro/core/delta_t.h"
#include "astro/core/precession.h"
#include "astro/sky_clock.h"
#include "astro/sky_messages.h"
#include "framework/io/memory_stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"
#include "tests/astro/astro_test_values.h"

namespace {

// Gives centuries from 2000 by plain year number, the argument DeltaTSeconds takes: 2024 becomes
// 0.24 and 1000 becomes -10.
double CenturiesOfYear(double year)
{
    return (year - 2000.0) / 100.0;
}

double JulianDayOfCenturies(double centuries)
{
    return kJ2000 + centuries * 36525.0;
}

// The code expected from every refused time record, whether the day is not finite or the stream
// ends too early.
std::int32_t StreamDataError()
{
    return static_cast<std::int32_t>(platform::kCodeAssertion);
}

} // namespace

TEST(SkyClock, SetJulianDayClampsAndReinterpretsOutOfRangeDays)
{
    TSkyClock clock;
    clock.SetJulianDay(6000000.0, false);
    EXPECT_EQ(clock.GetJulianDay(), 5373484.5);
    clock.SetJulianDay(2451545.25, false);
    // A negative day is not simply set to 0. The whole part ends at 0, while the .25 can only come
    // from the day set just before, as -1.0 has no fraction.
    clock.SetJulianDay(-1.0, false);
    EXPECT_EQ(clock.GetJulianDay(), 0.25);
}

TEST(SkyClock, DeferredRequestsBecomeOneChangeFortyTicksAfterTheLast)
{
    FakeTicks ticks;
    TSkyClock clock;
    clock.SetJulianDay(kJ2000, false);
    MessageRecorder recorder;
    clock.AddListener(&recorder);

    // Each request restarts the wait of 40 ticks. This one would be due at tick 40, the next at
    // tick 20 moves that to 60, and the direct change at tick 30 moves it to 70. Idle therefore
    // stays silent at 69 and sends a single message at 70. The new day itself can be read at once,
    // before any message.
    clock.SetJulianDay(kJ2000 + 1.0, true);
    ticks.Advance(20);
    clock.Idle();
    clock.SetJulianDay(kJ2000 + 2.0, true);
    EXPECT_EQ(clock.GetJulianDay(), kJ2000 + 2.0);
    // A direct change while one is pending waits as well.
    ticks.Advance(10);
    clock.SetJulianDay(kJ2000 + 3.0, false);
    EXPECT_EQ(clock.GetJulianDay(), kJ2000 + 3.0);

    ticks.Advance(39);
    clock.Idle();
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_TRUE(clock.IsChangePending());

    ticks.Advance(1);
    clock.Idle();
    EXPECT_EQ(recorder.messages, std::vector<std::int32_t>{kMsgTimeChanged});
    EXPECT_FALSE(clock.IsChangePending());
    EXPECT_EQ(clock.GetJulianDay(), kJ2000 + 3.0);
    // A further Idle must not repeat the message, since nothing is pending any more.
    clock.Idle();
    EXPECT_EQ(recorder.messages.size(), 1u);
}

TEST(SkyClock, DeferredDeadlineSurvivesTheTickCountWrapping)
{
    // Starts 16 ticks before the 32-bit counter wraps, so the deadline falls at 0x18. Idle must
    // still wait at 0x17 and act at 0x18, although both are far below the starting count.
    FakeTicks ticks(0xFFFFFFF0u);
    TSkyClock clock;
    clock.SetJulianDay(kJ2000, false);
    clock.SetJulianDay(kJ2000 + 5.0, true);
    ticks.Advance(39);
    clock.Idle();
    EXPECT_TRUE(clock.IsChangePending());
    ticks.Advance(1);
    clock.Idle();
    EXPECT_FALSE(clock.IsChangePending());
    EXPECT_EQ(clock.GetJulianDay(), kJ2000 + 5.0);
}

TEST(SkyClock, CachedRotationsRefreshOnlyBeyondTheirThresholds)
{
    TSkyClock clock;
    clock.SetJulianDay(kJ2000 + 10000.0, false);
    Matrix3 first;
    clock.GetPrecessionMatrix(first, true);

    // Exactly 80 days is still within the threshold, so the cached matrix comes back bit for bit.
    clock.SetJulianDay(kJ2000 + 10080.0, false);
    Matrix3 same;
    clock.GetPrecessionMatrix(same, true);
    EXPECT_EQ(same, first);

    // The distance counts from the day the matrix was computed for, 10000, and not from the last
    // request. Had the call at 10080 moved that day, this one would be only 0.001 days away and
    // return the old matrix.
    clock.SetJulianDay(kJ2000 + 10080.001, false);
    Matrix3 moved;
    clock.GetPrecessionMatrix(moved, true);
    EXPECT_NE(moved, first);

    // The ecliptic rotation keeps 120 days.
    TSkyClock ecliptic;
    ecliptic.SetJulianDay(kJ2000, false);
    Matrix3 e0;
    ecliptic.GetEclipticMatrix(e0);
    ecliptic.SetJulianDay(kJ2000 + 120.0, false);
    Matrix3 e1;
    ecliptic.GetEclipticMatrix(e1);
    EXPECT_EQ(e1, e0);
    ecliptic.SetJulianDay(kJ2000 + 120.001, false);
    Matrix3 e2;
    ecliptic.GetEclipticMatrix(e2);
    EXPECT_NE(e2, e0);
}

TEST(SkyClock, ObliquityExpressionSwitchesAtTwoCenturies)
{
    // Both lambdas are compared with EXPECT_EQ, so the order of operations matters: a regrouped
    // but algebraically equal formula could differ in the last bit. The final factor turns
    // arcseconds into radians.
    auto iau1980 = [](double t) {
        return (((0.001813 * t - 0.00059) * t - 46.815) * t + 84381.448) * 4.84813681109536e-06;
    };
    auto laskar = [](double t) {
        // This series runs in units of ten centuries, so t = 20 gives u = 2.
        const double u = t / 10.0;
        const double c[] = {84381.448, -468.093, -0.0155, 1.99925, -0.005138, -0.0024967,
                            -3.905e-05, 7.12e-07, 2.787e-07, 5.79e-09, 2.45e-10};
        double sum = 0.0;
        for (int k = 10; k >= 0; --k) {
            sum = sum * u + c[k];
        }
        return sum * 4.84813681109536e-06;
    };
    for (double t : {-1.999, 0.0, 1.999}) {
        EXPECT_EQ(MeanObliquity(t), iau1980(t)) << t;
    }
    // The switch belongs to the long-term side: at t = 2 it gives about 84287.845 arcseconds
    // against 84287.830 from the other expression, enough for EXPECT_NE to tell them apart.
    for (double t : {-20.0, -2.0, 2.0, 20.0}) {
        EXPECT_EQ(MeanObliquity(t), laskar(t)) << t;
        EXPECT_NE(MeanObliquity(t), iau1980(t)) << t;
    }
    // The clock uses T of Universal Time.
    TSkyClock clock;
    clock.SetJulianDay(JulianDayOfCenturies(20.0), false);
    EXPECT_EQ(clock.GetObliquity(), MeanObliquity(clock.GetUniversalCenturies()));
}

TEST(SkyClock, FixedForwardPrecessionIsTheExactTransposeOfBackward)
{
    for (double t : {0.5, -1.999, 2.0, 15.0, -40.0}) {
        TSkyClock clock;
        clock.SetJulianDay(JulianDayOfCenturies(t), false);
        FixedMatrix3 forward;
        FixedMatrix3 backward;
        clock.GetPrecessionFixed(forward, false);
        clock.GetPrecessionFixed(backward, true);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(forward.m[i][j], backward.m[j][i]) << t;
            }
        }
        Matrix3 p;
        clock.GetPrecessionMatrix(p, false);
        // The transpose check alone would also pass if both matrices were swapped; comparing one
        // off-diagonal element with the double matrix fixes the direction.
        EXPECT_EQ(forward.m[0][1], static_cast<Fract31>(std::trunc(p.m[0][1] * 2147483647.0))) << t;
    }
}

TEST(SkyClock, DeltaTKeepsTheTableAndFollowsObservationsAfter1992)
{
    // The years set 1e-7 beside 2000 and 2100 lie about 3 seconds from the join and check that the
    // curve does not jump there. They need wider tolerances because the value has already moved a
    // little.
    const struct {
        double year;
        double seconds;
        double tolerance;
    } cases[] = {
        {1620.0, 124.0, 1e-9},
        {1900.0, -2.7, 1e-9},
        {1992.0, 58.0, 1e-9},
        {1999.0, 63.4, 1e-9},
        {2000.0, 63.8, 1e-9},
        {1999.9999999, 63.8, 1e-6},
        {2000.0000001, 63.8, 1e-6},
        {2024.0, 69.2, 1e-9},
        {2025.0, 69.2258, 1e-4},
        {2099.9999999, 218.4, 1e-5},
        {2100.0, 218.4, 1e-9},
        {2100.0000001, 218.4, 1e-5},
        {1000.0, 1630.6, 1e-9},   // (22.5 T + 67.5) T + 55.6 at T = -10
        {900.0, 2040.74, 1e-9},   // (46.5 T + 573.36) T + 2721.2 at T = -11
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(DeltaTSeconds(CenturiesOfYear(c.year)), c.seconds, c.tolerance) << c.year;
    }
    TSkyClock clock;
    clock.SetJulianDay(kJ2000, false);
    // The clock gives Delta T in days, not seconds. At J2000 the Universal Time centuries are 0,
    // so the dynamical centuries are Delta T alone, about 2.02e-8.
    EXPECT_DOUBLE_EQ(clock.GetDeltaT(), 63.8 / 86400.0);
    EXPECT_NEAR(clock.GetDynamicalCenturies(), (63.8 / 86400.0) / 36525.0, 1e-14);
}

TEST(SkyClock, TimeRecordRoundTripAndRefusals)
{
    TSkyClock clock;
    clock.SetJulianDay(2460000.125, false);
    std::vector<unsigned char> buffer(64);
    LMemoryStream out(buffer.data(), 64);
    clock.WriteTo(out);
    ASSERT_EQ(out.GetMarker(), 12);
    EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + 4),
              (std::vector<unsigned char>{'T', 'i', 'm', 'e'}));

    // The reading constructor expects the stream just after the four-byte tag, so only the 8 bytes
    // of the day are handed over. Delta T is not in the record and has to follow from the day.
    LMemoryStream in(buffer.data() + 4, 8);
    TSkyClock read(in);
    EXPECT_EQ(read.GetJulianDay(), 2460000.125);
    EXPECT_EQ(read.GetDeltaT(), clock.GetDeltaT());

    auto readDay = [](double value) {
        std::vector<unsigned char> bytes(8);
        LMemoryStream stream(bytes.data(), 8);
        stream.WriteDouble(value);
        stream.SetMarker(0, platform::PositionMode::FromStart);
        TSkyClock result(stream);
        return result.GetJulianDay();
    };
    // Finite days out of range are clamped, not refused. A new clock has no earlier day to lend a
    // fraction, so -5.0 gives exactly 0.
    EXPECT_EQ(readDay(1e9), 5373484.5);
    EXPECT_EQ(readDay(-5.0), 0.0);
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        try {
            readDay(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const platform::CodeException& e) {
            EXPECT_EQ(e.Code(), StreamDataError());
        }
    }
    // Five bytes are too few for the 8-byte day, so the constructor must throw and not use a
    // half-read value.
    unsigned char shortRecord[5] = {0x41, 0x42, 0, 0, 0};
    LMemoryStream truncated(shortRecord, 5);
    try {
        TSkyClock refused(truncated);
        ADD_FAILURE() << "accepted a truncated record";
    } catch (const platform::CodeException& e) {
        EXPECT_EQ(e.Code(), StreamDataError());
    }
}

TEST(SkyClock, WriteInfoLinesDrawsTheDateLineThenTheJulianDayLine)
{
    ProgramResources resources;
    TSkyClock clock;
    clock.SetJulianDay(2451545.0, false);
    FakeInfoLayer layer;
    clock.WriteInfoLines(layer, true, true);

    CalendarDate date;
    DateFromJulianDay(2451545.0, date);
    LPascalString255 dateText;
    LPascalString255 timeText;
    FormatDateTime(date, dateText, timeText, false, true);
    ASSERT_EQ(layer.lines.size(), 2u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The date text comes from FormatDateTime, while the time is fixed: a whole Julian day number
    // is noon.
    EXPECT_EQ(layer.lines[0].rfind(std::string(dateText.Text()) + " ", 0), 0u) << layer.lines[0];
    EXPECT_EQ(layer.lines[0].substr(dateText.Length() + 1), "12:00:00 UT") << "the marker set off as AM and PM are";
    EXPECT_EQ(layer.lines[1], "2451545.00000 (Julian)");

    // The second argument asks for the Julian day line and the third for the date line; each can
    // be left out without affecting the other.
    FakeInfoLayer onlyDay;
    clock.WriteInfoLines(onlyDay, true, false);
    EXPECT_EQ(onlyDay.lines, std::vector<std::string>{"2451545.00000 (Julian)"});
    FakeInfoLayer none;
    clock.WriteInfoLines(none, false, false);
    EXPECT_TRUE(none.lines.empty());
}
