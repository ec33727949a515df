/*
 * Reads VSOP87 series files into per-coordinate, per-power tables of terms and sums those tables
 * into heliocentric positions. ReadVsopFile drives a LineReader, which holds the current line and
 * its number, so a parse failure can be reported with its place. Records are cut by fixed columns,
 * not split at blanks. Evaluation is separate from reading: EvaluateVsop calls
 * EvaluateVsopCoordinate for the three coordinates and needs only a filled VsopPlanet and a time
 * from VsopMillennia.
 */
#include "tools/planetdata/vsop87_series.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "astro/core/constants.h"

namespace {


// Columns (1-based, inclusive) of the header record.
constexpr std::size_t kHeaderVersionColumn = 18;
constexpr std::size_t kHeaderBodyFirst = 23;
constexpr std::size_t kHeaderBodyLast = 29;
constexpr std::size_t kHeaderCoordinateColumn = 42;
constexpr std::size_t kHeaderPowerColumn = 60;
constexpr std::size_t kHeaderCountFirst = 61;
constexpr std::size_t kHeaderCountLast = 67;

// Columns of the term record.
constexpr std::size_t kTermVersionColumn = 2;
constexpr std::size_t kTermCoordinateColumn = 4;
constexpr std::size_t kTermPowerColumn = 5;
// The columns between the power code and the amplitude are not read, so their contents cannot
// cause a refusal.
constexpr std::size_t kTermAFirst = 80;
constexpr std::size_t kTermALast = 97;
constexpr std::size_t kTermBFirst = 98;
constexpr std::size_t kTermBLast = 111;
constexpr std::size_t kTermCFirst = 112;
constexpr std::size_t kTermCLast = 131;

// Holds one line at a time. Next must succeed before the field methods have a record to read, and
// the views that Field returns point into that line, so they die at the following Next.
class LineReader {
public:
    explicit LineReader(const std::filesystem::path& path) : path_(path), stream_(path)
    {
        if (!stream_) {
            throw std::runtime_error(path_.string() + ": cannot be opened");
        }
    }

    bool Next()
    {
        if (!std::getline(stream_, line_)) {
            return false;
        }
        // A file with CR LF line ends would otherwise keep the CR as an extra column, and a blank
        // line would not count as empty.
        if (!line_.empty() && line_.back() == '\r') {
            line_.pop_back();
        }
        // Counted only after a successful read, so numbers start at 1 and a failure at the end of
        // the file names the last line read.
        ++number_;
        return true;
    }

    const std::string& Line() const { return line_; }

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw std::runtime_error(path_.string() + ":" + std::to_string(number_) + ": " + what);
    }

    // The text of columns first to last (1-based), blanks trimmed.
    std::string_view Field(std::size_t first, std::size_t last) const
    {
        // The whole column range must exist: columns 61 to 67 need a line of at least 67
        // characters, and the view then starts at offset 60 with length 7.
        if (line_.size() < last) {
            Fail("record too short");
        }
        std::string_view field(line_.data() + first - 1, last - first + 1);
        while (!field.empty() && field.front() == ' ') {
            field.remove_prefix(1);
        }
        while (!field.empty() && field.back() == ' ') {
            field.remove_suffix(1);
        }
        return field;
    }

    int Integer(std::size_t first, std::size_t last) const
    {
        const std::string_view field = Field(first, last);
        int value = 0;
        const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
        // The entire trimmed field must be consumed, so "12x" and "1 2" are refused as well as a
        // blank field. from_chars takes a minus sign but no leading plus.
        if (field.empty() || result.ec != std::errc() || result.ptr != field.data() + field.size()) {
            Fail("not an integer: '" + std::string(field) + "'");
        }
        return value;
    }

    double Real(std::size_t first, std::size_t last) const
    {
        const std::string_view field = Field(first, last);
        double value = 0.0;
        const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
        // from_chars also accepts "inf" and "nan", hence the separate test for a finite value.
        if (field.empty() || result.ec != std::errc() || result.ptr != field.data() + field.size() ||
            !std::isfinite(value)) {
            Fail("not a number: '" + std::string(field) + "'");
        }
        return value;
    }

private:
    std::filesystem::path path_;
    std::ifstream stream_;
    std::string line_;
    int number_ = 0;
};

bool IsHeader(const std::string& line)
{
    return line.starts_with(" VSOP87 VERSION");
}

} // namespace

std::size_t VsopPlanet::TermCount() const
{
    std::size_t count = 0;
    for (const auto& coordinate : series) {
        for (const auto& terms : coordinate) {
            count += terms.size();
        }
    }
    return count;
}

VsopPlanet ReadVsopFile(const std::filesystem::path& path)
{
    LineReader reader(path);
    VsopPlanet planet;
    // Marks the series already met. An empty vector could not show this, since a header may
    // announce zero terms.
    std::array<std::array<bool, kVsopPowers>, kVsopCoordinates> seen{};
    bool any = false;
    while (reader.Next()) {
        // Blank lines are skipped only here, between series. Inside a series a blank line fails as
        // a record that is too short.
        if (reader.Line().empty()) {
            continue;
        }
        // This also catches surplus terms: when a series holds more records than its count, the
        // first one left over arrives here and is not a header.
        if (!IsHeader(reader.Line())) {
            reader.Fail("a header record was expected");
        }
        const int version = reader.Integer(kHeaderVersionColumn, kHeaderVersionColumn);
        // Copied into a string because the view would dangle once the next line is read.
        const std::string body(reader.Field(kHeaderBodyFirst, kHeaderBodyLast));
        const int coordinate = reader.Integer(kHeaderCoordinateColumn, kHeaderCoordinateColumn);
        const int power = reader.Integer(kHeaderPowerColumn, kHeaderPowerColumn);
        const int count = reader.Integer(kHeaderCountFirst, kHeaderCountLast);
        // Must come before the casts below, which turn coordinate and power into array indices.
        // The file counts coordinates from 1, the arrays from 0, so coordinate 3 goes to index 2.
        if (coordinate < 1 || coordinate > kVsopCoordinates || power < 0 || power >= kVsopPowers || count < 0) {
            reader.Fail("coordinate, power or term count out of range");
        }
        // The first header sets body and version for the file, and later headers are compared with
        // it.
        if (!any) {
            planet.body = body;
            planet.version = version;
            any = true;
        } else if (body != planet.body || version != planet.version) {
            reader.Fail("body or version changes inside the file");
        }
        bool& once = seen[static_cast<std::size_t>(coordinate - 1)][static_cast<std::size_t>(power)];
        if (once) {
            reader.Fail("the series is given twice");
        }
        once = true;

        std::vector<VsopTerm>& terms =
            planet.series[static_cast<std::size_t>(coordinate - 1)][static_cast<std::size_t>(power)];
        terms.reserve(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            // Meeting a header here means the count was too high. Testing for it first gives that
            // message rather than a complaint about a term field.
            if (!reader.Next() || IsHeader(reader.Line())) {
                reader.Fail("the series ends before its " + std::to_string(count) + " terms");
            }
            if (reader.Integer(kTermVersionColumn, kTermVersionColumn) != version ||
                reader.Integer(kTermCoordinateColumn, kTermCoordinateColumn) != coordinate ||
                reader.Integer(kTermPowerColumn, kTermPowerColumn) != power) {
                reader.Fail("term record does not belong to its series");
            }
            // Braced initialisation evaluates from left to right, so with several bad fields the
            // error names the first.
            terms.push_back(VsopTerm{reader.Real(kTermAFirst, kTermALast), reader.Real(kTermBFirst, kTermBLast),
                                     reader.Real(kTermCFirst, kTermCLast)});
        }
    }
    if (!any) {
        reader.Fail("no series");
    }
    return planet;
}

double VsopMillennia(double julianDay)
{
    return (julianDay - kJulianDayJ2000) / (10.0 * kDaysPerJulianCentury);
}

// A coordinate outside 0 to 2 throws std::out_of_range from at(); a negative one becomes a huge
// index in the cast and is refused the same way.
double EvaluateVsopCoordinate(const VsopPlanet& planet, int coordinate, double tau)
{
    // Term by term in the file's order, each scaled by its power of time,
    // as the authors sum them: their check values depend on it at 1e-10.
    const auto& powers = planet.series.at(static_cast<std::size_t>(coordinate));
    double sum = 0.0;
    double scale = 1.0;
    for (const auto& terms : powers) {
        for (const VsopTerm& term : terms) {
            sum += scale * term.A * std::cos(term.B + term.C * tau);
        }
        // With tau = 0.1 the successive powers are weighted 1, 0.1, 0.01 and so on. The step runs
        // for an empty series too, which keeps the later powers aligned.
        scale *= tau;
    }
    return sum;
}

VsopPosition EvaluateVsop(const VsopPlanet& planet, double tau)
{
    VsopPosition position;
    position.l = std::fmod(EvaluateVsopCoordinate(planet, 0, tau), kTwoPi);
    // fmod keeps the sign of its first argument: a sum of -7.0 leaves about -0.717, and adding one
    // turn gives about 5.566.
    if (position.l < 0.0) {
        position.l += kTwoPi;
    }
    position.b = EvaluateVsopCoordinate(planet, 1, tau);
    position.r = EvaluateVsopCoordinate(planet, 2, tau);
    return position;
}
