/*
 * Checks the orbit element kinds and their stream format. Small builders supply fixed coefficients
 * and one object of each kind; the value tests evaluate such objects directly, while the stream
 * tests write them to bytes, read the bytes back and compare the orbits exactly. Further stream
 * tests damage the same bytes and expect a stream data error. The evaluation tests rebuild the
 * expected values from the coefficients, with elapsed times such as 1 or 2 centuries that keep the
 * powers easy to follow. Corrections of the frame code are observed through a counter installed as
 * the note poster.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "astro/core/angle_utilities.h"
#include "astro/elements_kedl.h"
#include "astro/elements_kemp.h"
#include "astro/elements_kess.h"
#include "astro/elements_ksss.h"
#include "astro/orbit_element_classes.h"
#include "astro/ports/note_poster.h"
#include "astro/sky_clock.h"
#include "tests/support/code_of.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "platform/error_codes.h"
#include "tests/astro/astro_test_values.h"

namespace {

// Both acceleration terms are nonzero, so a kind that dropped its quadratic term would fail the
// comparisons. Angles are converted from degrees; the two accelerations are given in radians
// directly.
KessCoefficients MarsLikeCoefficients()
{
    KessCoefficients c;
    c.a0 = 1.52371034;
    c.aRate = 0.00001847;
    c.e0 = 0.09339410;
    c.eRate = 0.00007882;
    c.L0 = -4.55343205 * kRadiansPerDegree;
    c.LRate = 19140.30268499 * kRadiansPerDegree;
    c.LAcceleration = 0.01;
    c.i0 = 1.84969142 * kRadiansPerDegree;
    c.iRate = -0.00813131 * kRadiansPerDegree;
    c.node0 = 49.55953891 * kRadiansPerDegree;
    c.nodeRate = -0.29257343 * kRadiansPerDegree;
    c.nodeAcceleration = 0.002;
    c.varpi0 = -23.94362959 * kRadiansPerDegree;
    c.varpiRate = 0.44441088 * kRadiansPerDegree;
    return c;
}

// Each group gets its own pattern of values, so swapping two groups or two powers changes the
// result. The a group has three terms and e four, while the other groups have eight.
KempCoefficients SampleKempCoefficients()
{
    KempCoefficients c;
    c.a[0] = 5.2;
    c.a[1] = 0.01;
    c.a[2] = -0.002;
    for (int index = 0; index < 8; ++index) {
        if (index < 4) {
            c.e[index] = 0.048 / (index + 1);
        }
        c.L[index] = 0.6 + index;
        c.i[index] = 0.02 / (index + 1);
        c.node[index] = 1.75 - 0.1 * index;
        c.varpi[index] = 0.25 + 0.01 * index;
    }
    return c;
}

// The order matters to callers: FieldCountsOfTheKinds pairs sizes with these positions, and
// DamagedRecordsAreRefused takes the object at index 1 as the one whose class id it overwrites. A
// new kind belongs at the end, with its size added there too.
std::vector<std::unique_ptr<TOrbitElements>> OneOfEachKind()
{
    std::vector<std::unique_ptr<TOrbitElements>> kinds;
    kinds.push_back(std::make_unique<TOrbitElements>(0.25, kElementsEquatorJ2000));
    kinds.push_back(std::make_unique<TElementsKESS>(0.5, kElementsEclipticJ2000, MarsLikeCoefficients()));
    kinds.push_back(std::make_unique<TElementsKEGM>(-0.5, kElementsEclipticB1950, MarsLikeCoefficients()));
    kinds.push_back(std::make_unique<TElementsKEDS>(0.1, kElementsEquatorB1950, MarsLikeCoefficients(),
                                                    KedsPlane{0.1, 0.01, 0.001, 2.0, 0.02, 0.002}));
    kinds.push_back(std::make_unique<TElementsKEMP>(0.0, kElementsEclipticOfDate, SampleKempCoefficients()));
    auto ksss = std::make_unique<TElementsKSSS>(0.2, 0.9, 30.0, 60.0, 10.0, 2451600.0, 1.0);
    ksss->SetMeanMotionRate(1000.0);
    ksss->SetCatalogueNumber(25544);
    ksss->SetRevolutionNumber(1234);
    ksss->SetElementSetNumber(999);
    kinds.push_back(std::move(ksss));
    kinds.push_back(std::make_unique<TElementsKEDL>(0.1, kElementsEquatorB1950, MarsLikeCoefficients(),
                                                    KedsPlane{0.1, 0.01, 0.001, 2.0, 0.02, 0.002},
                                                    MeanLongitudeLibration{0.5, 0.25, 0.3},
                                                    ForcedEccentricity{0.02, 3.7}));
    return kinds;
}

// Returns the whole record, class id first. Writing leaves the marker at the end, so it goes back
// to the start before the block is read.
std::vector<unsigned char> Written(const TOrbitElements& elements)
{
    LHandleStream stream;
    WriteOrbitElements(stream, elements);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// Takes the bytes by value because the memory stream is given a writable buffer. After a good read
// the marker must stand at the end, which shows that the reader consumed the whole record. Damaged
// input throws before that check is reached.
std::unique_ptr<TOrbitElements> ReadBack(std::vector<unsigned char> bytes)
{
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    auto elements = ReadOrbitElements(stream);
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    return elements;
}

// Compares with exact equality, since the stream holds whole doubles and no rounding is allowed.
// Evaluating at three times makes differing constant, linear and quadratic terms visible, and the
// matrices cover the plane angles that Evaluate does not return.
void ExpectSameOrbit(const TOrbitElements& expected, const TOrbitElements& actual)
{
    EXPECT_EQ(actual.GetClassId(), expected.GetClassId());
    EXPECT_EQ(actual.GetEpoch(), expected.GetEpoch());
    EXPECT_EQ(actual.GetFrameCode(), expected.GetFrameCode());
    for (double T : {-0.3, 0.0, 0.7}) {
        OrbitValues a;
        OrbitValues b;
        expected.Evaluate(a, T);
        actual.Evaluate(b, T);
        EXPECT_EQ(a.a, b.a);
        EXPECT_EQ(a.e, b.e);
        EXPECT_EQ(a.i, b.i);
        EXPECT_EQ(a.varpi, b.varpi);
        EXPECT_EQ(a.node, b.node);
        EXPECT_EQ(expected.GetMeanLongitude(T), actual.GetMeanLongitude(T));
        FixedMatrix3 ma;
        FixedMatrix3 mb;
        expected.ComputeOrbitMatrix(ma, a, T);
        actual.ComputeOrbitMatrix(mb, b, T);
        EXPECT_EQ(ma, mb);
    }
    EXPECT_EQ(actual.GetCatalogueNumber(), expected.GetCatalogueNumber());
    EXPECT_EQ(actual.GetRevolutionNumber(), expected.GetRevolutionNumber());
    EXPECT_EQ(actual.GetElementSetNumber(), expected.GetElementSetNumber());
    EXPECT_EQ(actual.GetMeanMotionRate(), expected.GetMeanMotionRate());
}

Matrix3 Product(const FixedMatrix3& a, const FixedMatrix3& b)
{
    return FixedToMatrix(FixedMultiplyMatrices(a, b));
}

void ExpectMatricesNear(const Matrix3& expected, const Matrix3& actual, double tolerance)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_NEAR(actual.m[row][column], expected.m[row][column], tolerance) << row << "," << column;
        }
    }
}

int gNotesPosted = 0;

// Counts the notes posted, installed as the note poster for the life of the
// object.
class NoteCounter : public TNotePoster {
public:
    NoteCounter() : installed_(this) { gNotesPosted = 0; }

    void PostNote(std::int16_t listId, std::int16_t index) override
    {
        EXPECT_EQ(listId, 10030);
        EXPECT_EQ(index, 14);
        ++gNotesPosted;
    }

private:
    platform::ScopedInstall<TNotePoster> installed_;
};

} // namespace

// The limits are applied after a NaN has become zero: in 2 to 5 zero rises to 2, in -1 to 1 it
// stays, and in -5 to -2 it falls to -2. ClampDouble changes its argument in place; ClampInt
// returns the result.
TEST(OrbitElementsClamps, NotANumberBecomesZeroThenTheRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        double minimum;
        double maximum;
        double expected;
    };
    for (const Case& c : {Case{nan, 2.0, 5.0, 2.0}, Case{nan, -1.0, 1.0, 0.0}, Case{nan, -5.0, -2.0, -2.0},
                          Case{7.0, 2.0, 5.0, 5.0}, Case{-7.0, 2.0, 5.0, 2.0}, Case{3.0, 2.0, 5.0, 3.0}}) {
        double value = c.value;
        ClampDouble(value, c.minimum, c.maximum);
        EXPECT_EQ(value, c.expected);
    }
    EXPECT_EQ(ClampInt(-4, 0, 9999), 0);
    EXPECT_EQ(ClampInt(12000, 0, 9999), 9999);
    EXPECT_EQ(ClampInt(42, 0, 9999), 42);
}

TEST(OrbitElements, BaseKindIsADegenerateOrbitWithItsEpochClamped)
{
    TOrbitElements elements(500.0, kElementsEquatorOfDate);
    // The epoch counts centuries from J2000 and is limited at construction to -47.16 through 100,
    // so 500 becomes 100. As a Julian day that is 100 * 36525 + 2451545 = 6104045.
    EXPECT_EQ(elements.GetEpoch(), 100.0);
    EXPECT_EQ(TOrbitElements(-60.0, 0).GetEpoch(), -47.16);
    EXPECT_EQ(elements.GetEpochJulianDay(), 100.0 * 36525.0 + 2451545.0);
    OrbitValues values;
    elements.Evaluate(values, 3.0);
    EXPECT_EQ(values.a, 0.001);
    EXPECT_EQ(values.e, 0.0);
    EXPECT_EQ(values.node, 0.0);
    EXPECT_EQ(elements.GetAphelionDistance(), 0.001);
    EXPECT_EQ(elements.GetSemiMajorAxis(), 0.0);
    // Setters of the editable kind change nothing here.
    elements.SetInclination(1.0);
    elements.SetCatalogueNumber(5);
    EXPECT_EQ(elements.GetInclination(0.0), 0.0);
    EXPECT_EQ(elements.GetCatalogueNumber(), 0);
    // A mean longitude that does not grow has no period.
    EXPECT_EQ(elements.GetPeriodYears(0.0), 50000.0);
}

TEST(OrbitElements, KessEvaluationAndDerivedValues)
{
    const KessCoefficients c = MarsLikeCoefficients();
    const TElementsKESS elements(0.5, kElementsEclipticJ2000, c);
    // One century after the epoch of 0.5, so a rate and a quadratic coefficient both enter with
    // factor 1 and the expected sums stay simple.
    const double T = 1.5;
    OrbitValues values;
    elements.Evaluate(values, T);
    EXPECT_DOUBLE_EQ(values.a, c.a0 + c.aRate);
    EXPECT_DOUBLE_EQ(values.e, c.e0 + c.eRate);
    EXPECT_DOUBLE_EQ(values.i, c.i0 + c.iRate);
    EXPECT_DOUBLE_EQ(values.varpi, c.varpi0 + c.varpiRate);
    EXPECT_DOUBLE_EQ(values.node, c.node0 + c.nodeRate + c.nodeAcceleration);
    EXPECT_DOUBLE_EQ(elements.GetMeanLongitude(T), c.L0 + c.LRate + c.LAcceleration);
    // The mean motion is the average rate since the epoch, (L(T) - L0) / elapsed, so the
    // acceleration counts once here and not twice as in an instantaneous derivative.
    EXPECT_DOUBLE_EQ(elements.GetMeanMotion(T), c.LRate + c.LAcceleration);
    EXPECT_DOUBLE_EQ(elements.GetSemiMajorAxis(), c.a0);
    EXPECT_DOUBLE_EQ(elements.GetAphelionDistance(), (1.0 + c.e0) * c.a0);
    // The angular speed at perihelion is n * sqrt(1 - e*e) / (1 - e)^2, rearranged. It uses the
    // epoch values e0 and LRate, without the later rates.
    EXPECT_DOUBLE_EQ(elements.GetPerihelionAngularRate(),
                     std::sqrt((1.0 + c.e0) / (1.0 - c.e0)) * c.LRate / (1.0 - c.e0));
    EXPECT_DOUBLE_EQ(elements.GetPerihelionDistance(T), (1.0 - values.e) * values.a);
    EXPECT_NEAR(elements.GetArgumentOfPerihelion(T), NormalizeAngle(values.varpi - values.node), 1e-15);
    // Mars's period: 686.98 days.
    EXPECT_NEAR(elements.GetPeriodYears(0.0) * 365.25, 686.98, 0.05);
    // The perihelion time: where the linear mean anomaly from the epoch is 0.
    const double perihelion = (elements.GetPerihelionTime(0.5) - 2451545.0) / 36525.0;
    // The time returned may belong to any revolution, so the anomaly is compared modulo a full
    // turn.
    EXPECT_NEAR(std::remainder(c.L0 + c.LRate * (perihelion - 0.5) - c.varpi0, kTwoPi), 0.0, 1e-9);
}

// 'KEDL' is 'KEDS' with a sine added to the mean longitude and its
// derivative to the mean motion; the ellipse and its plane are the same.
TEST(OrbitElements, KedlSwingsTheMeanLongitudeByItsLibration)
{
    const KedsPlane plane{0.1, 0.01, 0.001, 2.0, 0.02, 0.002};
    const TElementsKEDS still(0.1, 0, MarsLikeCoefficients(), plane);
    const TElementsKEDL swinging(0.1, 0, MarsLikeCoefficients(), plane, MeanLongitudeLibration{0.5, 0.25, 0.3});
    // At the epoch the swing is at its phase; a quarter period later a
    // quarter turn on.
    EXPECT_NEAR(swinging.GetMeanLongitude(0.1) - still.GetMeanLongitude(0.1), 0.5 * std::sin(0.3), 1e-12);
    // 0.1625 is 0.0625 after the epoch, a quarter of the 0.25 period, so the sine of 0.3 plus a
    // quarter turn becomes its cosine.
    EXPECT_NEAR(swinging.GetMeanLongitude(0.1625) - still.GetMeanLongitude(0.1625), 0.5 * std::cos(0.3), 1e-12);
    EXPECT_NEAR(swinging.GetMeanMotion(0.1) - still.GetMeanMotion(0.1), 0.5 * kTwoPi / 0.25 * std::cos(0.3), 1e-9);
    FixedMatrix3 swingingMatrix;
    FixedMatrix3 stillMatrix;
    OrbitValues values;
    still.Evaluate(values, 0.5);
    swinging.ComputeOrbitMatrix(swingingMatrix, values, 0.5);
    still.ComputeOrbitMatrix(stillMatrix, values, 0.5);
    EXPECT_EQ(std::memcmp(&swingingMatrix, &stillMatrix, sizeof stillMatrix), 0);
}

// A forced eccentricity vector is added to the turning one: along it, the
// lengths add; across it, e and varpi are those of the sum; the mean
// longitude stays, so the mean anomaly takes up the turn of the pericentre.
TEST(OrbitElements, KedlAddsItsForcedEccentricityVector)
{
    const KedsPlane plane{0.1, 0.01, 0.001, 2.0, 0.02, 0.002};
    const MeanLongitudeLibration libration{0.5, 0.25, 0.3};
    const TElementsKEDL free(0.1, 0, MarsLikeCoefficients(), plane, libration);
    OrbitValues turning;
    free.Evaluate(turning, 0.4);
    struct Case {
        double forcedE;
        double angleFromPericentre;
        double e;
        double varpiShift;
    };
    // For a forced vector at right angles the sum leans by atan(0.03 / e): with e near 0.0934 that
    // is about 0.311 radians, and its length is about 0.0981.
    const double across = std::atan2(0.03, turning.e);
    for (const Case& c : {Case{0.0, 0.0, turning.e, 0.0}, Case{0.03, 0.0, turning.e + 0.03, 0.0},
                          Case{0.03, kPi, turning.e - 0.03, 0.0},
                          Case{0.03, 0.5 * kPi, std::hypot(turning.e, 0.03), across}}) {
        SCOPED_TRACE(c.angleFromPericentre);
        // The forced direction is given relative to the turning pericentre, so angles 0, kPi and
        // half of kPi mean along, against and across it.
        const TElementsKEDL forced(0.1, 0, MarsLikeCoefficients(), plane, libration,
                                   ForcedEccentricity{c.forcedE, turning.varpi + c.angleFromPericentre});
        OrbitValues values;
        forced.Evaluate(values, 0.4);
        EXPECT_NEAR(values.e, c.e, 1e-14);
        EXPECT_NEAR(std::remainder(values.varpi - turning.varpi - c.varpiShift, kTwoPi), 0.0, 1e-12);
        EXPECT_EQ(values.a, turning.a);
        EXPECT_EQ(values.node, turning.node);
        EXPECT_EQ(forced.GetMeanLongitude(0.4), free.GetMeanLongitude(0.4));
        // With the mean longitude unchanged, M = L - varpi falls by what varpi gains, hence the
        // plus sign; the remainder removes whole turns.
        EXPECT_NEAR(std::remainder(forced.GetMeanAnomalyAtEpoch(0.4) - free.GetMeanAnomalyAtEpoch(0.4) + c.varpiShift, kTwoPi),
                    0.0, 1e-12);
    }
}

TEST(OrbitElements, KempEvaluatesTheFirstFourCoefficientsOfEachGroup)
{
    const KempCoefficients c = SampleKempCoefficients();
    const TElementsKEMP elements(0.0, kElementsEclipticJ2000, c);
    const double T = 2.0;
    OrbitValues values;
    elements.Evaluate(values, T);
    EXPECT_DOUBLE_EQ(values.a, c.a[0] + 2.0 * c.a[1] + 4.0 * c.a[2]);
    EXPECT_DOUBLE_EQ(values.e, c.e[0] + 2.0 * c.e[1] + 4.0 * c.e[2] + 8.0 * c.e[3]);
    EXPECT_DOUBLE_EQ(values.node, c.node[0] + 2.0 * c.node[1] + 4.0 * c.node[2] + 8.0 * c.node[3]);
    EXPECT_DOUBLE_EQ(elements.GetMeanLongitude(T), c.L[0] + 2.0 * c.L[1] + 4.0 * c.L[2] + 8.0 * c.L[3]);
    EXPECT_DOUBLE_EQ(elements.GetMeanMotion(T), c.L[1] + 2.0 * c.L[2] + 4.0 * c.L[3]);
    EXPECT_DOUBLE_EQ(elements.GetSemiMajorAxis(), c.a[0]);
}

TEST(OrbitElements, OrbitMatricesOfTheKinds)
{
    const OrbitValues values{1.0, 0.1, 0.3, 0.0, 1.2, 0.5};
    const TElementsKESS kess(0.0, 0, MarsLikeCoefficients());
    FixedMatrix3 base;
    kess.ComputeOrbitMatrix(base, values, 0.0);
    // The perihelion direction: argument w from the node, in a plane tilted
    // by i about the node line.
    const double w = values.varpi - values.node;
    const Vector3 perihelion = MatrixTimesVector(FixedToMatrix(base), Vector3(1.0, 0.0, 0.0));
    EXPECT_NEAR(perihelion.x, std::cos(values.node) * std::cos(w) - std::sin(values.node) * std::sin(w) * std::cos(values.i), 1e-8);
    EXPECT_NEAR(perihelion.z, std::sin(w) * std::sin(values.i), 1e-8);

    const TElementsKEGM kegm(0.0, 0, MarsLikeCoefficients());
    FixedMatrix3 tilted;
    kegm.ComputeOrbitMatrix(tilted, values, 0.0);
    FixedMatrix3 tilt;
    FixedRotationMatrix(-TElementsKEGM::kTilt, kAxisX, tilt);
    // The tilt stands on the right, so it acts in the orbit's own axes before the base rotation
    // places the orbit.
    EXPECT_EQ(tilted, FixedMultiplyMatrices(base, tilt));

    // A 'KEDS' plane with no inclination and no node leaves the base matrix.
    const TElementsKEDS flat(0.0, 0, MarsLikeCoefficients(), KedsPlane{});
    FixedMatrix3 same;
    flat.ComputeOrbitMatrix(same, values, 0.0);
    ExpectMatricesNear(FixedToMatrix(base), FixedToMatrix(same), 1e-8);
    // Its plane tilted by J about the line of node N: Rz(-N) Rx(-J) Rz(N).
    const double dt = 2.0;
    const KedsPlane plane{0.1, 0.01, 0.001, 2.0, 0.02, 0.002};
    const TElementsKEDS moving(0.0, 0, MarsLikeCoefficients(), plane);
    FixedMatrix3 referred;
    moving.ComputeOrbitMatrix(referred, values, dt);
    // The plane moves quadratically with the time since the epoch: at 2 centuries J is 0.1 + 0.02
    // + 0.004 = 0.124 and N is 2.0 + 0.04 + 0.008 = 2.048.
    const double J = 0.1 + 0.01 * dt + 0.001 * dt * dt;
    const double N = 2.0 + 0.02 * dt + 0.002 * dt * dt;
    FixedMatrix3 toLine;
    FixedMatrix3 inclination;
    FixedMatrix3 fromLine;
    FixedRotationMatrix(-N, kAxisZ, toLine);
    FixedRotationMatrix(-J, kAxisX, inclination);
    FixedRotationMatrix(N, kAxisZ, fromLine);
    const FixedMatrix3 planeTilt = FixedMultiplyMatrices(FixedMultiplyMatrices(toLine, inclination), fromLine);
    // Here the tilt stands on the left: the orbit is placed first and then turned with its
    // reference plane.
    ExpectMatricesNear(Product(planeTilt, base), FixedToMatrix(referred), 1e-8);
}

TEST(OrbitElements, FrameMatricesAreRotationsAndFrameThreeAppliesCBeforePrecession)
{
    const FixedMatrix3* constants[] = {&EclipticJ2000ToEquatorMatrix(), &EclipticB1950ToEquatorMatrix(),
                                       &EquatorB1950ToJ2000Matrix()};
    for (const FixedMatrix3* constant : constants) {
        ExpectMatricesNear(Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1),
                           Product(*constant, FixedTransposeMatrix(*constant)), 1e-7);
    }
    // In this format 2147483647 stands for 1.0 and the cast drops the fraction, so the entries are
    // pinned to the last unit.
    EXPECT_EQ(EclipticJ2000ToEquatorMatrix().m[1][1], static_cast<Fract31>(0.917481984904726 * 2147483647.0));
    EXPECT_EQ(EquatorB1950ToJ2000Matrix().m[1][2], static_cast<Fract31>(-2.7176458401e-05 * 2147483647.0));

    TSkyClock clock;
    // The clock is set to the same 1.3 centuries after J2000 that is passed as T below; a
    // different date would give a different precession.
    clock.SetJulianDay(2451545.0 + 36525.0 * 1.3, false);
    FixedMatrix3 precession;
    clock.GetPrecessionFixed(precession, false);
    FixedMatrix3 ecliptic;
    clock.GetEclipticFixed(ecliptic);

    const OrbitValues values{1.0, 0.1, 0.3, 0.0, 1.2, 0.5};
    for (std::uint8_t frame = 0; frame <= 5; ++frame) {
        TOrbitElements elements(0.0, frame);
        FixedMatrix3 converted;
        elements.ConvertToFrame(converted, clock, values, 1.3);
        ExpectMatricesNear(Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1),
                           FixedToMatrix(FixedMultiplyMatrices(converted, FixedTransposeMatrix(converted))), 1e-7);
        FixedMatrix3 orbit;
        elements.ComputeOrbitMatrix(orbit, values, 1.3);
        FixedMatrix3 expected;
        // The expected products are read from right to left: orbit plane to the element frame,
        // then to the J2000 equator, and last by precession to the equator of date. Code 1 needs
        // the extra step from ecliptic to equator of B1950, code 4 goes straight from the ecliptic
        // of date, and code 5 is already in the final frame.
        switch (frame) {
        case 0:
            expected = FixedMultiplyMatrices(precession, FixedMultiplyMatrices(EclipticJ2000ToEquatorMatrix(), orbit));
            break;
        case 1:
            expected = FixedMultiplyMatrices(
                precession, FixedMultiplyMatrices(EquatorB1950ToJ2000Matrix(),
                                                  FixedMultiplyMatrices(EclipticB1950ToEquatorMatrix(), orbit)));
            break;
        case 2:
            expected = FixedMultiplyMatrices(precession, orbit);
            break;
        case 3:
            expected = FixedMultiplyMatrices(precession, FixedMultiplyMatrices(EquatorB1950ToJ2000Matrix(), orbit));
            break;
        case 4:
            expected = FixedMultiplyMatrices(ecliptic, orbit);
            break;
        default:
            expected = orbit;
            break;
        }
        // One unit of the fixed format is about 4.7e-10, so this allows about four units for
        // products grouped in another order.
        ExpectMatricesNear(FixedToMatrix(expected), FixedToMatrix(converted), 2e-9);
    }
    // C and P nearly commute (both are precessions), but the orders still
    // differ by far more than the rounding allowed above.
    TOrbitElements b1950(0.0, kElementsEquatorB1950);
    FixedMatrix3 converted;
    b1950.ConvertToFrame(converted, clock, values, 1.3);
    FixedMatrix3 orbit;
    b1950.ComputeOrbitMatrix(orbit, values, 1.3);
    const Matrix3 wrongOrder = FixedToMatrix(
        FixedMultiplyMatrices(EquatorB1950ToJ2000Matrix(), FixedMultiplyMatrices(precession, orbit)));
    double largest = 0.0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            largest = std::max(largest, std::fabs(wrongOrder.m[row][column] - FixedToMatrix(converted).m[row][column]));
        }
    }
    EXPECT_GT(largest, 2e-8);
}

TEST(OrbitElements, FrameCodeAboveFiveIsReadAsFourWithOneNote)
{
    NoteCounter notes;
    TElementsKESS source(0.0, 7, MarsLikeCoefficients());
    std::vector<unsigned char> bytes = Written(source);
    // Byte 12 follows the 4-byte class id and the 8-byte epoch: the writer stores the frame code
    // as it is, and the correction happens on reading.
    EXPECT_EQ(bytes[12], 7);
    auto read = ReadBack(bytes);
    EXPECT_EQ(read->GetFrameCode(), kElementsEclipticOfDate);
    EXPECT_EQ(gNotesPosted, 1);

    // An object made with a bad code is corrected when it is first used.
    TSkyClock clock;
    FixedMatrix3 matrix;
    // The first conversion stores the corrected code in the object, so the second call finds a
    // valid one and posts nothing more.
    source.ConvertToFrame(matrix, clock, OrbitValues{}, 0.0);
    EXPECT_EQ(source.GetFrameCode(), kElementsEclipticOfDate);
    EXPECT_EQ(gNotesPosted, 2);
    source.ConvertToFrame(matrix, clock, OrbitValues{}, 0.0);
    EXPECT_EQ(gNotesPosted, 2);
}

TEST(OrbitElementStreams, EveryKindRoundTripsAndClones)
{
    for (const auto& elements : OneOfEachKind()) {
        auto read = ReadBack(Written(*elements));
        ExpectSameOrbit(*elements, *read);
        EXPECT_EQ(Written(*read), Written(*elements));
        ExpectSameOrbit(*elements, *elements->Clone());
    }
}

TEST(OrbitElementStreams, FieldCountsOfTheKinds)
{
    // Class id, epoch and frame code come to 13 bytes. The rest follows the coefficient
    // structures: 14 doubles for 'KESS', 6 more for the plane of 'KEDS', 3 + 4 + 4 * 8 = 39 for
    // 'KEMP', and 20 + 3 + 2 = 25 for 'KEDL'. 'KSSS' ends with 4 + 4 + 2 bytes that are not
    // doubles.
    const std::size_t base = 4 + 8 + 1;
    const std::size_t expected[] = {base, base + 14 * 8, base + 14 * 8, base + 20 * 8, base + 39 * 8,
                                    base + 9 * 8 + 4 + 4 + 2, base + 25 * 8};
    const auto kinds = OneOfEachKind();
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        EXPECT_EQ(Written(*kinds[index]).size(), expected[index]) << index;
    }
}

TEST(OrbitElementStreams, DamagedRecordsAreRefused)
{
    const auto kinds = OneOfEachKind();
    for (const auto& elements : kinds) {
        const std::vector<unsigned char> bytes = Written(*elements);
        // Every truncation, down to a lone class id.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            std::vector<unsigned char> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_EQ(CodeOf([&] { ReadBack(shorter); }), kStreamDataError) << length;
        }
    }
    // An unknown class id, and one registered for something else.
    for (const char* id : {"KEXX", "StLo"}) {
        std::vector<unsigned char> bytes = Written(*kinds[1]);
        // The id is replaced and the body left as it was, so the refusal has to come from the id
        // check.
        std::copy(id, id + 4, bytes.begin());
        EXPECT_EQ(CodeOf([&] { ReadBack(bytes); }), kStreamDataError) << id;
    }
    // A double that is not finite, in the epoch and in each kind's fields.
    const double notFinite[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
    for (const auto& elements : kinds) {
        const std::vector<unsigned char> bytes = Written(*elements);
        // The last 10 bytes of a 'KSSS' record are integers, which have no non-finite values, so
        // the damage stops before them.
        const std::size_t doubleEnd = elements->GetClassId() == TElementsKSSS::kClassId ? bytes.size() - 10 : bytes.size();
        // The epoch stands at offset 4, the frame code at 12, and the doubles follow from 13 in
        // steps of 8.
        std::vector<std::size_t> offsets = {4};
        for (std::size_t offset = 13; offset + 8 <= doubleEnd; offset += 8) {
            offsets.push_back(offset);
        }
        for (std::size_t offset : offsets) {
            for (double value : notFinite) {
                std::vector<unsigned char> damaged = bytes;
                const auto big = SwapDoubleToBig(value);
                std::copy(big.begin(), big.end(), damaged.begin() + static_cast<std::ptrdiff_t>(offset));
                EXPECT_EQ(CodeOf([&] { ReadBack(damaged); }), kStreamDataError) << offset;
            }
        }
    }
}

TEST(OrbitElementStreams, RegisteredCreatorsMakeEachKind)
{
    // Lookup by class id works through the registry, so the kinds have to be registered before the
    // first object is created.
    RegisterOrbitElementClasses();
    for (const auto& elements : OneOfEachKind()) {
        std::vector<unsigned char> bytes = Written(*elements);
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // The class id is passed separately, so the stream must already stand behind those 4
        // bytes.
        stream.SetMarker(4, platform::PositionMode::FromStart);
        std::unique_ptr<LRegistrable> made(CreatePersistentObjectByClassID(elements->GetClassId(), stream));
        auto* read = dynamic_cast<TOrbitElements*>(made.get());
        ASSERT_NE(read, nullptr);
        ExpectSameOrbit(*elements, *read);
    }
}
