#include "astro/pluto_body.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/angle_utilities.h"
#include "astro/moon_body.h"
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

// sin and cos of the multiples 1 .. count of an argument in degrees, with
// any other multiple taken directly.
class ArgumentMultiples {
public:
    ArgumentMultiples(double degrees, std::int16_t count) : angle_(degrees * kRadiansPerDegree), count_(count)
    {
        if (count_ > 0) {
            SinCosMultiples(angle_, count_, sines_, cosines_);
        }
    }

    void AddTo(int k, double& c, double& s) const
    {
        if (k == 0) {
            return;
        }
        const int n = std::abs(k);
        double kc = 0.0;
        double ks = 0.0;
        if (n <= count_) {
            kc = cosines_[n];
            ks = k < 0 ? -sines_[n] : sines_[n];
        } else {
            kc = std::cos(k * angle_);
            ks = std::sin(k * angle_);
        }
        const double nc = c * kc - s * ks;
        s = s * kc + c * ks;
        c = nc;
    }

private:
    double angle_;
    std::int16_t count_;
    double sines_[7] = {};
    double cosines_[7] = {};
};

// Rows 0 to 5 of the published table use Pluto's longitude alone, Saturn's
// enters at row 6 and Jupiter's at row 14.
constexpr std::int32_t kFirstSaturnRow = 6;
constexpr std::int32_t kFirstJupiterRow = 14;

} // namespace

TPlutoBody::TPlutoBody(TSeriesBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
                       TSkyState* state)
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
    if (T == positionTime_ && positionPrecision_ <= precision) {
        return;
    }
    usedElements_ = true;
    positionTime_ = T;
    spherical_ = kZeroSphericalPosition;
    positionPrecision_ = precision;
    TSolarBody::ComputeOrbitPosition(T);
    OrbitPlaneToReference();
}

void TPlutoBody::ComputeOrbitPosition(double T)
{
    const std::vector<PlutoTableRow>& rows = SeriesRecord().GetCoefficients().pluto;
    const ArgumentMultiples P(238.96 + 144.96 * T, 6);
    const ArgumentMultiples S(50.08 + 1222.1138 * T, end_ >= kFirstSaturnRow ? 2 : 0);
    const ArgumentMultiples J(34.35 + 3034.9057 * T, end_ >= kFirstJupiterRow ? 3 : 0);
    double sumL = 0.0;
    double sumB = 0.0;
    double sumR = 0.0;
    const std::int32_t end = std::min<std::int32_t>(end_, static_cast<std::int32_t>(rows.size()));
    for (std::int32_t index = start_; index < end; ++index) {
        const PlutoTableRow& row = rows[static_cast<std::size_t>(index)];
        double c = 1.0;
        double s = 0.0;
        J.AddTo(row.multipliers[0], c, s);
        S.AddTo(row.multipliers[1], c, s);
        P.AddTo(row.multipliers[2], c, s);
        const auto& k = row.coefficients;
        sumL += k[0] * s + k[1] * c;
        sumB += k[2] * s + k[3] * c;
        sumR += k[4] * s + k[5] * c;
    }
    if (spherical_.distance < 5.0) {
        spherical_.longitude = (238.956785 + 144.96 * T + 1e-6 * sumL) * kRadiansPerDegree;
        spherical_.latitude = (1e-6 * sumB - 3.908202) * kRadiansPerDegree;
        spherical_.distance = 1e-7 * sumR + 40.7247248;
    } else {
        spherical_.longitude += 1e-6 * sumL * kRadiansPerDegree;
        spherical_.latitude += 1e-6 * sumB * kRadiansPerDegree;
        spherical_.distance += 1e-7 * sumR;
    }
    spherical_.longitude = NormalizeAngle(spherical_.longitude);
}

void TPlutoBody::OrbitPlaneToReference()
{
    if (usedElements_) {
        TSolarBody::OrbitPlaneToReference();
        return;
    }
    Matrix3 precession;
    clock_->GetPrecessionMatrix(precession, false);
    relative_ =
        MatrixTimesVector(precession, MatrixTimesVector(EclipticJ2000ToEquator(), SphericalToCartesian(spherical_)));
}
