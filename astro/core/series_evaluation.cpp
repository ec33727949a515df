/*
 * Sums trigonometric series for the planets, the Moon and Pluto into a spherical position that the
 * caller keeps between calls. A call covers the rows from start up to but not including end, so a
 * later call at the same T can continue at the previous end and refine the same position. For the
 * Moon and Pluto a very small distance marks a position not yet begun, and the constant part is
 * then put in; the planet sum has no separate constant part. Moon and Pluto terms build their
 * angles from tabulated multiples by angle addition, which avoids a fresh sine and cosine for each
 * term.
 */
#include "astro/core/series_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/core/angle_utilities.h"
#include "astro/core/constants.h"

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
        // One table serves both signs, because the cosine is even and the sine is odd. Add returns
        // before this lookup when k is 0, so the tables need to hold good values only from index
        // 1.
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
    // The members are filled by position in AddMoonSeries, and Argument pairs them with the
    // multipliers in the order D, M, M', F, so these orders must change together.
    Multiples<4> D;
    Multiples<2> M;
    Multiples<4> Mp;
    Multiples<3> F;
    double E;
    double E2;

    // For multipliers {2, -1, 0, 0} the result is E cos(2D - M) and E sin(2D - M).
    void Argument(const std::array<std::int16_t, 4>& k, double& c, double& s) const
    {
        c = 1.0;
        s = 0.0;
        Add(D, k[0], 1.0, c, s);
        const int m = std::abs(k[1]);
        // The factor depends on the size of the Sun's multiple and not on its sign. For m = 0 the
        // power is 1, and Add leaves the pair alone anyway.
        Add(M, k[1], m == 1 ? E : m == 2 ? E2 : std::pow(E, m), c, s);
        Add(Mp, k[2], 1.0, c, s);
        Add(F, k[3], 1.0, c, s);
    }

    // Multiplies the running pair by factor * (cos, sin) of k times the argument, as complex
    // numbers are multiplied, so the factor scales the whole term and not just one angle.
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
        // The new cosine waits in a temporary because the sine on the next line still needs the
        // old one.
        const double nc = c * kc - s * ks;
        s = s * kc + c * ks;
        c = nc;
    }
};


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
        // The table saves time and does not decide which terms count: a multiple above count_
        // still enters through the direct calls below.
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

void AddPlanetSeries(std::span<const PlanetTableRow> rows, const PlanetSeriesSpans& spans,
                     const PlanetSeriesRows& start, const PlanetSeriesRows& end, double T,
                     SphericalPosition& position)
{
    // The series run in millennia, so T = 0.5 centuries becomes tau = 0.05.
    const double tau = T * 0.1;
    double* coordinates[kSeriesCoordinates] = {&position.longitude, &position.latitude, &position.distance};
    for (std::size_t coordinate = 0; coordinate < kSeriesCoordinates; ++coordinate) {
        double total = 0.0;
        bool added = false;
        double tauPower = 1.0;
        for (std::size_t power = 0; power < kSeriesPowers; ++power) {
            // Row numbers in start and end count from the beginning of each series, and the span's
            // first row shifts them into the shared table. With first = 100, start = 5 and end = 8
            // the rows read are 105, 106 and 107. There is no clamp here, so end must stay within
            // the series' row count.
            const std::int32_t first = spans[coordinate][power][0];
            const std::int32_t last = end[coordinate][power];
            if (last > start[coordinate][power]) {
                double sum = 0.0;
                for (std::int32_t row = first + start[coordinate][power]; row < first + last; ++row) {
                    const PlanetTableRow& term = rows[static_cast<std::size_t>(row)];
                    sum += term.A * std::cos(term.B + term.C * tau);
                }
                total += tauPower * sum;
                added = true;
            }
            // The power advances even when this series added no rows, otherwise the next one would
            // be weighted with too low a power of tau.
            tauPower *= tau;
        }
        *coordinates[coordinate] += total;
        // Rows of the later powers count as well as those of the first. Latitude and distance are
        // not angles that wrap, so they stay as summed.
        if (coordinate == 0 && added) {
            position.longitude = NormalizeAngle(position.longitude);
        }
    }
}

// The coefficient tables start with the constant term, and the number passed with each is its
// highest power, one less than its length.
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

void AddMoonSeries(const SeriesCoefficients& table, std::int32_t start, std::int32_t end, double T,
                   SphericalPosition& position)
{
    const LunarArguments arguments = ComputeLunarArguments(T);
    // E weakens terms that contain the Sun's anomaly. At T = 1 it is 1 - 0.002516 - 0.0000074 =
    // 0.9974766.
    const double E = 1.0 - T * (0.002516 + 7.4e-6 * T);
    const double E2 = E * E;
    const double A1 = 2.09003177926321 + 2.301199165462 * T;
    const double A2 = 0.926595299883789 + 8364.73984773293 * T;
    const double A3 = 5.47073454037622 + 8399.6847252966 * T;
    const LunarTerms terms{Multiples<4>(arguments.D), Multiples<2>(arguments.M), Multiples<4>(arguments.Mp),
                           Multiples<3>(arguments.F), E, E2};

    double sumL = 0.0;
    double sumR = 0.0;
    double sumB = 0.0;
    // The two lunar tables are clamped separately, since their sizes may differ. If start is
    // already at or past the end, the loop is empty and the sums stay 0.
    const std::int32_t moonEnd = std::min<std::int32_t>(end, static_cast<std::int32_t>(table.moon.size()));
    for (std::int32_t row = start; row < moonEnd; ++row) {
        const MoonTableRow& term = table.moon[static_cast<std::size_t>(row)];
        double c = 0.0;
        double s = 0.0;
        terms.Argument(term.multipliers, c, s);
        sumL += term.longitude * s;
        sumR += term.distance * c;
    }
    const std::int32_t latitudeEnd =
        std::min<std::int32_t>(end, static_cast<std::int32_t>(table.moonLatitude.size()));
    for (std::int32_t row = start; row < latitudeEnd; ++row) {
        const MoonLatitudeRow& term = table.moonLatitude[static_cast<std::size_t>(row)];
        double c = 0.0;
        double s = 0.0;
        terms.Argument(term.multipliers, c, s);
        sumB += term.latitude * s;
    }

    const double Lp = arguments.Lp;
    // A begun position lies near 0.00257 au, far above this limit. A new one must be passed with
    // distance 0, as in kZeroSphericalPosition, because the default distance of 1.0 would take the
    // refining branch and miss the constant part.
    if (position.distance < 1e-7) {
        const double Mp = arguments.Mp;
        const double F = arguments.F;
        // These terms are not table rows, so they enter once, with the first call; adding them in
        // the other branch would count them again at each refinement.
        sumL += 34.2433599241287 * std::sin(Lp - F) + 69.0801317939355 * std::sin(A1) +
                5.55014702134196 * std::sin(A2);
        sumB += 6.10865238198015 * std::sin(A1) * std::cos(F) + 6.66715774261833 * std::sin(A3) -
                39.0081087820732 * std::sin(Lp) + 2.2165681500328 * std::sin(Lp - Mp) -
                2.00712863979348 * std::sin(Lp + Mp);
        position.longitude = NormalizeAngle(Lp + 1e-6 * sumL);
        position.latitude = 1e-6 * sumB;
        // The distance sum is in metres: 0.001 makes it kilometres before the mean distance joins
        // it. The angle sums are in millionths of a radian.
        position.distance = (0.001 * sumR + kMeanDistanceKm) * kAuPerKilometre;
    } else {
        position.longitude = NormalizeAngle(position.longitude + 1e-6 * sumL);
        position.latitude += 1e-6 * sumB;
        position.distance += 0.001 * sumR * kAuPerKilometre;
    }
}

void AddPlutoSeries(std::span<const PlutoTableRow> rows, std::int32_t start, std::int32_t end, double T,
                    SphericalPosition& position)
{
    // The last arguments are table sizes. Saturn's and Jupiter's tables are built only when end
    // reaches the row where they come in, which spares their trigonometry in short sums.
    const ArgumentMultiples P(238.96 + 144.96 * T, 6);
    const ArgumentMultiples S(50.08 + 1222.1138 * T, end >= kFirstSaturnRow ? 2 : 0);
    const ArgumentMultiples J(34.35 + 3034.9057 * T, end >= kFirstJupiterRow ? 3 : 0);
    double sumL = 0.0;
    double sumB = 0.0;
    double sumR = 0.0;
    const std::int32_t plutoEnd = std::min<std::int32_t>(end, static_cast<std::int32_t>(rows.size()));
    for (std::int32_t index = start; index < plutoEnd; ++index) {
        const PlutoTableRow& row = rows[static_cast<std::size_t>(index)];
        double c = 1.0;
        double s = 0.0;
        // The multipliers are stored in the order Jupiter, Saturn, Pluto. Multipliers {0, 1, -1}
        // turn (1, 0) into the cosine and sine of S - P.
        J.AddTo(row.multipliers[0], c, s);
        S.AddTo(row.multipliers[1], c, s);
        P.AddTo(row.multipliers[2], c, s);
        const auto& k = row.coefficients;
        sumL += k[0] * s + k[1] * c;
        sumB += k[2] * s + k[3] * c;
        sumR += k[4] * s + k[5] * c;
    }
    // Pluto's distance from the Sun is well above 5 au, so a smaller value means a position not
    // yet begun. With no rows summed at T = 0 this branch gives 238.956785 and -3.908202 degrees
    // and 40.7247248 au.
    if (position.distance < 5.0) {
        position.longitude = (238.956785 + 144.96 * T + 1e-6 * sumL) * kRadiansPerDegree;
        position.latitude = (1e-6 * sumB - 3.908202) * kRadiansPerDegree;
        position.distance = 1e-7 * sumR + 40.7247248;
    } else {
        // Refining adds just the new rows, scaled from millionths of a degree to radians; the
        // constants and the 144.96 * T drift are already in the position.
        position.longitude += 1e-6 * sumL * kRadiansPerDegree;
        position.latitude += 1e-6 * sumB * kRadiansPerDegree;
        position.distance += 1e-7 * sumR;
    }
    position.longitude = NormalizeAngle(position.longitude);
}
