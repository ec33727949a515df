/*
 * Computes the positions of bodies from series of periodic terms, and the Earth's rotation.
 * UpdatePosition drives the work: it resets or continues the term rows, sets the precision, sums
 * into spherical_ and turns the result from the ecliptic to the equator. The running sum and the
 * row ranges persist between calls, so a finer request at the same time only adds terms. Ring
 * drawing is passed on to the solar-system display.
 */
#include "astro/series_bodies.h"

#include <cmath>
#include <cstdlib>

#include "astro/core/angle_utilities.h"
#include "astro/core/series_evaluation.h"
#include "astro/ports/solar_system_display.h"
#include "astro/sky_clock.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

// The table must not be empty and should fall from coarse to fine. With thresholds 60, 10 and 1, a
// request of 25 arcseconds fails 60 and takes level 1.
std::size_t PrecisionLevel(double precision, std::span<const std::int32_t> thresholds)
{
    const double arcseconds = std::trunc(precision * kArcsecondsPerRadian);
    for (std::size_t level = 0; level < thresholds.size(); ++level) {
        if (thresholds[level] <= arcseconds) {
            return level;
        }
    }
    return thresholds.size() - 1;
}

TSeriesBody::TSeriesBody(TSeriesBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
                         TSkyStateInterface* state)
    : TSolarBody(record, id, parentId, clock, state), series_(record)
{
}

void TSeriesBody::TakeRecord(TSolarBodyRecord& record)
{
    auto* series = dynamic_cast<TSeriesBodyRecord*>(&record);
    // Checked before the base class takes the record, so a refused one changes nothing, and both
    // record pointers stay on the same object.
    if (series == nullptr || series->IsPlanetKind() != series_->IsPlanetKind()) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    TSolarBody::TakeRecord(record);
    series_ = series;
}

void TSeriesBody::UpdatePosition(double precision, double T)
{
    if (T == positionTime_ && positionPrecision_ <= precision) {
        return;
    }
    if (T == positionTime_) {
        ContinueTerms();
    } else {
        positionTime_ = T;
        spherical_ = kZeroSphericalPosition;
        ResetTerms();
    }
    // Must follow the branch above: a planet picks its rows by positionTime_ and overwrites the
    // end rows that ContinueTerms has just saved as start rows.
    SetTermPrecision(precision);
    ComputeOrbitPosition(T);
    OrbitPlaneToReference();
}

void TSeriesBody::OrbitPlaneToReference()
{
    Matrix3 ecliptic;
    clock_->GetEclipticMatrix(ecliptic);
    relative_ = MatrixTimesVector(ecliptic, SphericalToCartesian(spherical_));
}

TPlanetSeriesBody::TPlanetSeriesBody(TSeriesBodyRecord* record, std::int32_t id, std::int32_t parentId,
                                     TSkyClock* clock, TSkyStateInterface* state)
    : TSeriesBody(record, id, parentId, clock, state)
{
    if (gBodyScaleThresholds[0] == 0) {
        InitBodyScaleTables();
    }
}

std::size_t TPlanetSeriesBody::TimeRange(double T)
{
    // Whole years on either side of J2000.0: T = -1.5 gives 150, past 148 but within 1185, so
    // range 1.
    const double years = std::fabs(std::trunc(100.0 * T));
    if (years <= gBodyTimeRanges[0]) {
        return 0;
    }
    return years <= gBodyTimeRanges[1] ? 1 : 2;
}

void TPlanetSeriesBody::ResetTerms()
{
    start_ = {};
}

void TPlanetSeriesBody::ContinueTerms()
{
    start_ = end_;
}

void TPlanetSeriesBody::SetTermPrecision(double precision)
{
    const std::size_t level = PrecisionLevel(precision, gBodyScaleThresholds);
    // Keeps the precision reached, not the one asked for, so a later request no finer than this
    // level needs no new sum.
    positionPrecision_ = gBodyScaleThresholds[level] * kRadiansPerArcsecond;
    const auto& counts = SeriesRecord().GetEndRows()[TimeRange(positionTime_)][level];
    for (std::size_t coordinate = 0; coordinate < kSeriesCoordinates; ++coordinate) {
        for (std::size_t power = 0; power < kSeriesPowers; ++power) {
            // The record stores power first, the rows coordinate first.
            end_[coordinate][power] = counts[power][coordinate];
        }
    }
}

void TPlanetSeriesBody::ComputeOrbitPosition(double T)
{
    AddPlanetSeries(SeriesRecord().GetCoefficients().planet, SeriesRecord().GetSeriesSpans(), start_, end_, T,
                    spherical_);
}

double TEarthBody::GetRotationAngle(double T, double extra)
{
    // Delta T in days becomes centuries, taking T back to universal time. At Tu = 0 the angle is
    // 280.46 degrees before extra, which is in radians.
    const double Tu = T - clock_->GetDeltaT() * kCenturiesPerDay;
    const double degrees =
        280.46061837 + Tu * (13185000.77005374 + Tu * (0.000387933 - Tu * 2.583311805734952e-08));
    return NormalizeAngle(degrees * kRadiansPerDegree + extra);
}

void TEarthBody::UpdatePoleMatrix(double T)
{
    if (T == orientationTime_) {
        return;
    }
    FixedMatrix3 rotation;
    FixedRotationMatrix(GetRotationAngle(T, 0.0), kAxisZ, rotation);
    orientation_ = FixedTransposeMatrix(rotation);
    orientationTime_ = T;
}

void TEarthBody::GetBodyFixedMatrix(double T, double longitude, double latitude, FixedMatrix3& out)
{
    FixedMatrix3 meridian;
    FixedRotationMatrix(GetRotationAngle(T, longitude), kAxisZ, meridian);
    out = FixedMultiplyMatrices(FixedMultiplyMatrices(kFixedRotate180Z, ZenithTilt(latitude)), meridian);
    // Removes the rounding that two fixed-point products leave in the axes.
    FixedOrthonormalize(out);
}

bool TRingedPlanetBody::DrawRingsBehind(TSkyViewInterface& /*view*/)
{
    return SolarSystemDisplay().DrawRingsBehind(*this);
}

void TRingedPlanetBody::DrawRingsInFront(TSkyViewInterface& /*view*/)
{
    SolarSystemDisplay().DrawRingsInFront(*this);
}
