/*
 * Decodes the built resource file once into a shared static and looks up the constellation at a
 * direction in two ways. CodFind goes through the stored cells and outlines, while CodTableRule
 * scans the text table of boxes; the last test demands that they agree at labels, poles and random
 * points. The other tests check sizes, names, cell lists and figure segments. Outlines and boxes
 * are in B1875.0 but labels in J2000.0, so a label must pass through J2000ToB1875 before either
 * lookup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "platform/resource_image.h"
#include "tools/datawriter/constellation_resources.h"

// The constellation resources of the built resource file, read here apart
// from the program's reader and checked against the 1987 table's rule,
// implemented again from data/constellations/boundaries-b1875.dat.

namespace {

using CodVector = std::array<double, 3>;

// Directions are stored as signed 32-bit fractions of 2^31 - 1, so 0x7FFFFFFF reads as 1.0.
constexpr double kCodUnit = 2147483647.0;
// Edges whose ends differ in z by more than this are meridians.
constexpr double kCodMeridianZ = 21474.0 / kCodUnit;
// Zero-based constellation numbers, the same ones that index the records of resource 1 and the
// rows of the constellation table.
constexpr std::size_t kCodHydra = 41;
constexpr std::size_t kCodOctans = 57;
constexpr std::size_t kCodUrsaMinor = 84;

struct CodResources {
    // Indexed by resource id: 0 holds the outlines, 1 the index records, 2 the sky cells, 3 and 4
    // two sets of figure segments.
    std::array<std::vector<std::uint8_t>, 5> data;
    std::vector<std::string> names;   // STR# 9500, Windows-1252
};

// Big-endian. The checked at() makes a truncated resource throw instead of reading past its end.
std::uint32_t CodRead32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return (std::uint32_t{bytes.at(at)} << 24) | (std::uint32_t{bytes.at(at + 1)} << 16) |
           (std::uint32_t{bytes.at(at + 2)} << 8) | std::uint32_t{bytes.at(at + 3)};
}

CodVector CodDirection(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    // The cast to a signed type restores negative components: 0x80000001 becomes -2147483647 and
    // so -1.0.
    return {static_cast<std::int32_t>(CodRead32(bytes, at)) / kCodUnit,
            static_cast<std::int32_t>(CodRead32(bytes, at + 4)) / kCodUnit,
            static_cast<std::int32_t>(CodRead32(bytes, at + 8)) / kCodUnit};
}

const CodResources& BuiltConstellationResources()
{
    // Runs on the first call only, so a failed expectation in here is reported under whichever
    // test happens to call first.
    static const CodResources resources = [] {
        std::ifstream in(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "OVData.qtr", std::ios::binary);
        const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<platform::ResourceEntry> entries;
        EXPECT_EQ(platform::DecodeResourceFile(file.data(), file.size(), entries), 0);
        CodResources found;
        for (const platform::ResourceEntry& entry : entries) {
            if (entry.type == datawriter::kConstellationDataType && entry.id >= 0 && entry.id < 5) {
                found.data[static_cast<std::size_t>(entry.id)] = entry.data;
                EXPECT_EQ(entry.name, datawriter::kConstellationResourceNames[static_cast<std::size_t>(entry.id)]);
            }
            if (entry.type == platform::MakeFourCC("STR#") && entry.id == datawriter::kConstellationNamesListId) {
                // The list starts with a two-byte count, then each string is a length byte
                // followed by its characters. With a first string of 3 characters at offset 2, the
                // next length byte is at 2 + 1 + 3 = 6.
                std::size_t at = 2;
                for (std::size_t item = 0; item < (std::size_t{entry.data.at(0)} << 8 | entry.data.at(1)); ++item) {
                    const std::size_t length = entry.data.at(at);
                    found.names.emplace_back(entry.data.begin() + static_cast<std::ptrdiff_t>(at + 1),
                                             entry.data.begin() + static_cast<std::ptrdiff_t>(at + 1 + length));
                    at += 1 + length;
                }
            }
        }
        return found;
    }();
    return resources;
}

// One shape list of resource 0, 3 or 4 for constellation n.
std::vector<CodVector> CodShapeList(std::size_t resource, std::size_t n)
{
    const CodResources& built = BuiltConstellationResources();
    // The index record opens with three 32-bit byte offsets, at 0, 4 and 8, for resources 0, 3 and
    // 4 in that order.
    const std::size_t field = resource == 0 ? 0 : resource == 3 ? 4 : 8;
    const std::size_t offset = CodRead32(built.data[1], n * datawriter::kConstellationIndexRecordSize + field);
    // At that offset stands a 32-bit count of directions, followed by 12 bytes for each; hence the
    // 4 + 12 * k below.
    std::vector<CodVector> list(CodRead32(built.data[resource], offset));
    for (std::size_t k = 0; k < list.size(); ++k) {
        list[k] = CodDirection(built.data[resource], offset + 4 + 12 * k);
    }
    return list;
}

CodVector CodLabel(std::size_t n)
{
    return CodDirection(BuiltConstellationResources().data[1], n * datawriter::kConstellationIndexRecordSize + 76);
}

std::vector<std::uint8_t> CodCandidates(std::int32_t column, std::int32_t row)
{
    const std::vector<std::uint8_t>& cells = BuiltConstellationResources().data[2];
    // A cell takes six bytes. Byte 1 holds the number of candidates less one and the candidates
    // start at byte 2, so a value of 3 takes bytes 2 to 5 and fills the cell.
    const std::size_t at = datawriter::ConstellationCellIndex(column, row) * 6;
    return std::vector<std::uint8_t>(cells.begin() + static_cast<std::ptrdiff_t>(at + 2),
                                     cells.begin() + static_cast<std::ptrdiff_t>(at + 3 + cells.at(at + 1)));
}

double CodAngle(const CodVector& a, const CodVector& b)
{
    return AngleBetween(Vector3(a[0], a[1], a[2]), Vector3(b[0], b[1], b[2]));
}

// The 1987 table's rule: the first box, scanning down, with dec >= lower
// and right ascension in [from, to); Serpens split at 17h.
class CodTableRule {
public:
    CodTableRule()
    {
        std::ifstream in(std::string(ORVANTA_CONSTELLATION_TABLES) + "/boundaries-b1875.dat");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::istringstream fields(line);
            Box box;
            fields >> box.from >> box.to >> box.lower >> box.abbreviation;
            if (box.abbreviation == "Ser") {
                box.abbreviation = box.from < 17.0 ? "SCp" : "SCd";
            }
            // File order must be kept, because At returns the first box that matches.
            boxes_.push_back(box);
        }
        std::ifstream table(std::string(ORVANTA_CONSTELLATION_TABLES) + "/constellations.csv");
        while (std::getline(table, line)) {
            if (line.empty() || line[0] == '#' || line.starts_with("number")) {
                continue;
            }
            // The key is the last column, and its position in keys_ serves as the constellation
            // number. Rows must therefore stand in the order of the resource records.
            keys_.push_back(line.substr(line.rfind(',') + 1));
        }
    }

    // Expects hours in [0, 24). Gives keys_.size(), one past the last number, when no box matches
    // or the box's abbreviation has no row.
    std::size_t At(double hours, double degrees) const
    {
        for (const Box& box : boxes_) {
            if (degrees >= box.lower && hours >= box.from && hours < box.to) {
                return static_cast<std::size_t>(std::find(keys_.begin(), keys_.end(), box.abbreviation) -
                                                keys_.begin());
            }
        }
        return keys_.size();
    }
    std::size_t At(const CodVector& b1875) const
    {
        // atan2 gives -180 to 180 degrees, so a direction at -90 degrees comes out as -6h and is
        // moved to 18h.
        double hours = std::atan2(b1875[1], b1875[0]) / kRadiansPerDegree / 15.0;
        hours = hours < 0 ? hours + 24.0 : hours;
        return At(hours, std::asin(std::clamp(b1875[2], -1.0, 1.0)) / kRadiansPerDegree);
    }

private:
    struct Box {
        double from = 0, to = 0, lower = 0;
        std::string abbreviation;
    };
    std::vector<Box> boxes_;
    std::vector<std::string> keys_;
};

// The program's inside test, in double precision: the edge crossings of a
// B1875.0 direction summed over the ring, with the polar sign rules.
int CodEdgeCrossing(const CodVector& p, const CodVector& a, const CodVector& b)
{
    const CodVector e = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double rp = p[0] * p[0] + p[1] * p[1];
    const double ra = a[0] * a[0] + a[1] * a[1];
    // Tells on which side of p the edge passes, from the sign of (p x q) . e, where q is the edge
    // point level with p or on its meridian. A zero product counts as -1, so a crossing found
    // never adds 0 to the sum.
    const auto side = [&](const CodVector& q) {
        const CodVector c = {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
        return c[0] * e[0] + c[1] * e[1] + c[2] * e[2] <= 0 ? -1 : 1;
    };
    if (std::abs(a[2] - b[2]) > kCodMeridianZ) {
        // Meridian edge: q is the point of the edge's meridian at p's height, on the same circle
        // as p. It counts only if p's z is strictly between the ends.
        const double scale = std::sqrt(rp / ra);
        const CodVector q = {a[0] * scale, a[1] * scale, p[2]};
        return p[2] > std::min(a[2], b[2]) && p[2] < std::max(a[2], b[2]) ? side(q) : 0;
    }
    // Parallel edge: q is p's right ascension moved to the edge's circle. The dot products compare
    // angles, so q is between the ends when it is nearer to both than they are to each other. For
    // ends at 0 and 30 degrees, q at 10 gives cosines 0.985 and 0.940, both above 0.866; q at 40
    // gives 0.766 and is refused. This holds for edges spanning up to 120 degrees.
    const double scale = std::sqrt(ra / rp);
    const CodVector q = {p[0] * scale, p[1] * scale, a[2]};
    const double d = a[0] * b[0] + a[1] * b[1];
    const double f = a[0] * q[0] + a[1] * q[1];
    const double h = b[0] * q[0] + b[1] * q[1];
    return d < f && d < h ? side(q) : 0;
}

bool CodContains(const CodVector& p, std::size_t n)
{
    const std::vector<CodVector> ring = CodShapeList(0, n);
    int g = 0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        // The modulo joins the last corner to the first, as the ring does not repeat its starting
        // point.
        g += CodEdgeCrossing(p, ring[k], ring[(k + 1) % ring.size()]);
    }
    // A point enclosed on four sides collects four crossings of one sign, and outside they cancel
    // to 0. Other sums are settled by constellation: Octans contains the point only if the sum is
    // negative, Ursa Minor only if it is positive, and the rest take it as inside.
    if (std::abs(g) != 4 && g != 0) {
        g = n == kCodOctans ? (g < 0 ? -4 : 0) : n == kCodUrsaMinor ? (g >= 1 ? 4 : 0) : 4;
    }
    return g != 0;
}

// The program's search at a B1875.0 direction: the cell's candidates in
// order, the last taken untested.
std::size_t CodFind(const CodVector& p)
{
    // Cells are 6 degrees wide in right ascension and 4 degrees tall, counted from the north pole.
    // RA 95, Dec 11 gives column 15 and row 19 (79 / 4). The min keeps the south pole, at 180 / 4
    // = 45, in the last row.
    double ra = std::atan2(p[1], p[0]) / kRadiansPerDegree;
    ra = ra < 0 ? ra + 360.0 : ra;
    const auto column = std::min<std::int32_t>(59, static_cast<std::int32_t>(ra / 6.0));
    const double polar = 90.0 - std::asin(std::clamp(p[2], -1.0, 1.0)) / kRadiansPerDegree;
    const auto row = std::min<std::int32_t>(44, static_cast<std::int32_t>(polar / 4.0));
    const std::vector<std::uint8_t> candidates = CodCandidates(column, row);
    // A cell with a single candidate is answered without an outline test. In the others the order
    // matters, since the first outline containing p wins.
    for (std::size_t k = 0; k + 1 < candidates.size(); ++k) {
        if (CodContains(p, candidates[k])) {
            return candidates[k];
        }
    }
    return candidates.back();
}

TEST(ConstellationDataAccuracy, TheResourcesHaveTheirLayoutsAndNames)
{
    const CodResources& built = BuiltConstellationResources();
    // 9256 is 89 records of 104 bytes, and 16200 is 60 x 45 cells of 6 bytes.
    EXPECT_EQ(built.data[1].size(), 9256U);
    EXPECT_EQ(built.data[2].size(), 16200U);
    for (const std::size_t resource : {0U, 3U, 4U}) {
        // Adds up the size of each list, count included, to show that the lists account for the
        // whole resource with no bytes left over.
        std::size_t end = 0;
        for (std::size_t n = 0; n < datawriter::kConstellationCount; ++n) {
            end += 4 + 12 * CodShapeList(resource, n).size();
        }
        EXPECT_EQ(end, built.data[resource].size()) << "resource " << resource;
    }
    // Two strings for each of the 89 constellations: the name at 2n and its English meaning at 2n
    // + 1, so 177 is the meaning of number 88.
    ASSERT_EQ(built.names.size(), 178U);
    EXPECT_EQ(built.names[0], "Andromeda");
    EXPECT_EQ(built.names[1], "The Chained Maiden");
    EXPECT_EQ(built.names[16], "Bo\xF6tes");
    EXPECT_EQ(built.names[20], "Camelopardis");
    EXPECT_EQ(built.names[132], "Pisces Austrinus");
    EXPECT_EQ(built.names[177], "The Little Fox");
    const std::size_t zodiac[] = {3, 6, 11, 15, 37, 45, 48, 65, 71, 72, 78, 86};
    for (std::size_t n = 0; n < datawriter::kConstellationCount; ++n) {
        const bool flagged = std::find(std::begin(zodiac), std::end(zodiac), n) != std::end(zodiac);
        // Byte 102 of the 104-byte record is the zodiac flag.
        EXPECT_EQ(built.data[1][n * 104 + 102], flagged ? 1 : 0) << "constellation " << n;
    }
}

TEST(ConstellationDataAccuracy, CellsListEveryConstellationThatReachesThem)
{
    // counts[k] is the number of cells with k + 1 candidates. The expected values add up to all
    // 2700 cells, and at() throws if a cell claims more than four.
    std::array<int, 4> counts{};
    for (std::int32_t column = 0; column < 60; ++column) {
        for (std::int32_t row = 0; row < 45; ++row) {
            ++counts.at(CodCandidates(column, row).size() - 1);
        }
        EXPECT_EQ(CodCandidates(column, 44), std::vector<std::uint8_t>{kCodOctans});
    }
    // Counted exactly on the cells cut along every value of the table.
    EXPECT_EQ(counts, (std::array<int, 4>{1690, 871, 132, 7}));
    // Compares order as well as content: CodFind tests Ursa Minor's outline first and falls back
    // on 19 untested.
    EXPECT_EQ(CodCandidates(0, 0), (std::vector<std::uint8_t>{kCodUrsaMinor, 19}));
}

TEST(ConstellationDataAccuracy, FiguresLieAroundTheirLabels)
{
    // Pairs of resource id and the total number of segments expected in it.
    for (const auto& [resource, expected] : {std::pair<std::size_t, std::size_t>{3, 875}, {4, 676}}) {
        std::size_t segments = 0;
        for (std::size_t n = 0; n < datawriter::kConstellationCount; ++n) {
            const std::vector<CodVector> ends = CodShapeList(resource, n);
            // Directions come in twos, the start and end of one segment.
            ASSERT_EQ(ends.size() % 2, 0U);
            segments += ends.size() / 2;
            // Hydra runs over a hundred degrees of sky: the tail of the
            // Tav figure ends 60.3 degrees from the label point.
            const double limit = n == kCodHydra ? 61.0 : 60.0;
            for (const CodVector& end : ends) {
                EXPECT_LT(CodAngle(end, CodLabel(n)), limit * kRadiansPerDegree) << "resource " << resource << ", " << n;
            }
        }
        EXPECT_EQ(segments, expected) << "resource " << resource;
    }
}

TEST(ConstellationDataAccuracy, TheInsideTestAgreesWithTheTable)
{
    // Every edge is a parallel (both ends at one z) or a meridian whose ends
    // differ in z by more than the reader's threshold.
    for (std::size_t n = 0; n < datawriter::kConstellationCount; ++n) {
        const std::vector<CodVector> ring = CodShapeList(0, n);
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const CodVector& a = ring[k];
            const CodVector& b = ring[(k + 1) % ring.size()];
            // Exact comparison is intended: the ends of a parallel must carry the same stored z,
            // so a difference of one unit already counts as a faulty meridian.
            if (a[2] != b[2]) {
                EXPECT_GT(std::abs(a[2] - b[2]), kCodMeridianZ) << "constellation " << n << ", edge " << k;
                // The cross product of the x and y parts vanishes when both ends lie on one
                // meridian.
                EXPECT_NEAR(a[0] * b[1] - a[1] * b[0], 0.0, 1e-8) << "constellation " << n << ", edge " << k;
            }
        }
    }

    const CodTableRule rule;
    // Label directions (J2000.0) lie in their own constellations, and the
    // celestial poles in Ursa Minor and Octans.
    for (std::size_t n = 0; n < datawriter::kConstellationCount; ++n) {
        const CodVector b1875 = datawriter::J2000ToB1875(CodLabel(n));
        EXPECT_EQ(rule.At(b1875), n);
        EXPECT_EQ(CodFind(b1875), n);
    }
    EXPECT_EQ(CodFind(datawriter::J2000ToB1875({0, 0, 1})), kCodUrsaMinor);
    EXPECT_EQ(CodFind(datawriter::J2000ToB1875({0, 0, -1})), kCodOctans);

    // Random B1875.0 directions from a fixed seed.
    std::mt19937_64 random(1875);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    int disagreements = 0;
    for (int k = 0; k < 100000; ++k) {
        // Drawing z and right ascension evenly spreads the points evenly over the sphere; drawing
        // the declination evenly would crowd them at the poles.
        const double z = uniform(random);
        const double ra = (uniform(random) + 1.0) * std::numbers::pi;
        const CodVector p = {std::sqrt(1 - z * z) * std::cos(ra), std::sqrt(1 - z * z) * std::sin(ra), z};
        if (CodFind(p) != rule.At(p)) {
            ++disagreements;
            ADD_FAILURE() << "RA " << ra / kRadiansPerDegree << ", Dec " << std::asin(z) / kRadiansPerDegree;
        }
        // Stops after the eleventh mismatch, so that a broken table does not print up to 100000
        // failures.
        if (disagreements > 10) {
            break;
        }
    }
}

} // namespace
