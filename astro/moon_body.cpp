#include "astro/moon_body.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/angle_utilities.h"

namespace {

// Polynomial coefficients in radians per power of Julian centuries. The
// higher terms carry the signs of the published lunar polynomials.
constexpr double kElongation[5] = {5.19846674102744, 7771.37714681292, -2.84488668075075e-05,
                                   3.19734719654475e-08, -1.54365122008962e-10};
constexpr double kSunAnomaly[4] = {6.24006012726234, 628.301955167227, -2.68082573106329e-06,
                                   7.12670118933919e-10};
constexpr double kMoonAnomaly[5] = {2.35555589865365, 8328.69142695477, 0.00015702727280193,
                                    2.50409543633559e-07, -1.18632996317783e-09};
constexpr double kLatitudeArgument[5] = {1.6279052330321, 8433.46615813073, -5.9391809116115e-05,
                                         -4.94988465834981e-09, 2.02166723246259e-11};
constexpr double kMeanLongitude[5] = {3.81034102259053, 8399.70911352156, -2.31570285154607e-05,
                                      3.23904311237489e-08, -2.67712563304906e-10};
constexpr double kAuPerKilometre = 6.68458712405579e-09;
constexpr double kMeanDistanceKm = 385000.56;

// sin and cos of the multiples 1 .. N of one argument; a multiple beyond
// them is taken directly.
template <int N>
struct Multiples {
    double angle = 0.0;
    double sines[N + 1] = {};
    double cosines[N + 1] = {};

    explicit Multiples(double value) : angle(value) { SinCosMultiples(value, N, sines, cosines); }

    // (cos, sin) of k angle.
    void Of(int k, double& c, double& s) const
    {
        const int n = std::abs(k);
        if (n <= N) {
            c = cosines[n];
            s = k < 0 ? -sines[n] : sines[n];
        } else {
            c = std::cos(k * angle);
            s = std::sin(k * angle);
        }
    }
};

// (cos, sin) of the sum of the multiples, by angle addition from (1, 0); the
// Sun's anomaly scaled by E^|m|.
struct LunarTerms {
    Multiples<4> D;
    Multiples<2> M;
    Multiples<4> Mp;
    Multiples<3> F;
    double E;
    double E2;

    void Argument(const std::array<std::int16_t, 4>& k, double& c, double& s) const
    {
        c = 1.0;
        s = 0.0;
        Add(D, k[0], 1.0, c, s);
        const int m = std::abs(k[1]);
        Add(M, k[1], m == 1 ? E : m == 2 ? E2 : std::pow(E, m), c, s);
        Add(Mp, k[2], 1.0, c, s);
        Add(F, k[3], 1.0, c, s);
    }

    template <typename Arg>
    static void Add(const Arg& argument, int k, double factor, double& c, double& s)
    {
        if (k == 0) {
            return;
        }
        double kc = 0.0;
        double ks = 0.0;
        argument.Of(k, kc, ks);
        kc *= factor;
        ks *= factor;
        const double nc = c * kc - s * ks;
        s = s * kc + c * ks;
        c = nc;
    }
};

} // namespace

LunarArguments ComputeLunarArguments(double T)
{
    LunarArguments a;
    a.D = NormalizeAngle(EvaluatePolynomial(kElongation, 4, T));
    a.M = NormalizeAngle(EvaluatePolynomial(kSunAnomaly, 3, T));
    a.Mp = NormalizeAngle(EvaluatePolynomial(kMoonAnomaly, 4, T));
    a.F = NormalizeAngle(EvaluatePolynomial(kLatitudeArgument, 4, T));
    a.Lp = NormalizeAngle(EvaluatePolynomial(kMeanLongitude, 4, T));
    return a;
}

TMoonBody::TMoonBody(TSeriesBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
                     TSkyState* state)
    : TPeriodicTableBody(record, id, parentId, clock, state)
{
}

void TMoonBody::ComputeOrbitPosition(double T)
{
    const SeriesCoefficients& table = SeriesRecord().GetCoefficients();
    arguments_ = ComputeLunarArguments(T);
    E_ = 1.0 - T * (0.002516 + 7.4e-6 * T);
    E2_ = E_ * E_;
    const double A1 = 2.09003177926321 + 2.301199165462 * T;
    const double A2 = 0.926595299883789 + 8364.73984773293 * T;
    const double A3 = 5.47073454037622 + 8399.6847252966 * T;
    const LunarTerms terms{Multiples<4>(arguments_.D), Multiples<2>(arguments_.M), Multiples<4>(arguments_.Mp),
                           Multiples<3>(arguments_.F), E_, E2_};

    double sumL = 0.0;
    double sumR = 0.0;
    double sumB = 0.0;
    const std::int32_t end = std::min<std::int32_t>(end_, static_cast<std::int32_t>(table.moon.size()));
    for (std::int32_t row = start_; row < end; ++row) {
        const MoonTableRow& term = table.moon[static_cast<std::size_t>(row)];
        double c = 0.0;
        double s = 0.0;
        terms.Argument(term.multipliers, c, s);
        sumL += term.longitude * s;
        sumR += term.distance * c;
    }
    const std::int32_t latitudeEnd =
        std::min<std::int32_t>(end_, static_cast<std::int32_t>(table.moonLatitude.size()));
    for (std::int32_t row = start_; row < latitudeEnd; ++row) {
        const MoonLatitudeRow& term = table.moonLatitude[static_cast<std::size_t>(row)];
        double c = 0.0;
        double s = 0.0;
        terms.Argument(term.multipliers, c, s);
        sumB += term.latitude * s;
    }

    const double Lp = arguments_.Lp;
    if (spherical_.distance < 1e-7) {
        const double Mp = arguments_.Mp;
        const double F = arguments_.F;
        sumL += 34.2433599241287 * std::sin(Lp - F) + 69.0801317939355 * std::sin(A1) +
                5.55014702134196 * std::sin(A2);
        sumB += 6.10865238198015 * std::sin(A1) * std::cos(F) + 6.66715774261833 * std::sin(A3) -
                39.0081087820732 * std::sin(Lp) + 2.2165681500328 * std::sin(Lp - Mp) -
                2.00712863979348 * std::sin(Lp + Mp);
        spherical_.longitude = NormalizeAngle(Lp + 1e-6 * sumL);
        spherical_.latitude = 1e-6 * sumB;
        spherical_.distance = (0.001 * sumR + kMeanDistanceKm) * kAuPerKilometre;
    } else {
        spherical_.longitude = NormalizeAngle(spherical_.longitude + 1e-6 * sumL);
        spherical_.latitude += 1e-6 * sumB;
        spherical_.distance += 0.001 * sumR * kAuPerKilometre;
    }
}
