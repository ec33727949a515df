/*
 * Stores an epoch and a frame code and derives the common orbit quantities from them. Most getters
 * go through ValuesAt, which joins the results of Evaluate and GetMeanLongitude. ConvertToFrame
 * makes the orbit's rotation matrix and carries it from the elements' frame to the equator of
 * date. In this class itself the orbit is a degenerate one, with zero angles and rates and with
 * setters that do nothing.
 */
#include "astro/orbit_elements.h"

#include <cmath>

#include "astro/core/angle_utilities.h"
#include "astro/planet_file_note.h"
#include "astro/sky_clock.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// In Julian centuries, so half a year to each side of the time asked for.
constexpr double kPeriodStep = 0.005;
constexpr double kNoPeriodYears = 50000.0;
constexpr double kTwoPiCenturiesInYears = 628.3185307179587;  // 2 pi x 100

// The factor is one less than 2 to the power 31, so that 1.0 still fits a signed 32-bit value.
constexpr Fract31 ToFract31(double value)
{
    return static_cast<Fract31>(value * 2147483647.0);
}

constexpr FixedMatrix3 MakeFixedMatrix(double m00, double m01, double m02, double m10, double m11, double m12,
                                       double m20, double m21, double m22)
{
    return FixedMatrix3{{{ToFract31(m00), ToFract31(m01), ToFract31(m02)},
                         {ToFract31(m10), ToFract31(m11), ToFract31(m12)},
                         {ToFract31(m20), ToFract31(m21), ToFract31(m22)}}};
}

// A rotation about the x axis by the obliquity at J2000, about 23.44 degrees; the B1950 matrix
// below has the same form with a slightly larger angle.
constexpr FixedMatrix3 kEclipticJ2000ToEquator = MakeFixedMatrix(
    1.0, 0.0, 0.0, 0.0, 0.917481984904726, -0.397777334040858, 0.0, 0.397777334040858, 0.917481984904726);
constexpr FixedMatrix3 kEclipticB1950ToEquator = MakeFixedMatrix(
    1.0, 0.0, 0.0, 0.0, 0.917436952198593, -0.397881186286863, 0.0, 0.397881186286863, 0.917436952198593);
constexpr FixedMatrix3 kEquatorB1950ToJ2000 =
    MakeFixedMatrix(0.999925678130205, -0.011182060936085, -0.004857947586504, 0.011182060936085,
                    0.999937478452892, -2.7176458401e-05, 0.004857947586504, -2.7176458401e-05, 0.999988199677313);

} // namespace

void ClampDouble(double& value, double minimum, double maximum)
{
    // Not-a-number would pass both comparisons below. The 0 put in its place is limited as well,
    // so for a range of 1 to 5 the result is 1.
    if (std::isnan(value)) {
        value = 0.0;
    }
    if (value < minimum) {
        value = minimum;
    } else if (value > maximum) {
        value = maximum;
    }
}

std::int32_t ClampInt(std::int32_t value, std::int32_t low, std::int32_t high)
{
    if (value < low) {
        return low;
    }
    if (value > high) {
        return high;
    }
    return value;
}

const FixedMatrix3& EclipticJ2000ToEquatorMatrix()
{
    return kEclipticJ2000ToEquator;
}

const FixedMatrix3& EclipticB1950ToEquatorMatrix()
{
    return kEclipticB1950ToEquator;
}

const FixedMatrix3& EquatorB1950ToJ2000Matrix()
{
    return kEquatorB1950ToJ2000;
}

// Refuses infinities as well as not-a-number, so that neither can spread from a damaged record
// into the orbit computations.
double ReadFiniteDouble(LStream& stream)
{
    const double value = stream.ReadDouble();
    if (!std::isfinite(value)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return value;
}

// The epoch is limited here, but the frame code is taken as given and is checked only when
// ConvertToFrame runs.
TOrbitElements::TOrbitElements(double epoch, std::uint8_t frameCode) : epoch_(epoch), frameCode_(frameCode)
{
    ClampDouble(epoch_, kEarliestEpoch, kLatestEpoch);
}

TOrbitElements::TOrbitElements(LStream& stream) : TOrbitElements(stream, 0) {}

// The 9 bytes are the epoch's 8 and the frame code's 1, and fieldBytes is what a larger record
// needs beyond them. Five further doubles make 9 + 40 = 49. Checking the sum first means a short
// record is refused before any field is read.
TOrbitElements::TOrbitElements(LStream& stream, std::uint64_t fieldBytes)
{
    stream.CheckBytesLeft(9 + fieldBytes);
    epoch_ = ReadFiniteDouble(stream);
    frameCode_ = stream.ReadUInt8();
    CorrectFrameCode();
}

// The LRegistrable part starts afresh; only the class id, the epoch and the frame code are copied.
TOrbitElements::TOrbitElements(const TOrbitElements& source)
    : LRegistrable(), classId_(source.classId_), epoch_(source.epoch_), frameCode_(source.frameCode_)
{
}

// The code is unsigned, so one comparison finds a value out of range. It is replaced by the
// ecliptic of date and a note is posted, whereas SetFrameCode falls back to the ecliptic of J2000
// without a note.
void TOrbitElements::CorrectFrameCode()
{
    if (frameCode_ > kElementsEquatorOfDate) {
        frameCode_ = kElementsEclipticOfDate;
        PostPlanetFileNote();
    }
}

void TOrbitElements::SetFrameCode(std::uint8_t frameCode)
{
    frameCode_ = frameCode <= kElementsEquatorOfDate ? frameCode : std::uint8_t{kElementsEclipticJ2000};
}

void TOrbitElements::WriteTo(LStream& stream) const
{
    stream.WriteDouble(epoch_);
    // The cast keeps the byte's bits, so the unsigned read in the constructor gets the same code
    // back.
    stream.WriteInt8(static_cast<std::int8_t>(frameCode_));
}

std::unique_ptr<TOrbitElements> TOrbitElements::Clone() const
{
    return std::unique_ptr<TOrbitElements>(new TOrbitElements(*this));
}

// None of these setters changes the object, not even SetEpochJulianDay, although the epoch is
// stored here.
void TOrbitElements::SetInclination(double) {}
void TOrbitElements::SetMeanAnomalyAtEpoch(double) {}
void TOrbitElements::SetEpochJulianDay(double) {}
void TOrbitElements::SetEccentricityLimited(double, double) {}
void TOrbitElements::SetNode(double) {}
void TOrbitElements::SetArgumentOfPerihelion(double) {}
void TOrbitElements::SetMeanMotion(double, double, double, double) {}
void TOrbitElements::SetSemiMajorAxisKeepingPosition(double, double, double, double, double) {}
void TOrbitElements::SetSemiMajorAxis(double, double, double, double) {}
void TOrbitElements::SetArgumentOfPerihelionKeepingAnomaly(double) {}
void TOrbitElements::SetNodeKeepingArgument(double) {}
void TOrbitElements::SetPerihelionDistance(double, double, double) {}
void TOrbitElements::SetEccentricityKeepingPerihelion(double, double, double) {}
void TOrbitElements::SetMeanLongitudeAt(double, double) {}
void TOrbitElements::SetPerihelionTime(double) {}
void TOrbitElements::SetMeanMotionRate(double) {}
void TOrbitElements::SetCatalogueNumber(std::int32_t) {}
void TOrbitElements::SetRevolutionNumber(std::int32_t) {}
void TOrbitElements::SetElementSetNumber(std::int32_t) {}

// The epoch counts Julian centuries from J2000: 0 gives day 2451545.0, and 0.5 adds 18262.5 days.
double TOrbitElements::GetEpochJulianDay() const
{
    return epoch_ * kDaysPerJulianCentury + kJulianDayJ2000;
}

OrbitValues TOrbitElements::ValuesAt(double T) const
{
    OrbitValues values;
    Evaluate(values, T);
    // This must follow Evaluate, which may overwrite the whole structure, as the one in this class
    // does.
    values.L = GetMeanLongitude(T);
    return values;
}

// The anomaly is that of the time passed in, not of the stored epoch.
double TOrbitElements::GetMeanAnomalyAtEpoch(double T) const
{
    const OrbitValues values = ValuesAt(T);
    return NormalizeAngle(values.L - values.varpi);
}

// Solves for the time when the mean longitude, moving at rate n from its value at the epoch,
// reaches the longitude of perihelion. With n = 2 per century, epoch 0, perihelion at 1 and L =
// 0.5 it is 0.25 century, or 9131.25 days after J2000. T only selects the values of n and varpi;
// the passage found is not necessarily the one nearest to T.
double TOrbitElements::GetPerihelionTime(double T) const
{
    const double n = GetMeanMotion(T);
    const OrbitValues values = ValuesAt(T);
    const double L = GetMeanLongitude(epoch_);
    const double perihelion = (n * epoch_ + values.varpi - L) / n;
    return perihelion * kDaysPerJulianCentury + kJulianDayJ2000;
}

double TOrbitElements::GetInclination(double T) const
{
    return NormalizeAngle(ValuesAt(T).i);
}

double TOrbitElements::GetNode(double T) const
{
    return NormalizeAngle(ValuesAt(T).node);
}

double TOrbitElements::GetArgumentOfPerihelion(double T) const
{
    const OrbitValues values = ValuesAt(T);
    // varpi is the sum of the node and the argument, so taking the node away leaves the argument.
    return NormalizeAngle(values.varpi - values.node);
}

double TOrbitElements::GetPerihelionDistance(double T) const
{
    const OrbitValues values = ValuesAt(T);
    // An axis of 5 with eccentricity 0.2 gives a distance of 4.
    return (1.0 - values.e) * values.a;
}

double TOrbitElements::GetEccentricity(double T) const
{
    return ValuesAt(T).e;
}

double TOrbitElements::GetMeanMotion(double) const
{
    return 0.0;
}

double TOrbitElements::GetMeanMotionRate() const
{
    return 0.0;
}

std::int32_t TOrbitElements::GetElementSetNumber() const
{
    return 0;
}

std::int32_t TOrbitElements::GetRevolutionNumber() const
{
    return 0;
}

std::int32_t TOrbitElements::GetCatalogueNumber() const
{
    return 0;
}

double TOrbitElements::GetMeanAnomaly(const OrbitValues& values, double) const
{
    return NormalizeAngle(values.L - values.varpi);
}

void TOrbitElements::Evaluate(OrbitValues& values, double) const
{
    values = OrbitValues{kDegenerateSemiMajorAxis, 0.0, 0.0, 0.0, 0.0, 0.0};
}

double TOrbitElements::GetMeanLongitude(double) const
{
    return 0.0;
}

double TOrbitElements::GetPerihelionAngularRate() const
{
    return 0.0;
}

double TOrbitElements::GetAphelionDistance() const
{
    return kDegenerateSemiMajorAxis;
}

double TOrbitElements::GetSemiMajorAxis() const
{
    return 0.0;
}

// The rightmost factor acts first: the turn within the orbit plane, then the tilt about x, then
// the turn to the node. Rotations do not commute, so the order of the products must stay.
void TOrbitElements::ComputeOrbitMatrix(FixedMatrix3& matrix, const OrbitValues& values, double) const
{
    FixedMatrix3 node;
    FixedMatrix3 inclination;
    FixedMatrix3 argument;
    FixedRotationMatrix(-values.node, kAxisZ, node);
    FixedRotationMatrix(-values.i, kAxisX, inclination);
    FixedRotationMatrix(-(values.varpi - values.node), kAxisZ, argument);
    matrix = FixedMultiplyMatrices(FixedMultiplyMatrices(node, inclination), argument);
}

void TOrbitElements::ConvertToFrame(FixedMatrix3& matrix, const TSkyClock& clock, const OrbitValues& values,
                                    double T)
{
    // A code that came in through the plain constructor may still be out of range. It is corrected
    // in the object itself, which is why this method is not const.
    CorrectFrameCode();
    FixedMatrix3 orbit;
    ComputeOrbitMatrix(orbit, values, T);
    FixedMatrix3 precession;
    switch (frameCode_) {
    case kElementsEclipticJ2000:
        clock.GetPrecessionFixed(precession, false);
        // Read from the right: orbit to ecliptic, ecliptic to equator of J2000, then precession to
        // the equator of date.
        matrix = FixedMultiplyMatrices(precession, FixedMultiplyMatrices(kEclipticJ2000ToEquator, orbit));
        break;
    case kElementsEclipticB1950:
        clock.GetPrecessionFixed(precession, false);
        // The B1950 equator has to be brought to J2000 before the precession matrix, which starts
        // from J2000, can be applied.
        matrix = FixedMultiplyMatrices(
            precession,
            FixedMultiplyMatrices(kEquatorB1950ToJ2000, FixedMultiplyMatrices(kEclipticB1950ToEquator, orbit)));
        break;
    case kElementsEquatorJ2000:
        clock.GetPrecessionFixed(precession, false);
        matrix = FixedMultiplyMatrices(precession, orbit);
        break;
    case kElementsEquatorB1950:
        clock.GetPrecessionFixed(precession, false);
        matrix = FixedMultiplyMatrices(precession, FixedMultiplyMatrices(kEquatorB1950ToJ2000, orbit));
        break;
    case kElementsEclipticOfDate: {
        FixedMatrix3 ecliptic;
        // This matrix is already one of date, so no precession is applied.
        clock.GetEclipticFixed(ecliptic);
        matrix = FixedMultiplyMatrices(ecliptic, orbit);
        break;
    }
    default:
        // Elements given on the equator of date are in the target frame already.
        matrix = orbit;
        break;
    }
}

double TOrbitElements::GetPeriodYears(double T) const
{
    ClampDouble(T, kEarliestEpoch, kLatestEpoch);
    // The mean longitude's change over one year, expressed per century. It must not be wrapped at
    // a full turn, or a wrap inside that year would give a false rate. A rate of 62.83 gives a
    // period of 10 years.
    const double rate = (GetMeanLongitude(T + kPeriodStep) - GetMeanLongitude(T - kPeriodStep)) / (2.0 * kPeriodStep);
    if (rate > 0.0) {
        return kTwoPiCenturiesInYears / rate;
    }
    // A rate of zero or below has no period to give. This class's own constant mean longitude ends
    // here.
    return kNoPeriodYears;
}
