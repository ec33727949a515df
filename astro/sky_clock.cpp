/*
 * Keeps a Julian day and derives Delta T, obliquity and rotation matrices from it. A request is
 * clamped, then either applied at once or parked as a target that Idle applies later; applying
 * updates the ticks, the day and Delta T before listeners hear of it. The matrices are not touched
 * then: each getter first refreshes its cache, which recomputes only when the day has moved far
 * enough from the one it was built for.
 */
#include "astro/sky_clock.h"

#include <cmath>

#include "astro/calendar.h"
#include "astro/core/delta_t.h"
#include "astro/core/precession.h"
#include "astro/sky_messages.h"
#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/ticks.h"
#include "astro/ports/onscreen_info_layer.h"

namespace {

constexpr double kObliquityCacheDays = 120.0;
constexpr double kPrecessionCacheDays = 80.0;

constexpr std::int16_t kInfoTexts = 10035;
constexpr std::int16_t kDateLineEndText = 3;
constexpr std::int16_t kJulianDaySuffixText = 5;

} // namespace

TSkyClock::TSkyClock()
{
    RecomputeDeltaT();
}

TSkyClock::TSkyClock(LStream& stream) : TSkyClock()
{
    TSkyClock::ReadFrom(stream);
}

TSkyClock::~TSkyClock() = default;

double TSkyClock::ReadJulianDayField(LStream& stream)
{
    stream.CheckBytesLeft(8);
    const double julianDay = stream.ReadDouble();
    // This test must come first: NaN fails both range comparisons below and would be returned as a
    // valid day.
    if (!std::isfinite(julianDay)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    if (julianDay < 0.0) {
        return 0.0;
    }
    if (julianDay > kLatestJulianDay) {
        return kLatestJulianDay;
    }
    return julianDay;
}

void TSkyClock::ReadFrom(LStream& stream)
{
    julianDay_ = ReadJulianDayField(stream);
    RecomputeDeltaT();
}

void TSkyClock::WriteTo(LStream& stream) const
{
    stream.WriteInt32(classId_);
    stream.WriteDouble(julianDay_);
}

void TSkyClock::Idle()
{
    if (deferred_ && TickReached(platform::Ticks(), deadline_)) {
        // Cleared before the call, because SetJulianDay defers again as long as deferred_ is set
        // and the change would never land.
        deferred_ = false;
        SetJulianDay(target_, false);
    }
}

void TSkyClock::WriteInfoLines(TOnscreenInfoLayerInterface& layer, bool withJulianDay, bool withDate) const
{
    const double julianDay = GetJulianDay();
    if (withDate) {
        CalendarDate date;
        DateFromJulianDay(julianDay, date);
        LPascalString255 dateText;
        LPascalString255 timeText;
        FormatDateTime(date, dateText, timeText, false, true);
        SpaceUniversalTimeMarker(timeText);
        LPascalString255 line(dateText);
        line.AppendChar(' ');
        line.Append(timeText);
        line.Append(LPascalString255(kInfoTexts, kDateLineEndText));
        layer.DrawLine(line);
    }
    if (withJulianDay) {
        LPascalString255 line;
        line.AssignReal(julianDay, 1, 5);
        line.Append(LPascalString255(kInfoTexts, kJulianDaySuffixText));
        layer.DrawLine(line);
    }
}

double TSkyClock::GetJulianDay() const
{
    return deferred_ ? target_ : julianDay_;
}

double TSkyClock::ClampJulianDay(double julianDay) const
{
    if (julianDay < 0.0) {
        // With a current day of 2451545.25, a request for -3.0 gives 0.25, so the time of day
        // survives.
        return julianDay_ - std::trunc(julianDay_);
    }
    if (julianDay > kLatestJulianDay) {
        return kLatestJulianDay;
    }
    return julianDay;
}

void TSkyClock::SetJulianDay(double julianDay, bool defer)
{
    julianDay = ClampJulianDay(julianDay);
    // A pending change also captures requests made without defer, and each one restarts the wait.
    // Requests at ticks 100 and 130 end in one change, to the second target, no earlier than tick
    // 170.
    if (deferred_ || defer) {
        deferred_ = true;
        deadline_ = platform::Ticks() + kDeferTicks;
        target_ = julianDay;
        return;
    }
    ApplyJulianDay(julianDay);
    deferred_ = false;
}

void TSkyClock::ApplyJulianDay(double julianDay)
{
    setTick_ = changeTick_ = platform::Ticks();
    julianDay_ = setJulianDay_ = julianDay;
    // Needs the new julianDay_, and must precede the broadcast so that listeners read a Delta T
    // that matches the day.
    RecomputeDeltaT();
    BroadcastMessage(kMsgTimeChanged, nullptr);
}

void TSkyClock::RecomputeDeltaT()
{
    deltaT_ = DeltaTSeconds(GetUniversalCenturies()) / kSecondsPerDay;
}

double TSkyClock::GetUniversalCenturies() const
{
    return (julianDay_ - kJulianDayJ2000) * kCenturiesPerDay;
}

double TSkyClock::GetDynamicalCenturies() const
{
    return (deltaT_ + julianDay_ - kJulianDayJ2000) / kDaysPerJulianCentury;
}

void TSkyClock::RefreshObliquity(bool always) const
{
    // The stamp starts at 1e12, far from every day in range, so the first call computes. After
    // that a move of up to 120 days either way reuses the old values.
    if (!always && std::fabs(obliquityJulianDay_ - julianDay_) <= kObliquityCacheDays) {
        return;
    }
    obliquity_ = MeanObliquity(GetUniversalCenturies());
    obliquityJulianDay_ = julianDay_;
    RotationMatrix(-obliquity_, kAxisX, eclipticMatrix_);
    eclipticFixed_ = MatrixToFixed(eclipticMatrix_);
}

void TSkyClock::RefreshPrecession() const
{
    if (std::fabs(precessionJulianDay_ - julianDay_) <= kPrecessionCacheDays) {
        return;
    }
    // Forced, so the precession matrix is built with the obliquity of this very day and not one up
    // to 120 days old.
    RefreshObliquity(true);
    // The transpose of a rotation is its inverse, so the backward matrix is stored and the forward
    // one comes from transposing it again.
    precessionMatrix_ = TransposeMatrix(PrecessionMatrix(GetUniversalCenturies(), obliquity_));
    precessionBackward_ = MatrixToFixed(precessionMatrix_);
    precessionForward_ = FixedTransposeMatrix(precessionBackward_);
    precessionJulianDay_ = julianDay_;
}

double TSkyClock::GetObliquity() const
{
    RefreshObliquity(false);
    return obliquity_;
}

void TSkyClock::GetEclipticMatrix(Matrix3& matrix) const
{
    RefreshObliquity(false);
    matrix = eclipticMatrix_;
}

void TSkyClock::GetEclipticFixed(FixedMatrix3& matrix) const
{
    RefreshObliquity(false);
    matrix = eclipticFixed_;
}

void TSkyClock::GetPrecessionMatrix(Matrix3& matrix, bool backward) const
{
    RefreshPrecession();
    matrix = backward ? precessionMatrix_ : TransposeMatrix(precessionMatrix_);
}

void TSkyClock::GetPrecessionFixed(FixedMatrix3& matrix, bool backward) const
{
    RefreshPrecession();
    matrix = backward ? precessionBackward_ : precessionForward_;
}
