/*
 * Gathers constellation names, boundaries, label points and stick figures into one set of tables,
 * then writes them as raw resource files plus a JSON source. The constellation table is read
 * first, because its row order supplies the number under which boundaries, labels and figures are
 * filed. Region lookups work in B1875.0 coordinates while labels are kept in J2000.0, so a
 * direction is precessed before it is tested against a region. All tables are built and checked in
 * memory before the output folder is touched.
 */
#include "tools/databuild/constellation_build.h"

#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "astro/core/constants.h"
#include "platform/text_encoding.h"
#include "tools/databuild/constellation_regions.h"
#include "tools/databuild/constellation_sources.h"
#include "tools/databuild/star_source_files.h"
#include "tools/databuild/zone_star_file.h"
#include "tools/datawriter/star_catalogue_writers.h"

namespace {

constexpr std::size_t kTableFileLimit = 64 * 1024;
constexpr std::size_t kZoneFileLimit = 64 * 1024 * 1024;
const std::filesystem::path kConstellationTable = "constellations.csv";
const std::filesystem::path kBoundaryTable = "boundaries-b1875.dat";
const std::filesystem::path kLabelPoints = "usr/share/kstars/cnames.dat";
const std::filesystem::path kTavFigures = "usr/share/stellarium/skycultures/western_rey/constellationship.fab";
const std::filesystem::path kAstroFigures = "usr/share/stellarium/skycultures/western/constellationship.fab";
const std::filesystem::path kZoneFolder = "usr/share/stellarium/stars/default";

using Vector = std::array<double, 3>;

// The vector must have unit length, since the declination comes from its z component alone. The
// clamp keeps a z that rounding pushed just past 1 from turning the arcsine into NaN.
datawriter::FixedDirection FixedOfVector(const Vector& direction)
{
    return datawriter::FixedUnitDirection(std::atan2(direction[1], direction[0]),
                                          std::asin(std::clamp(direction[2], -1.0, 1.0)));
}

// atan2 answers between -180 and 180 degrees, so a negative result is moved up by a full day: (0,
// -1, 0) gives -90 degrees, then -6 hours, then 18. The length of the vector cancels out, which
// lets AddFigures pass an unnormalised sum.
double RightAscensionHours(const Vector& direction)
{
    const double hours = std::atan2(direction[1], direction[0]) / kRadiansPerDegree / 15.0;
    return hours < 0 ? hours + 24.0 : hours;
}

// The table's answer at a J2000.0 direction.
std::size_t ConstellationOfJ2000(const ConstellationRegions& regions, const Vector& direction)
{
    // The regions are cut along B1875.0 meridians and parallels, so an unprecessed direction could
    // land in a neighbour when it lies near a border.
    const Vector b1875 = datawriter::J2000ToB1875(direction);
    const double dec = std::asin(std::clamp(b1875[2], -1.0, 1.0)) / kRadiansPerDegree;
    return regions.ConstellationAt(RightAscensionHours(b1875) * kRaUnitsPerHour, dec * kDecUnitsPerDegree);
}

std::string Windows1252(const std::string& text, const std::string& what)
{
    const std::string converted = platform::Utf8ToWin1252(text);
    // Converting back and comparing exposes any character that the conversion replaced or dropped,
    // which would otherwise reach the resource unnoticed.
    if (platform::Win1252ToUtf8(converted) != text) {
        throw std::runtime_error(what + " \"" + text + "\" has characters outside Windows-1252");
    }
    return converted;
}

std::map<std::int32_t, Vector> HipparcosDirections(const std::filesystem::path& root)
{
    std::map<std::int32_t, Vector> directions;
    for (const char* file : kHipparcosZoneFiles) {
        const std::filesystem::path path = kZoneFolder / file;
        const ZoneStarFile zones = DecodeZoneStarFile(ReadStarSourceFile(root, path, kZoneFileLimit), path.string());
        for (const ZoneStar& star : zones.stars) {
            // Number 0 marks a star without a Hipparcos entry. emplace keeps the first direction
            // stored under a number, so if one occurs twice, the order of kHipparcosZoneFiles
            // decides which stands.
            if (star.hip != 0) {
                directions.emplace(star.hip, star.direction);
            }
        }
    }
    return directions;
}

// Adds each figure line's segments to the constellations; answers the count.
std::size_t AddFigures(const std::filesystem::path& root, const std::filesystem::path& file,
                       const std::vector<ConstellationRow>& rows, const std::map<std::int32_t, Vector>& stars,
                       datawriter::ConstellationTables& tables, bool tav)
{
    std::size_t segments = 0;
    for (const FigureLine& line : ReadFigureFile(ReadStarSourceFile(root, file, kTableFileLimit), file.string())) {
        // Each pair of numbers is one segment with its own two ends: six numbers make three
        // segments, and a star where two segments meet is listed in both.
        for (std::size_t end = 0; end + 1 < line.hipparcos.size(); end += 2) {
            Vector ends[2];
            for (std::size_t which = 0; which < 2; ++which) {
                const auto found = stars.find(line.hipparcos[end + which]);
                // A star that cannot be found stops the build, so a figure is never written with a
                // segment silently left out.
                if (found == stars.end()) {
                    throw std::runtime_error(file.string() + ": the star zones lack HIP " +
                                             std::to_string(line.hipparcos[end + which]));
                }
                ends[which] = found->second;
            }
            // The sum is not halved because only its right ascension is used. Adding vectors also
            // copes with the 24-hour wrap: ends at 23h and 1h on one declination give 0h, where
            // averaging the hours would give 12h.
            const Vector middle = {ends[0][0] + ends[1][0], ends[0][1] + ends[1][1], ends[0][2] + ends[1][2]};
            // The number is looked up for each segment, not once for the line, because the
            // position of the segment's middle takes part in the choice.
            const std::size_t number =
                ConstellationNumberOf(rows, line.abbreviation, RightAscensionHours(middle), file.string());
            std::vector<datawriter::FixedDirection>& figure =
                tav ? tables.constellations[number].tavSticks : tables.constellations[number].astroSticks;
            // Segments are stored flat, two directions after each other, so a stick list has an
            // even length and readers must step through it in twos.
            figure.push_back(FixedOfVector(ends[0]));
            figure.push_back(FixedOfVector(ends[1]));
            ++segments;
        }
    }
    return segments;
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays failed through the write, so this one test also catches a
    // path that could not be opened.
    if (!stream) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

} // namespace

// The row index is the constellation number throughout: it selects the region's ring, the label
// point and the slot in the tables. Figures come last and append to slots already filled here.
ConstellationBuild BuildConstellationTables(const std::filesystem::path& root, const std::filesystem::path& tableFolder)
{
    ConstellationBuild build;
    const std::vector<ConstellationRow> rows = ReadConstellationTable(
        ReadStarSourceFile(tableFolder, kConstellationTable, kTableFileLimit), (tableFolder / kConstellationTable).string());
    const ConstellationRegions regions(ReadBoundaryTable(
        ReadStarSourceFile(tableFolder, kBoundaryTable, kTableFileLimit), (tableFolder / kBoundaryTable).string(), rows));
    const auto labels = ReadLabelPoints(ReadStarSourceFile(root, kLabelPoints, kTableFileLimit), kLabelPoints.string(),
                                        rows);

    for (std::size_t number = 0; number < datawriter::kConstellationCount; ++number) {
        datawriter::ConstellationTables::Constellation& constellation = build.tables.constellations[number];
        const ConstellationRow& row = rows[number];
        constellation.name = Windows1252(row.latin, "the name");
        constellation.meaning = Windows1252(row.meaning, "the meaning");
        constellation.zodiac = row.zodiac;
        // The list keeps the UTF-8 text, unlike the converted fields above. Constellation n takes
        // items 2n and 2n + 1, counted from 0, so number 3 has its name at 6 and its meaning at 7.
        build.names.push_back(row.latin);
        build.names.push_back(row.meaning);
        for (const ConstellationRegions::Corner& corner : regions.Ring(number)) {
            // Units become hours, then degrees, then radians: a corner at 6h ends as 90 degrees,
            // or half of pi. The corners are not precessed, so the stored boundary stays in
            // B1875.0, unlike the label below.
            constellation.boundary.push_back(datawriter::FixedUnitDirection(
                corner.ra * 15.0 / kRaUnitsPerHour * kRadiansPerDegree, corner.dec / kDecUnitsPerDegree * kRadiansPerDegree));
        }
        build.report.ringVertices += constellation.boundary.size();

        Vector label = labels[number];
        // A label point that falls in a neighbour is replaced by the inside point farthest from
        // the boundary. That point is found in B1875.0 degrees and reported so, but precessed to
        // J2000.0 for storing.
        if (ConstellationOfJ2000(regions, label) != number) {
            const std::array<double, 2> inside = regions.PointFarthestFromBoundary(number);
            label = datawriter::B1875ToJ2000(UnitVectorOfDegrees(inside[0], inside[1]));
            build.report.replacedLabels.push_back({number, inside[0], inside[1]});
            // The second test covers the replacement after its trip to J2000.0 and back.
            if (ConstellationOfJ2000(regions, label) != number) {
                throw std::runtime_error("the label point of " + row.latin + " lies outside it");
            }
        }
        constellation.label = FixedOfVector(label);
    }

    for (std::int32_t column = 0; column < datawriter::kConstellationCellColumns; ++column) {
        for (std::int32_t row = 0; row < datawriter::kConstellationCellRows; ++row) {
            std::vector<std::uint8_t> candidates = regions.CellCandidates(column, row);
            // This check must come before the count below, where an empty list would make size() -
            // 1 wrap round to a huge index.
            if (candidates.empty() || candidates.size() > datawriter::kMaxCellCandidates) {
                throw std::runtime_error("the cell of column " + std::to_string(column) + ", row " +
                                         std::to_string(row) + " has " + std::to_string(candidates.size()) +
                                         " candidates (1 to 4 fit)");
            }
            // The size is read before the list is moved away in the next statement.
            ++build.report.cellsByCandidates[candidates.size() - 1];
            build.tables.cellCandidates[datawriter::ConstellationCellIndex(column, row)] = std::move(candidates);
        }
    }

    const std::map<std::int32_t, Vector> stars = HipparcosDirections(root);
    build.report.tavSegments = AddFigures(root, kTavFigures, rows, stars, build.tables, true);
    build.report.astroSegments = AddFigures(root, kAstroFigures, rows, stars, build.tables, false);
    return build;
}

ConstellationBuildReport BuildConstellationResources(const std::filesystem::path& root,
                                                     const std::filesystem::path& tableFolder,
                                                     const std::filesystem::path& outFolder)
{
    // Building first means that a failed check throws before any folder or file is created.
    const ConstellationBuild build = BuildConstellationTables(root, tableFolder);
    const auto bytes = datawriter::ConstellationResourceBytes(build.tables);
    std::filesystem::create_directories(outFolder);
    nlohmann::json resources = nlohmann::json::array();
    for (std::size_t id = 0; id < bytes.size(); ++id) {
        const std::string file = "constellation-data-" + std::to_string(id) + ".bin";
        WriteFileBytes(outFolder / file, std::string(bytes[id].begin(), bytes[id].end()));
        resources.push_back({{"type", "CoD2"},
                             {"id", id},
                             {"name", datawriter::kConstellationResourceNames[id]},
                             {"data", file}});
    }
    // JSON text must be UTF-8, which is why the unconverted names are used here and not the
    // Windows-1252 ones in the tables.
    resources.push_back({{"type", "STR#"}, {"id", datawriter::kConstellationNamesListId}, {"strings", build.names}});
    const nlohmann::json source = {{"resources", resources}};
    // Written last, so the raw files it names are already in place beside it.
    WriteFileBytes(outFolder / "constellations.json", source.dump(2) + "\n");
    return build.report;
}
