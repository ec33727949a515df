/*
 * Places the body from its series where that covers T and from TSolarBody's orbital elements
 * elsewhere; UpdatePosition makes the choice and records it in usedElements_, which
 * OrbitPlaneToReference reads to pick the matching rotation.
 */
#include "astro/pluto_body.h"

#include "astro/core/angle_utilities.h"
#include "astro/core/series_evaluation.h"
#include "astro/sky_clock.h"

namespace {

// The ecliptic of J2000.0 into its equator.
const Matrix3& EclipticJ2000ToEquator()
{
    static const Matrix3 matrix = [] {
        Matrix3 m;
        RotationMatrix(-0.4090926292045318, kAxisX, m);
        return m;
    }();
    return matrix;
}

} // namespace

TPlutoBody::TPlutoBody(TSeriesBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
                       TSkyStateInterface* state)
    : TPeriodicTableBody(record, id, parentId, clock, state)
{
}

void TPlutoBody::UpdatePosition(double precision, double T)
{
    if (SeriesCovers(T)) {
        usedElements_ = false;
        TSeriesBody::UpdatePosition(precision, T);
        return;
    }
    // A smaller precision value is finer, so a position stored at 1e-6 serves a request for 1e-5
    // at the same T, but not one for 1e-7.
    if (T == positionTime_ && positionPrecision_ <= precision) {
        return;
    }
    usedElements_ = true;
    positionTime_ = T;
    spherical_ = kZeroSphericalPosition;
    positionPrecision_ = precision;
    // The qualified call bypasses this class's override, which would evaluate the series outside
    // its range.
    TSolarBody::ComputeOrbitPosition(T);
    OrbitPlaneToReference();
}

void TPlutoBody::ComputeOrbitPosition(double T)
{
    AddPlutoSeries(SeriesRecord().GetCoefficients().pluto, start_, end_, T, spherical_);
}

void TPlutoBody::OrbitPlaneToReference()
{
    if (usedElements_) {
        TSolarBody::OrbitPlaneToReference();
        return;
    }
    Matrix3 precession;
    clock_->GetPrecessionMatrix(precession, false);
    // Applied right to left: the ecliptic vector must be on the J2000.0 equator before precession
    // turns it.
    relative_ =
        MatrixTimesVector(precession, MatrixTimesVector(EclipticJ2000ToEquator(), SphericalToCartesian(spherical_)));
}
