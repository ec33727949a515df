/*
 * Reads Pluto's periodic terms from a CSV file, sums them into a position, and packs them as a
 * binary table. ReadPlutoTerms hands each data line to ParseRow, tests the row count and then lets
 * CheckOrder look at the whole list. MeasurePlutoCounts compares shortened sums with the full one
 * to find how many leading rows are enough. Row order matters throughout, because EvaluatePluto
 * shortens the series by leaving rows off the end.
 */
#include "tools/planetdata/pluto_series.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "astro/core/constants.h"
#include "platform/big_endian_writer.h"

namespace {

// 1885-01-01 and 2099-12-31, 0h TT.
constexpr double kFirstJulianDay = 2409542.5;
constexpr double kLastJulianDay = 2488068.5;

PlutoTerm ParseRow(const std::string& line, const std::string& where)
{
    std::istringstream fields(line);
    long values[9] = {};
    for (int i = 0; i < 9; ++i) {
        std::string field;
        if (!std::getline(fields, field, ',')) {
            throw std::runtime_error(where + ": expected nine fields");
        }
        // stol stops at the first character it cannot use, so "12.5" leaves used at 2 and the ".5"
        // is refused below. An empty or overflowing field throws and ends up with used at 0,
        // giving the same error.
        std::size_t used = 0;
        try {
            values[i] = std::stol(field, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || field.find_first_not_of(" \r", used) != std::string::npos) {
            throw std::runtime_error(where + ": field " + std::to_string(i + 1) + " is not an integer");
        }
    }
    // Blanks, a carriage return or a single trailing comma after the ninth field are accepted.
    std::string rest;
    if (std::getline(fields, rest) && rest.find_first_not_of(" \r") != std::string::npos) {
        throw std::runtime_error(where + ": more than nine fields");
    }
    PlutoTerm term;
    for (int i = 0; i < 3; ++i) {
        if (values[i] < -99 || values[i] > 99) {
            throw std::runtime_error(where + ": multiplier out of range");
        }
        term.multipliers[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(values[i]);
    }
    for (int i = 0; i < 6; ++i) {
        term.coefficients[static_cast<std::size_t>(i)] = static_cast<double>(values[i + 3]);
    }
    return term;
}

// Refuses a row that uses S before row 6 or J before row 14, counted from 0. Later rows may have
// zero multipliers there.
void CheckOrder(const std::vector<PlutoTerm>& terms, const std::string& file)
{
    for (std::size_t row = 0; row < terms.size(); ++row) {
        const auto& m = terms[row];
        const bool usesJ = m.multipliers[0] != 0;
        const bool usesS = m.multipliers[1] != 0;
        if ((usesS && row < kPlutoFirstSaturnRow) || (usesJ && row < kPlutoFirstJupiterRow)) {
            throw std::runtime_error(file + ": row " + std::to_string(row) + " is out of the published order");
        }
    }
}

double Centuries(double julianDay)
{
    return (julianDay - kJulianDayJ2000) / kDaysPerJulianCentury;
}

} // namespace

std::vector<PlutoTerm> ReadPlutoTerms(const std::filesystem::path& path)
{
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error(path.string() + ": cannot open");
    }
    std::vector<PlutoTerm> terms;
    std::string line;
    int lineNumber = 0;
    bool headerSeen = false;
    while (std::getline(file, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \r") == std::string::npos) {
            continue;
        }
        // The first line that is neither blank nor a comment is dropped unread as the header.
        // Without a header a data row would be lost, and the count test below would then fail.
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        terms.push_back(ParseRow(line, path.string() + ":" + std::to_string(lineNumber)));
    }
    if (terms.size() != kPlutoRows) {
        throw std::runtime_error(path.string() + ": " + std::to_string(terms.size()) + " rows, expected 43");
    }
    CheckOrder(terms, path.string());
    return terms;
}

// The caller keeps rows between 0 and terms.size(), as the loop does not check it. With 0 rows
// only the constants and the steady motion in longitude remain.
std::array<double, 3> EvaluatePluto(const std::vector<PlutoTerm>& terms, int rows, double T,
                                    const PlutoConstantTerms& constants)
{
    const double J = (34.35 + 3034.9057 * T) * kRadiansPerDegree;
    const double S = (50.08 + 1222.1138 * T) * kRadiansPerDegree;
    const double P = (238.96 + 144.96 * T) * kRadiansPerDegree;
    std::array<double, 3> sums{};
    for (int row = 0; row < rows; ++row) {
        const PlutoTerm& term = terms[static_cast<std::size_t>(row)];
        const double argument = term.multipliers[0] * J + term.multipliers[1] * S + term.multipliers[2] * P;
        const double s = std::sin(argument);
        const double c = std::cos(argument);
        for (std::size_t k = 0; k < 3; ++k) {
            sums[k] += term.coefficients[2 * k] * s + term.coefficients[2 * k + 1] * c;
        }
    }
    // Sums are scaled before the constants are added: a longitude sum of 2500000 is 2.5 degrees.
    // The longitude is not reduced to one turn.
    return {(constants.longitude + 144.96 * T + 1e-6 * sums[0]) * kRadiansPerDegree,
            (1e-6 * sums[1] + constants.latitude) * kRadiansPerDegree, 1e-7 * sums[2] + constants.radius};
}

PeriodicCounts MeasurePlutoCounts(const std::vector<PlutoTerm>& terms)
{
    // The full series is evaluated once per date and kept, since the callback below runs over the
    // same dates for each row count it is given.
    std::array<std::array<double, 3>, kPeriodicMeasuredDates> full{};
    const auto date = [](int n) {
        // The dates are evenly spaced with both ends included: n = 0 gives the first day and the
        // last n gives the last day.
        return Centuries(kFirstJulianDay + (kLastJulianDay - kFirstJulianDay) * n / (kPeriodicMeasuredDates - 1));
    };
    for (int n = 0; n < kPeriodicMeasuredDates; ++n) {
        full[static_cast<std::size_t>(n)] = EvaluatePluto(terms, kPlutoRows, date(n));
    }
    // The callback returns the worst error in arcseconds over the dates when only the first rows
    // are kept.
    return SmallestCounts(kPlutoRows, [&](int rows) {
        double largest = 0.0;
        for (int n = 0; n < kPeriodicMeasuredDates; ++n) {
            largest = std::max(largest, SphericalErrorArcseconds(full[static_cast<std::size_t>(n)],
                                                                 EvaluatePluto(terms, rows, date(n))));
        }
        return largest;
    });
}

std::vector<unsigned char> EncodePlutoTable(const std::vector<PlutoTerm>& terms)
{
    if (terms.size() != kPlutoRows) {
        throw std::invalid_argument("a Pluto table needs 43 rows");
    }
    platform::BigEndianWriter writer;
    // All multipliers come first, 43 * 3 * 2 = 258 bytes, then all coefficients, 43 * 6 * 8 = 2064
    // bytes, which together make kPlutoTableBytes.
    for (const PlutoTerm& term : terms) {
        for (std::int16_t m : term.multipliers) {
            writer.Put16(m);
        }
    }
    for (const PlutoTerm& term : terms) {
        for (double c : term.coefficients) {
            writer.PutDouble(c);
        }
    }
    return writer.Bytes();
}
