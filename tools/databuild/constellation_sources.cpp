/*
 * Parses the constellation table, the boundary boxes, the label points and the stick figures from
 * text that the caller has already loaded. ReadConstellationTable has to run first: a row's index
 * is the constellation's number, and the boundary and label readers look their abbreviations and
 * keys up in those rows. ReadFigureFile needs no rows and hands its abbreviations on unresolved.
 * Each reader walks the lines by index and stops with an exception at the first fault, so a result
 * that is returned is complete. Nothing is kept between calls.
 */
#include "tools/databuild/constellation_sources.h"

#include <cmath>
#include <stdexcept>

#include "astro/core/constants.h"
#include "tools/databuild/star_source_files.h"

namespace {

constexpr std::size_t kConstellationColumns = 6;
constexpr std::string_view kWesternSection = "C Western";
constexpr std::size_t kLabelPositionLength = 13;   // HHMMSS+DDMMSS

// Callers pass the zero-based index among all lines, skipped ones included, so index 0 is reported
// as "name:1" and the number agrees with an editor's.
std::string Where(const std::string& name, std::size_t line)
{
    return name + ":" + std::to_string(line + 1);
}

// Fields split at blanks and tabs.
std::vector<std::string_view> BlankFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        // A carriage return counts as a blank too, so one at the end of a line never sticks to the
        // last field.
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        // For a field that runs to the end of the line the search gives npos, which the minimum
        // turns into the line's length.
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        fields.push_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

// Blank lines count as comments as well. The test for empty has to come first, since front() needs
// at least one character.
bool IsComment(std::string_view line)
{
    const std::string_view trimmed = TrimBlanks(line);
    return trimmed.empty() || trimmed.front() == '#';
}

// A value with at most four decimals in units of 1/10,000.
std::int32_t TenThousandths(std::string_view field, const std::string& where)
{
    const double value = SourceDecimal(field, where);
    const double units = std::round(value * 10000.0);
    // Binary rounding leaves a tiny error in the product, hence the tolerance: 17.6667 gives
    // 176667 and passes, while 17.66675 lies half a unit from a whole number and is refused. NaN
    // makes both comparisons false, so it needs the separate finite test. The limit of 3.0e6 keeps
    // the cast within 32 bits.
    if (!std::isfinite(value) || std::abs(units - value * 10000.0) > 1e-6 || std::abs(units) > 3.0e6) {
        throw std::runtime_error(where + ": " + std::string(field) + " is not a value of four decimals");
    }
    return static_cast<std::int32_t>(units);
}

} // namespace

std::vector<ConstellationRow> ReadConstellationTable(std::string_view text, const std::string& name)
{
    std::vector<ConstellationRow> rows;
    bool header = true;
    const std::vector<std::string_view> lines = SourceLines(text);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (IsComment(lines[line])) {
            continue;
        }
        // The first line that is neither blank nor a comment is dropped unread, whatever it holds.
        if (header) {
            header = false;
            continue;
        }
        const std::string where = Where(name, line);
        const std::vector<std::string_view> fields = SplitSourceFields(lines[line], ',');
        if (fields.size() != kConstellationColumns) {
            throw std::runtime_error(where + ": expected 6 fields");
        }
        // The count of rows read so far is the number expected next, so a gap, a duplicate or a
        // swap fails on its own line. This is what makes a row's index equal to its number.
        if (SourceWhole(fields[0], where) != static_cast<std::int64_t>(rows.size())) {
            throw std::runtime_error(where + ": rows must be numbered 0 to 88 in order");
        }
        const std::int64_t zodiac = SourceWhole(fields[4], where);
        if (zodiac != 0 && zodiac != 1) {
            throw std::runtime_error(where + ": the zodiac flag is 0 or 1");
        }
        rows.push_back({std::string(fields[1]), std::string(fields[2]), std::string(fields[3]), zodiac == 1,
                        std::string(fields[5])});
    }
    if (rows.size() != datawriter::kConstellationCount) {
        throw std::runtime_error(name + ": " + std::to_string(rows.size()) + " rows, not 89");
    }
    return rows;
}

std::size_t ConstellationNumberOf(const std::vector<ConstellationRow>& rows, std::string_view abbreviation,
                                  double rightAscensionHours, const std::string& where)
{
    // Both Serpens rows carry the same abbreviation, so the search below would stop at Caput every
    // time. With the split, 15.5 h gives 75, while 17.0 h and 18.25 h give 76. The rows must reach
    // at least index 75.
    if (abbreviation == rows[kSerpensCaput].abbreviation) {
        return rightAscensionHours < kSerpensSplitHours ? kSerpensCaput : kSerpensCauda;
    }
    for (std::size_t number = 0; number < rows.size(); ++number) {
        if (rows[number].abbreviation == abbreviation) {
            return number;
        }
    }
    throw std::runtime_error(where + ": unknown constellation \"" + std::string(abbreviation) + "\"");
}

std::vector<BoundaryBox> ReadBoundaryTable(std::string_view text, const std::string& name,
                                           const std::vector<ConstellationRow>& rows)
{
    std::vector<BoundaryBox> boxes;
    const std::vector<std::string_view> lines = SourceLines(text);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (IsComment(lines[line])) {
            continue;
        }
        const std::string where = Where(name, line);
        const std::vector<std::string_view> fields = BlankFields(lines[line]);
        if (fields.size() != 4) {
            throw std::runtime_error(where + ": expected right ascensions, declination and abbreviation");
        }
        BoundaryBox box;
        box.raFrom = TenThousandths(fields[0], where);
        box.raTo = TenThousandths(fields[1], where);
        box.decLower = TenThousandths(fields[2], where);
        // The start must be below the end, so a box cannot wrap through 0h; an area across it
        // takes two boxes, one ending at 240,000 and one starting at 0. A lower edge may lie on
        // the south pole but not on the north pole.
        if (box.raFrom < 0 || box.raFrom >= box.raTo || box.raTo > kRaUnitsFull || box.decLower < -kDecUnitsPole ||
            box.decLower >= kDecUnitsPole) {
            throw std::runtime_error(where + ": a box outside the sphere or of no width");
        }
        // The western edge alone decides the half of Serpens: a start of 182,500 units is 18.25 h
        // and gives Cauda.
        box.constellation = ConstellationNumberOf(rows, fields[3], box.raFrom / double{kRaUnitsPerHour}, where);
        boxes.push_back(box);
    }
    // The boxes stay in file order because the first match wins. A last box that takes in
    // everything guarantees that the scan finds an owner for every point.
    if (boxes.empty() || boxes.back().decLower != -kDecUnitsPole || boxes.back().raFrom != 0 ||
        boxes.back().raTo != kRaUnitsFull) {
        throw std::runtime_error(name + ": the last box must cover the whole sky down to the south pole");
    }
    return boxes;
}

std::array<std::array<double, 3>, datawriter::kConstellationCount> ReadLabelPoints(
    std::string_view text, const std::string& name, const std::vector<ConstellationRow>& rows)
{
    std::array<std::array<double, 3>, datawriter::kConstellationCount> points{};
    std::array<bool, datawriter::kConstellationCount> found{};
    bool inSection = false;
    const std::vector<std::string_view> lines = SourceLines(text);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::string_view entry = lines[line];
        // Any line beginning with "C " opens a section, so the next such heading ends the wanted
        // one.
        if (entry.starts_with("C ")) {
            inSection = entry == kWesternSection;
            continue;
        }
        if (!inSection || entry.empty()) {
            continue;
        }
        const std::string where = Where(name, line);
        // Thirteen characters of position and three of key make 16, and the length has to be
        // tested before the sign at index 6 is read.
        if (entry.size() < kLabelPositionLength + 3 || (entry[6] != '+' && entry[6] != '-')) {
            throw std::runtime_error(where + ": expected HHMMSS+DDMMSSAbb");
        }
        const auto part = [&](std::size_t at) { return SourceWhole(entry.substr(at, 2), where); };
        const double hours = part(0) + part(2) / 60.0 + part(4) / 3600.0;
        // The sign comes from its character and is applied to the whole sum. Taken from the
        // degrees it would be lost for "-003000", which has to give -0.5.
        const double degrees = (part(7) + part(9) / 60.0 + part(11) / 3600.0) * (entry[6] == '-' ? -1.0 : 1.0);
        const std::string_view key = entry.substr(kLabelPositionLength, 3);
        // A key that no row has is passed over without an error.
        for (std::size_t number = 0; number < rows.size(); ++number) {
            if (rows[number].key == key) {
                if (found[number]) {
                    throw std::runtime_error(where + ": " + std::string(key) + " given twice");
                }
                // An hour is 15 degrees, so "053000+050000" becomes 5.5 h and then right ascension
                // 82.5, declination 5.
                points[number] = UnitVectorOfDegrees(hours * 15.0, degrees);
                found[number] = true;
            }
        }
    }
    // Without this check a missing constellation would come back as the zero vector, which is no
    // direction.
    for (std::size_t number = 0; number < found.size(); ++number) {
        if (!found[number]) {
            throw std::runtime_error(name + ": no label point for " + rows[number].key);
        }
    }
    return points;
}

std::vector<FigureLine> ReadFigureFile(std::string_view text, const std::string& name)
{
    std::vector<FigureLine> figures;
    const std::vector<std::string_view> lines = SourceLines(text);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (IsComment(lines[line])) {
            continue;
        }
        const std::string where = Where(name, line);
        const std::vector<std::string_view> fields = BlankFields(lines[line]);
        if (fields.size() < 2) {
            throw std::runtime_error(where + ": expected a name and a segment count");
        }
        // Auxiliary figures are dropped before their count is read, so their second field need not
        // be a number.
        if (fields[0].starts_with('.')) {
            continue;
        }
        const std::int64_t segments = SourceWhole(fields[1], where);
        // Two star numbers a segment plus the name and the count: "Ori 2 1 2 2 3" has 2 x 2 + 2 =
        // 6 fields. Counts below 1 are refused first, before the cast to an unsigned type.
        if (segments < 1 || static_cast<std::size_t>(segments) * 2 + 2 != fields.size()) {
            throw std::runtime_error(where + ": the segment count does not match the star numbers");
        }
        FigureLine figure{std::string(fields[0]), {}};
        for (std::size_t at = 2; at < fields.size(); ++at) {
            figure.hipparcos.push_back(static_cast<std::int32_t>(SourceWhole(fields[at], where)));
        }
        figures.push_back(std::move(figure));
    }
    return figures;
}

// The x axis points to right ascension 0 on the equator, y to 90 degrees and z to the north pole;
// right ascension 90, declination 0 gives (0, 1, 0) up to rounding.
std::array<double, 3> UnitVectorOfDegrees(double rightAscension, double declination)
{
    const double ra = rightAscension * kRadiansPerDegree;
    const double dec = declination * kRadiansPerDegree;
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}
