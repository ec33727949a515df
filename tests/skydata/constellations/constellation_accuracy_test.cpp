/*
 * Checks the constellation lookup against two independent answers: the 1875 boundary table, read
 * and searched here by BoundaryTable, and a reference list of bright stars. Points drawn in B1875
 * coordinates go to the table as they are and to the layer after precession to J2000, so agreement
 * covers both the precession and the lookup. Areas are compared by number, which is the row order
 * of constellations.csv, with -1 for no area on both sides. The RealConstellations fixture
 * supplies the layer, its data and the names to the tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "skydata/constellations/constellation_data.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/constellations/constellation_layer_type.h"
#include "skydata/constellations/constellation_selection.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"
#include "tools/datawriter/constellation_resources.h"

namespace {

// One arc second in radians.
constexpr double kAccuracyArcSecond = kRadiansPerDegree / 3600.0;

std::string AccuracySourceFile(const std::filesystem::path& relative)
{
    std::ifstream in(std::filesystem::path(ORVANTA_SOURCE_DIR) / relative);
    // A file that can't be opened fails the test here but still yields an empty string, so callers
    // carry on with no rows; the counts they check later catch that too.
    EXPECT_TRUE(in.good()) << relative;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of constellations.csv: each area's IAU abbreviation and the key
// the label points and astronomy-engine use ("SCp", "SCd" for Serpens).
struct AreaNames {
    std::vector<std::string> abbreviation;
    std::vector<std::string> key;
};

AreaNames ReadAreaNames()
{
    AreaNames names;
    std::istringstream lines(AccuracySourceFile("data/constellations/constellations.csv"));
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // The header is the first line that is neither empty nor a comment, so comments may stand
        // above it.
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) {
            fields.push_back(cell);
        }
        // Both lists grow together, so a row's position is its area number in each. Reordering the
        // rows would renumber the areas and break the comparisons with the layer.
        names.abbreviation.push_back(fields.at(1));
        names.key.push_back(fields.back());
    }
    return names;
}

// The 1987 table's rule, written here from the table alone: the first box,
// scanning down, with the declination at or above its lower edge and the
// right ascension in [from, to); Serpens split at 17h.
class BoundaryTable {
public:
    explicit BoundaryTable(const AreaNames& names)
    {
        std::istringstream lines(AccuracySourceFile("data/constellations/boundaries-b1875.dat"));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::istringstream fields(line);
            Box box;
            fields >> box.from >> box.to >> box.lower >> box.abbreviation;
            // The file's order must be kept, because AreaAt answers with the first box that fits.
            boxes_.push_back(box);
        }
        for (std::size_t n = 0; n < names.abbreviation.size(); ++n) {
            // Both halves of Serpens share the abbreviation "Ser", and emplace keeps the first
            // number it is given. That does no harm, as AreaAt settles Serpens before it looks in
            // this map.
            numbers_.emplace(names.abbreviation[n], static_cast<std::int32_t>(n));
        }
    }

    // B1875.0 right ascension in hours, declination in degrees.
    std::int32_t AreaAt(double hours, double degrees) const
    {
        for (const Box& box : boxes_) {
            // A box has no upper declination: a point far north of its lower edge would fit too,
            // and is kept out only because a box higher in the table claims it first. The
            // half-open range gives a right ascension on a shared side to the box that starts
            // there.
            if (degrees >= box.lower && hours >= box.from && hours < box.to) {
                if (box.abbreviation == "Ser") {
                    // Serpens Caput is 75 and Serpens Cauda 76, so 16h gives 75 while 17h itself
                    // gives 76.
                    return hours < 17.0 ? 75 : 76;
                }
                return numbers_.at(box.abbreviation);
            }
        }
        return -1;
    }

    std::size_t BoxCount() const { return boxes_.size(); }
    // Whether a right ascension (hours) or declination (degrees) is one the
    // table's boxes start or end at, to its four decimals.
    bool IsBoundaryHours(double hours) const
    {
        for (const Box& box : boxes_) {
            // Edges written to four decimals differ by at least 0.0001, so a tolerance of 0.000001
            // absorbs rounding in the computed angle without confusing two neighbouring edges.
            if (std::abs(hours - box.from) < 1e-6 || std::abs(hours - box.to) < 1e-6) {
                return true;
            }
        }
        return false;
    }
    bool IsBoundaryDegrees(double degrees) const
    {
        // Boxes store just their lower edge, so that is the one declination to compare with.
        for (const Box& box : boxes_) {
            if (std::abs(degrees - box.lower) < 1e-6) {
                return true;
            }
        }
        return false;
    }

private:
    struct Box {
        double from = 0.0;
        double to = 0.0;
        double lower = 0.0;
        std::string abbreviation;
    };
    std::vector<Box> boxes_;
    std::map<std::string, std::int32_t> numbers_;
};

// A J2000.0 direction (1.31) from B1875.0 coordinates in radians, through
// the double form of the precession.
FixedVector3 J2000FromB1875(double rightAscension, double declination)
{
    // The precession works in doubles and the result is rounded to fixed point once, at the end.
    const std::array<double, 3> j2000 = datawriter::B1875ToJ2000(
        {std::cos(declination) * std::cos(rightAscension), std::cos(declination) * std::sin(rightAscension),
         std::sin(declination)});
    return VectorToFixed(Vector3(j2000[0], j2000[1], j2000[2]));
}

// Takes coordinates already in J2000.0, so no precession is applied. At 15 degrees to the hour, 6h
// on the equator becomes 90 degrees and the direction (0, 1, 0).
FixedVector3 J2000Direction(double hours, double degrees)
{
    const double ra = hours * 15.0 * kRadiansPerDegree;
    const double dec = degrees * kRadiansPerDegree;
    return VectorToFixed(Vector3(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)));
}

// Brings an angle in radians into [0, 24) hours, the range AreaAt's boxes need; atan2 gives
// negative angles, so -90 degrees becomes -6h and then 18h. The second loop must follow the first:
// a tiny negative value plus 24 can round to exactly 24, which then becomes 0.
double Hours(double rightAscension)
{
    double hours = rightAscension / kRadiansPerDegree / 15.0;
    while (hours < 0.0) {
        hours += 24.0;
    }
    while (hours >= 24.0) {
        hours -= 24.0;
    }
    return hours;
}

// The constellation layer over the program's own resources.
class RealConstellations : public ::testing::Test {
protected:
    RealConstellations() : type_(std::make_unique<TConstellationLayerType>()), layer_(state_, *type_) {}

    // Turns an empty answer into -1, the value AreaAt gives when no box fits, so the two can be
    // compared directly.
    std::int32_t Found(const FixedVector3& direction)
    {
        const std::unique_ptr<TConstellationSelection> found = layer_.FindConstellationAt(direction);
        return found != nullptr ? found->number : -1;
    }
    TConstellationData& Data() { return type_->GetData(); }

    // Members are built in this order: the resources are in place before the type, and the type
    // and state exist before the layer that is constructed from them. Moving layer_ up would hand
    // it unbuilt objects.
    ProgramResources resources_;
    std::unique_ptr<TConstellationLayerType> type_;
    FakeSkyState state_;
    TConstellationLayer layer_;
    AreaNames names_ = ReadAreaNames();
};

} // namespace

TEST_F(RealConstellations, PolesStarsLabelsCellsAndZodiacFlags)
{
    EXPECT_EQ(84, Found({0, 0, kFract31One})) << "the north celestial pole lies in Ursa Minor";
    EXPECT_EQ(57, Found({0, 0, kFract31MinusOne})) << "the south celestial pole lies in Octans";
    EXPECT_EQ(84, Found(J2000Direction(2.0 + 31.0 / 60 + 49.09 / 3600, 89.0 + 15.0 / 60 + 50.8 / 3600))) << "Polaris";
    // The minus stands before the whole sum; on the degrees alone, the minutes and seconds would
    // move the star north instead of south.
    EXPECT_EQ(13, Found(J2000Direction(6.0 + 45.0 / 60 + 8.92 / 3600, -(16.0 + 42.0 / 60 + 58.0 / 3600))))
        << "Sirius";
    for (std::int32_t n = 0; n < kConstellationAreaCount; ++n) {
        EXPECT_EQ(n, Found(Data().GetLabelDirection(n))) << "the label of " << n << " lies in its own area";
    }
    const ConstellationCell first = Data().GetCellCandidates(0, 0);
    // In the cells checked here countCode is one less than the number of candidates read: 1 goes
    // with two, 0 with one.
    ASSERT_EQ(1, first.countCode);
    EXPECT_EQ(84, first.candidates[0]);
    EXPECT_EQ(19, first.candidates[1]);
    for (std::int32_t column = 0; column < 60; ++column) {
        const ConstellationCell south = Data().GetCellCandidates(column, 44);
        EXPECT_EQ(0, south.countCode);
        EXPECT_EQ(57, south.candidates[0]);
    }
    std::vector<std::int32_t> zodiac;
    for (std::int32_t n = 0; n < kConstellationAreaCount; ++n) {
        if (Data().IsZodiac(n)) {
            zodiac.push_back(n);
        }
    }
    // The loop gathers numbers in ascending order, so comparing the whole list catches a wrongly
    // set flag as well as a missing one.
    EXPECT_EQ((std::vector<std::int32_t>{3, 6, 11, 15, 37, 45, 48, 65, 71, 72, 78, 86}), zodiac);
}

TEST_F(RealConstellations, AMillionPointsAgreeWithTheTable)
{
    const BoundaryTable table(names_);
    // A shortened or unreadable table would make most answers meaningless, so the test stops here
    // unless it was read in full.
    ASSERT_EQ(357U, table.BoxCount());
    std::mt19937_64 random(18750101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::int32_t disagreements = 0;
    for (int i = 0; i < 1000000; ++i) {
        const double rightAscension = 2.0 * std::numbers::pi * unit(random);
        // Equal steps in the sine of the declination cover equal areas of the sphere, so points
        // don't crowd at the poles. A draw of 0.75 gives a sine of 0.5, or 30 degrees.
        const double declination = std::asin(2.0 * unit(random) - 1.0);
        const std::int32_t expected = table.AreaAt(Hours(rightAscension), declination / kRadiansPerDegree);
        const std::int32_t found = Found(J2000FromB1875(rightAscension, declination));
        // Counting happens after the mismatch test, so the total covers every disagreement while
        // messages stop after ten.
        if (found != expected && ++disagreements <= 10) {
            ADD_FAILURE() << "B1875 " << Hours(rightAscension) << "h " << declination / kRadiansPerDegree
                          << " deg: table " << expected << ", found " << found;
        }
    }
    EXPECT_EQ(0, disagreements);
}

TEST_F(RealConstellations, PointsAnArcSecondEitherSideOfEveryEdgeMiddleAgreeWithTheTable)
{
    const BoundaryTable table(names_);
    const ConstellationShapes boundaries(kBoundariesResource, 0, Data().IndexBytes());
    ASSERT_TRUE(boundaries.IsValid());
    std::int32_t edges = 0;
    std::int32_t movedFromTheMiddle = 0;
    std::int32_t disagreements = 0;
    for (std::int32_t n = 0; n < kConstellationAreaCount; ++n) {
        const std::uint32_t count = boundaries.Count(n);
        for (std::uint32_t k = 0; k < count; ++k) {
            const Vector3 a = FixedToVector(boundaries.Direction(n, k));
            // The modulo joins the last corner back to the first, closing the outline.
            const Vector3 b = FixedToVector(boundaries.Direction(n, (k + 1) % count));
            const double raA = std::atan2(a.y, a.x);
            const double raB = std::atan2(b.y, b.x);
            // Rounding can leave z slightly beyond 1, for which asin would return NaN.
            const double decA = std::asin(std::clamp(a.z, -1.0, 1.0));
            const double decB = std::asin(std::clamp(b.z, -1.0, 1.0));
            // Edges run along a parallel or along a meridian. Ends with the same declination to
            // within an arc second mark a parallel; the rest are treated as meridians.
            const bool parallel = std::abs(decA - decB) < kAccuracyArcSecond;
            double span = raB - raA;
            // Takes the short way round: from 170 to -170 degrees the raw span of -340 becomes 20.
            span -= 2.0 * std::numbers::pi * std::round(span / (2.0 * std::numbers::pi));
            // The middle of an edge may fall on a line of the table itself
            // (a right ascension or a declination at which another area's
            // boundary turns), where no answer is more right than another;
            // such an edge is sampled a little way off its middle instead.
            double along = 0.5;
            // Each pass tests the current place and moves on if it hits a table line: the middle
            // first, then a third, then 0.381966. On a parallel the danger is a right ascension in
            // the table, on a meridian a declination.
            for (const double next : {1.0 / 3.0, 0.381966, 0.618034}) {
                if (!(parallel ? table.IsBoundaryHours(Hours(raA + span * along))
                               : table.IsBoundaryDegrees((decA + (decB - decA) * along) / kRadiansPerDegree))) {
                    break;
                }
                along = next;
            }
            movedFromTheMiddle += along != 0.5 ? 1 : 0;
            const double rightAscension = parallel ? raA + span * along : raA;
            const double declination = parallel ? decA : decA + (decB - decA) * along;
            ++edges;
            for (const double side : {-1.0, 1.0}) {
                // Steps across the edge, not along it. Circles of right ascension shrink towards
                // the poles, so the step is divided by the cosine: at declination 60 degrees it
                // takes two arc seconds of right ascension to move one on the sky.
                const double ra = parallel ? rightAscension : rightAscension + side * kAccuracyArcSecond / std::cos(declination);
                const double dec = parallel ? declination + side * kAccuracyArcSecond : declination;
                const std::int32_t expected = table.AreaAt(Hours(ra), dec / kRadiansPerDegree);
                const std::int32_t found = Found(J2000FromB1875(ra, dec));
                if (found != expected && ++disagreements <= 10) {
                    ADD_FAILURE() << "edge " << k << " of " << n << ", B1875 " << Hours(ra) << "h "
                                  << dec / kRadiansPerDegree << " deg: table " << expected << ", found " << found;
                }
            }
        }
    }
    // Guards against passing with few or no edges sampled.
    EXPECT_GT(edges, 700);
    EXPECT_EQ(0, disagreements);
    std::printf("%d edges, %d of them sampled off the middle\n", edges, movedFromTheMiddle);
}

TEST_F(RealConstellations, BrightStarsFallInTheConstellationsOfTheirNames)
{
    const BoundaryTable table(names_);
    std::istringstream lines(AccuracySourceFile("tests/skydata/reference/constellations.csv"));
    std::string line;
    std::getline(lines, line);
    std::int32_t stars = 0;
    std::int32_t designated = 0;
    std::int32_t precessionMatters = 0;
    std::vector<std::string> nearEdges;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) {
            fields.push_back(cell);
        }
        // Reading by commas yields no field after a trailing comma, so a row may come out short;
        // padding with empty strings makes the later columns readable.
        fields.resize(6);
        const double hours = std::stod(fields[1]);
        const double degrees = std::stod(fields[2]);
        const std::int32_t found = Found(J2000Direction(hours, degrees));
        // The number indexes names_ below, so -1 must stop the test here.
        ASSERT_GE(found, 0) << line;
        ++stars;
        if (!fields[3].empty()) {
            ++designated;
            // This column holds the abbreviation, the same for both halves of Serpens, while the
            // engine's answer below is compared by key, which tells them apart.
            EXPECT_EQ(fields[3], names_.abbreviation.at(static_cast<std::size_t>(found))) << "HR " << fields[0];
        }
        if (fields[4] == names_.key.at(static_cast<std::size_t>(found))) {
            // Without the precession step these stars would be answered
            // otherwise.
            precessionMatters += fields[5] == "1" ? 1 : 0;
            continue;
        }
        // An exception must lie within 5" of an edge: some point that close
        // must belong to the engine's answer.
        bool nearEdge = false;
        for (int step = 0; step < 16 && !nearEdge; ++step) {
            const double angle = step * std::numbers::pi / 8.0;
            // Sixteen points, 22.5 degrees apart, on a circle of 5 arc seconds about the star; the
            // cosine of the declination keeps it round on the sky.
            const double ra = hours * 15.0 * kRadiansPerDegree + 5.0 * kAccuracyArcSecond * std::cos(angle) /
                                                                   std::cos(degrees * kRadiansPerDegree);
            const double dec = degrees * kRadiansPerDegree + 5.0 * kAccuracyArcSecond * std::sin(angle);
            const std::int32_t near = Found(
                VectorToFixed(Vector3(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec))));
            // The sign is tested first, since -1 cast to an index would make at() throw.
            nearEdge = near >= 0 && names_.key.at(static_cast<std::size_t>(near)) == fields[4];
        }
        EXPECT_TRUE(nearEdge) << "HR " << fields[0] << " lies in " << found << ", astronomy-engine says "
                              << fields[4];
        nearEdges.push_back(fields[0]);
    }
    // Exact totals for the reference file, so lost or skipped rows show up even if the remaining
    // stars agree.
    EXPECT_EQ(9096, stars);
    EXPECT_EQ(3143, designated);
    // Enough of the agreeing stars must depend on the precession, or a layer without that step
    // could pass unnoticed.
    EXPECT_GT(precessionMatters, 700);
    EXPECT_LT(nearEdges.size(), 10U);
    std::string listed;
    for (const std::string& hr : nearEdges) {
        listed += " HR " + hr;
    }
    // Puts the exceptions in the test report, so they can be looked up even when the test passes.
    RecordProperty("StarsWithin5ArcSecondsOfAnEdge", listed);
    std::printf("stars answered otherwise than astronomy-engine, each within 5\" of an edge:%s\n",
                listed.empty() ? " none" : listed.c_str());
}
