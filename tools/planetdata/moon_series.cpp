/*
 * Turns two published tables of lunar terms into positions and into the bytes stored for them.
 * Reading converts the units and sorting puts the largest terms first, after which one row count
 * selects the leading rows of both tables. The truncation measure compares positions from such
 * leading rows with those from all rows, so sorting has to come before measuring. The encoder
 * keeps the order it is given, so it must receive the same sorted tables for the counts to apply.
 */
#include "tools/planetdata/moon_series.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "astro/core/constants.h"
#include "platform/big_endian_writer.h"

namespace {

// Must agree with the 385000.56 km that EvaluateMoon adds to its distance sum.
constexpr double kMeanDistanceMetres = 385000560.0;
constexpr double kMeasuredCenturies = 30.0;

// Mean arguments in radians, T in centuries: c0 + c1 T + c2 T^2 + ...
// The higher-order terms carry the signs of the published polynomials.
constexpr std::array<double, 5> kElongation = {5.19846674102744, 7771.37714681292, -2.84488668075075e-05,
                                               3.19734719654475e-08, -1.54365122008962e-10};
constexpr std::array<double, 5> kSunAnomaly = {6.24006012726234, 628.301955167227, -2.68082573106329e-06,
                                               7.12670118933919e-10, 0.0};
constexpr std::array<double, 5> kMoonAnomaly = {2.35555589865365, 8328.69142695477, 0.00015702727280193,
                                                2.50409543633559e-07, -1.18632996317783e-09};
constexpr std::array<double, 5> kLatitudeArgument = {1.6279052330321, 8433.46615813073, -5.9391809116115e-05,
                                                     -4.94988465834981e-09, 2.02166723246259e-11};
constexpr std::array<double, 5> kMeanLongitude = {3.81034102259053, 8399.70911352156, -2.31570285154607e-05,
                                                  3.23904311237489e-08, -2.67712563304906e-10};

// Horner's scheme: nesting the powers of T takes four multiplications and no separate powers.
double Polynomial(const std::array<double, 5>& c, double T)
{
    return c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4])));
}

std::int16_t Multiplier(long value, const std::string& where)
{
    // The range check also makes the narrowing to 16 bits lossless.
    if (value < -99 || value > 99) {
        throw std::runtime_error(where + ": multiplier out of range");
    }
    return static_cast<std::int16_t>(value);
}

std::vector<MoonTerm> ReadTable(const std::filesystem::path& path, bool withDistance)
{
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error(path.string() + ": cannot open");
    }
    std::vector<MoonTerm> terms;
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        // Blank lines are skipped but already counted, so reported line numbers match the file. A
        // lone carriage return counts as blank too.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const std::string where = path.string() + ":" + std::to_string(lineNumber);
        std::istringstream fields(line);
        long values[6] = {};
        const int count = withDistance ? 6 : 5;
        for (int i = 0; i < count; ++i) {
            if (!(fields >> values[i])) {
                throw std::runtime_error(where + ": expected " + std::to_string(count) + " integers");
            }
        }
        std::string rest;
        // Also catches a last field such as 12.5: the integer read stops at the point and leaves
        // .5 behind.
        if (fields >> rest) {
            throw std::runtime_error(where + ": unexpected text after the fields");
        }
        MoonTerm term;
        for (int i = 0; i < 4; ++i) {
            term.multipliers[static_cast<std::size_t>(i)] = Multiplier(values[i], where);
        }
        // Millionths of a degree become millionths of a radian here; EvaluateMoon applies the
        // factor 1e-6 after summing.
        term.sine = static_cast<double>(values[4]) * kRadiansPerDegree;
        term.cosine = withDistance ? static_cast<double>(values[5]) : 0.0;
        terms.push_back(term);
    }
    if (terms.size() != kMoonRows) {
        throw std::runtime_error(path.string() + ": " + std::to_string(terms.size()) + " rows, expected 60");
    }
    return terms;
}

// The sum of a table's first rows: coefficient x sin (or cos) of the
// argument, with the eccentricity factor E^|m| for a multiplier m of M.
double SumRows(const std::vector<MoonTerm>& terms, int rows, const std::array<double, 4>& arguments, double E,
               bool cosine)
{
    double sum = 0.0;
    // The count must not exceed the table's size. Zero rows give a sum of 0.
    for (int row = 0; row < rows; ++row) {
        const MoonTerm& term = terms[static_cast<std::size_t>(row)];
        double argument = 0.0;
        for (std::size_t k = 0; k < 4; ++k) {
            argument += term.multipliers[k] * arguments[k];
        }
        // Index 1 is the multiplier of M. Its sign is dropped, so 2 and -2 both scale the term by
        // E squared, and 0 leaves it unchanged.
        const double factor = std::pow(E, std::abs(term.multipliers[1]));
        sum += cosine ? factor * term.cosine * std::cos(argument) : factor * term.sine * std::sin(argument);
    }
    return sum;
}

} // namespace

MoonTables ReadMoonTables(const std::filesystem::path& longitudeDistance, const std::filesystem::path& latitude)
{
    return {ReadTable(longitudeDistance, true), ReadTable(latitude, false)};
}

void SortMoonTables(MoonTables& tables)
{
    // Makes the two coefficients comparable: a sine coefficient of 1000 and a cosine coefficient
    // of 385000.56 metres both weigh 0.001.
    const auto longitudeWeight = [](const MoonTerm& term) {
        return std::max(std::abs(term.sine) * 1e-6, std::abs(term.cosine) / kMeanDistanceMetres);
    };
    // Terms of equal weight keep their file order, so the stored order and the counts are
    // repeatable.
    std::stable_sort(tables.longitudeDistance.begin(), tables.longitudeDistance.end(),
                     [&](const MoonTerm& a, const MoonTerm& b) { return longitudeWeight(a) > longitudeWeight(b); });
    std::stable_sort(tables.latitude.begin(), tables.latitude.end(),
                     [](const MoonTerm& a, const MoonTerm& b) { return std::abs(a.sine) > std::abs(b.sine); });
}

std::array<double, 3> EvaluateMoon(const MoonTables& tables, int rows, double T)
{
    const double meanLongitude = Polynomial(kMeanLongitude, T);
    const std::array<double, 4> arguments = {Polynomial(kElongation, T), Polynomial(kSunAnomaly, T),
                                             Polynomial(kMoonAnomaly, T), Polynomial(kLatitudeArgument, T)};
    const double F = arguments[3];
    const double E = 1.0 - T * (0.002516 + 7.4e-6 * T);
    const double A1 = 2.09003177926321 + 2.301199165462 * T;
    const double A2 = 0.926595299883789 + 8364.73984773293 * T;
    const double A3 = 5.47073454037622 + 8399.6847252966 * T;

    double sumL = SumRows(tables.longitudeDistance, rows, arguments, E, false);
    double sumR = SumRows(tables.longitudeDistance, rows, arguments, E, true);
    double sumB = SumRows(tables.latitude, rows, arguments, E, false);
    // These additions do not depend on the row count, so even zero rows include them. They are in
    // 1e-6 radian, like the sums they join.
    sumL += 34.2433599241287 * std::sin(meanLongitude - F) + 69.0801317939355 * std::sin(A1) +
            5.55014702134196 * std::sin(A2);
    sumB += 6.10865238198015 * std::sin(A1) * std::cos(F) + 6.66715774261833 * std::sin(A3) -
            39.0081087820732 * std::sin(meanLongitude) + 2.2165681500328 * std::sin(meanLongitude - arguments[2]) -
            2.00712863979348 * std::sin(meanLongitude + arguments[2]);
    // The longitude is not reduced to one turn and can reach thousands of radians. The distance
    // sum goes from metres to kilometres before the mean distance is added, and the total then
    // becomes au.
    return {meanLongitude + 1e-6 * sumL, 1e-6 * sumB, (0.001 * sumR + 385000.56) * kAuPerKilometre};
}

PeriodicCounts MeasureMoonCounts(const MoonTables& tables)
{
    std::array<std::array<double, 3>, kPeriodicMeasuredDates> full{};
    // The 200 dates include both ends: n = 0 gives -30 and n = 199 gives 30, in steps of 60/199,
    // about 0.30 century.
    const auto date = [](int n) {
        return -kMeasuredCenturies + 2.0 * kMeasuredCenturies * n / (kPeriodicMeasuredDates - 1);
    };
    // The full positions are computed once and kept, since the callback below runs for many row
    // counts.
    for (int n = 0; n < kPeriodicMeasuredDates; ++n) {
        full[static_cast<std::size_t>(n)] = EvaluateMoon(tables, kMoonRows, date(n));
    }
    return SmallestCounts(kMoonRows, [&](int rows) {
        // The worst date decides the error of a row count, not an average over the dates.
        double largest = 0.0;
        for (int n = 0; n < kPeriodicMeasuredDates; ++n) {
            largest = std::max(largest, SphericalErrorArcseconds(full[static_cast<std::size_t>(n)],
                                                                 EvaluateMoon(tables, rows, date(n))));
        }
        return largest;
    });
}

std::vector<unsigned char> EncodeMoonTable(const MoonTables& tables)
{
    // With 60 rows in each part the result is 60 x (8 + 16) + 60 x (8 + 8) = 2400 bytes, the value
    // of kMoonTableBytes.
    if (tables.longitudeDistance.size() != kMoonRows || tables.latitude.size() != kMoonRows) {
        throw std::invalid_argument("a Moon table needs 60 rows in each part");
    }
    platform::BigEndianWriter writer;
    for (const MoonTerm& term : tables.longitudeDistance) {
        for (std::int16_t m : term.multipliers) {
            writer.Put16(m);
        }
        writer.PutDouble(term.sine);
        writer.PutDouble(term.cosine);
    }
    for (const MoonTerm& term : tables.latitude) {
        for (std::int16_t m : term.multipliers) {
            writer.Put16(m);
        }
        // Latitude rows have no distance coefficient, so the cosine is not stored.
        writer.PutDouble(term.sine);
    }
    return writer.Bytes();
}
