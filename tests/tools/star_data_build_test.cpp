/*
 * Tests the star catalogue build from packaged source files to the finished star files. An encoder
 * of its own turns fixture stars into zone files, which the decoder must read back; this keeps an
 * error in the decoder from hiding behind the same error in the test data. Further tests cover
 * spectral codes, name entries, text tables and the numbering of faint stars. StarDataBuildTest
 * then lays out a small package folder and runs the reading, the join and the whole build on it,
 * while two tests of the join fill the sources directly in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "astro/core/constants.h"
#include "tests/support/scratch_folder.h"
#include "tools/databuild/bsc_catalogue.h"
#include "tools/databuild/star_bright_join.h"
#include "tools/databuild/star_catalogue_build.h"
#include "tools/databuild/star_faint_files.h"
#include "tools/databuild/star_name_entry.h"
#include "tools/databuild/star_proper_names.h"
#include "tools/databuild/star_source_files.h"
#include "tools/databuild/star_spectral_code.h"
#include "tools/databuild/zone_geometry.h"
#include "tools/databuild/zone_star_file.h"

namespace {

// The test's own encoder of the packaged zone files, written from the
// format's description apart from the decoder: the icosahedron's corners
// and level-0 zones, each zone's frame and the gnomonic coordinates.

using StarFixtureVector = std::array<double, 3>;

// One arcsecond in radians.
constexpr double kStarFixtureArcsecond = kRadiansPerDegree / 3600.0;
// The largest gnomonic coordinate of the level-0 zones; it halves with
// each level.
const double kZoneLimit = 3.0 - std::sqrt(5.0);
// The largest values of a signed 32-bit and a signed 20-bit number, 2^31 - 1 and 2^19 - 1. A
// coordinate at the zone's limit is stored as this many units, so they set the precision of the
// two record types.
constexpr double kStar1Units = 2147483647.0;
constexpr double kStar2Units = 524287.0;

// Scales a vector to length one. The vector must not be zero, as its length is the divisor.
StarFixtureVector StarFixtureNormalised(const StarFixtureVector& v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

// For two unit vectors this is the cosine of the angle between them, so a larger value means
// closer together.
double StarFixtureDot(const StarFixtureVector& a, const StarFixtureVector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Turns right ascension and declination in degrees into a unit vector: x points to (0, 0), y to
// right ascension 90 and z to the north pole.
StarFixtureVector StarFixtureDirection(double raDegrees, double decDegrees)
{
    const double ra = raDegrees * kRadiansPerDegree;
    const double dec = decDegrees * kRadiansPerDegree;
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

// Three perpendicular unit vectors of a zone: its centre, and the axes pointing east and north
// from there along which the coordinates are measured.
struct StarFixtureFrame {
    StarFixtureVector centre, axis0, axis1;
};

// Builds the frame from the zone's corners. The order of the corners does not matter, because only
// their sum is used. The centre must not lie at a pole, where the cross product with the z axis
// has no length to divide by.
StarFixtureFrame FrameOfCorners(const StarFixtureVector& p, const StarFixtureVector& q, const StarFixtureVector& r)
{
    StarFixtureFrame frame;
    frame.centre = StarFixtureNormalised({p[0] + q[0] + r[0], p[1] + q[1] + r[1], p[2] + q[2] + r[2]});
    const StarFixtureVector& c = frame.centre;
    frame.axis0 = StarFixtureNormalised({-c[1], c[0], 0.0});   // (0, 0, 1) x centre
    const StarFixtureVector& a = frame.axis0;
    // The cross product of centre and axis0. The two are perpendicular unit vectors, so the result
    // has length one without normalising.
    frame.axis1 = {c[1] * a[2] - c[2] * a[1], c[2] * a[0] - c[0] * a[2], c[0] * a[1] - c[1] * a[0]};
    return frame;
}

// The frame of the level-0 zone nearest the direction (for congruent faces,
// the zone holding it) and that zone's number.
std::pair<int, StarFixtureFrame> LevelZeroZoneOf(const StarFixtureVector& direction)
{
    // The corners of an icosahedron are the points (a, b, 0) with a / b the golden ratio, in their
    // sign changes and cyclic orders. Dividing by the root puts them on the unit sphere, with b
    // about 0.526 and a about 0.851.
    const double golden = (1.0 + std::sqrt(5.0)) / 2.0;
    const double b = 1.0 / std::sqrt(1.0 + golden * golden);
    const double a = b * golden;
    const StarFixtureVector corners[12] = {{a, b, 0},  {0, a, b},  {b, 0, a},  {a, -b, 0}, {0, a, -b},  {-b, 0, a},
                                           {-a, b, 0}, {0, -a, b}, {b, 0, -a}, {-a, -b, 0}, {0, -a, -b}, {-b, 0, -a}};
    // Each row names the three corners of a face. A row's place is the zone number stored in the
    // files, so the rows must not be reordered.
    const int zones[20][3] = {{0, 3, 8},  {3, 0, 2},  {3, 2, 7},  {2, 5, 7},  {3, 10, 8}, {7, 10, 3}, {10, 7, 9},
                              {7, 5, 9},  {11, 8, 10}, {10, 9, 11}, {9, 6, 11}, {6, 9, 5},  {8, 11, 4}, {6, 4, 11},
                              {1, 4, 6},  {6, 5, 1},  {4, 0, 8},  {4, 1, 0},  {1, 2, 0},  {5, 2, 1}};
    int best = 0;
    // Below the lowest possible cosine of -1, so the first zone always replaces it.
    double bestDot = -2.0;
    for (int z = 0; z < 20; ++z) {
        const StarFixtureFrame frame = FrameOfCorners(corners[zones[z][0]], corners[zones[z][1]], corners[zones[z][2]]);
        if (StarFixtureDot(frame.centre, direction) > bestDot) {
            bestDot = StarFixtureDot(frame.centre, direction);
            best = z;
        }
    }
    return {best, FrameOfCorners(corners[zones[best][0]], corners[zones[best][1]], corners[zones[best][2]])};
}

// Projects a direction on the plane touching the sphere at the zone's centre and returns its two
// coordinates as signed whole units. Dividing by the depth makes the projection gnomonic; the
// direction must lie on the centre's side of the sphere, or the depth is not positive. One unit is
// the level's limit over the largest stored value: at level 3 that is 0.7639 / 8 / 524287, about
// 1.8e-7 or 0.04 arcseconds.
std::array<std::int64_t, 2> GnomonicUnits(const StarFixtureFrame& frame, const StarFixtureVector& d, double units,
                                          int level)
{
    const double step = kZoneLimit / (1 << level) / units;
    const double depth = StarFixtureDot(d, frame.centre);
    return {std::llround(StarFixtureDot(d, frame.axis0) / depth / step),
            std::llround(StarFixtureDot(d, frame.axis1) / depth / step)};
}

// Appends the lowest bytes of a value, least significant first: 0x1234 in two bytes becomes 34 12.
// Higher bytes are dropped, which also stores negative numbers properly in two's complement: -5 in
// four bytes is FB FF FF FF.
void PutLittle(std::string& bytes, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
}

// A bright star as the test describes it, before encoding. A HIP of 0 means that the star has
// none; otherwise it must fit in the three bytes it is given in the record.
struct FixtureStar1 {
    std::int32_t hip = 0;
    double raDegrees = 0, decDegrees = 0;
    std::uint8_t magnitudeStep = 0;   // V = -2 + step / 10
    // Steps from 0 to 127 over a colour index of -0.5 to 3.5.
    std::uint8_t colour = 0;
    std::uint16_t spectralLine = 0;
    // In hundredths of a milliarcsecond; it may be zero or negative, as measured parallaxes can
    // be.
    std::int32_t parallax = 0;
    std::uint8_t component = 0;
};

// A faint star has no number or type in its record, so tests can recognise it only by position.
// The magnitude step has five bits and the colour seven.
struct FixtureStar2 {
    double raDegrees = 0, decDegrees = 0;
    std::uint8_t magnitudeStep = 0;   // V = 9 + step / 20
    std::uint8_t colour = 0;
};

std::string ZoneFileHead(std::uint32_t type, std::uint32_t level, std::int32_t magMin, std::int32_t magRange,
                         std::int32_t magSteps)
{
    std::string bytes;
    for (const std::uint32_t field : {0x835f040aU, type, 0U, 0U, level, static_cast<std::uint32_t>(magMin),
                                      static_cast<std::uint32_t>(magRange), static_cast<std::uint32_t>(magSteps)}) {
        PutLittle(bytes, field, 4);
    }
    return bytes;
}

// Joins the head, one record count for each zone and then the records in zone order. Empty zones
// need their zero count too, because a record's zone is known only from the counts before it. Each
// string must hold whole records, or the division loses the rest.
std::string ZoneFile(std::string head, const std::vector<std::string>& recordsOfZones, std::size_t recordSize)
{
    for (const std::string& records : recordsOfZones) {
        PutLittle(head, records.size() / recordSize, 4);
    }
    for (const std::string& records : recordsOfZones) {
        head += records;
    }
    return head;
}

// A level-0 file of 28-byte records, V from -2.0 in steps of 0.1.
std::string Star1File(const std::vector<FixtureStar1>& stars)
{
    std::vector<std::string> zones(20);
    for (const FixtureStar1& star : stars) {
        const StarFixtureVector d = StarFixtureDirection(star.raDegrees, star.decDegrees);
        const auto [zone, frame] = LevelZeroZoneOf(d);
        const auto x = GnomonicUnits(frame, d, kStar1Units, 0);
        std::string& r = zones[static_cast<std::size_t>(zone)];
        // The fields come in the order of the record and add up to its 28 bytes: 3 + 1 + 4 + 4 + 1
        // + 1 + 2 + 8 + 4. The HIP has three bytes and shares its first four with the component.
        PutLittle(r, static_cast<std::uint32_t>(star.hip), 3);
        PutLittle(r, star.component, 1);
        PutLittle(r, static_cast<std::uint64_t>(x[0]), 4);
        PutLittle(r, static_cast<std::uint64_t>(x[1]), 4);
        PutLittle(r, star.colour, 1);
        PutLittle(r, star.magnitudeStep, 1);
        PutLittle(r, star.spectralLine, 2);
        // Eight bytes the fixture has no values for; they keep the parallax at its place, byte 24.
        PutLittle(r, 0, 8);
        PutLittle(r, static_cast<std::uint32_t>(star.parallax), 4);
    }
    return ZoneFile(ZoneFileHead(0, 0, -2000, 25500, 255), zones, 28);
}

// A level-3 file of 10-byte records, V from 9.00 in steps of 0.05.
std::string Star2File(const std::vector<FixtureStar2>& stars)
{
    const std::vector<ZoneTriangle>& triangles = ZoneTriangles(3);
    std::vector<std::string> zones(triangles.size());
    for (const FixtureStar2& star : stars) {
        const StarFixtureVector d = StarFixtureDirection(star.raDegrees, star.decDegrees);
        // Takes the first zone that holds the direction. The search has no end test, since the
        // zones of a level together cover the whole sphere.
        std::size_t zone = 0;
        while (!ZoneContains(triangles[zone], d, 0.0)) {
            ++zone;
        }
        const ZoneTriangle& t = triangles[zone];
        const auto x = GnomonicUnits(FrameOfCorners(t.c0, t.c1, t.c2), d, kStar2Units, 3);
        // The record is 80 bits. The coordinates take bits 0 to 19 and 20 to 39; the masks cut off
        // the sign extension of a negative one, which would otherwise spill into its neighbour.
        // The colour starts at bit 68 and the magnitude step at bit 75, which are bits 4 and 11 of
        // the last two bytes.
        const std::uint64_t low = (static_cast<std::uint64_t>(x[0]) & 0xFFFFF) |
                                  (static_cast<std::uint64_t>(x[1]) & 0xFFFFF) << 20;
        const std::uint64_t high = static_cast<std::uint64_t>(star.colour & 0x7F) << 4 |
                                   static_cast<std::uint64_t>(star.magnitudeStep & 0x1F) << 11;
        PutLittle(zones[zone], low, 8);
        PutLittle(zones[zone], high, 2);
    }
    return ZoneFile(ZoneFileHead(1, 3, 9000, 1500, 30), zones, 10);
}

// The angle between two unit vectors in arcseconds. Rounding can lift the cosine of equal
// directions just above 1, where acos gives no number, so it is capped.
double ArcsecondsApart(const ZoneVector& a, const StarFixtureVector& b)
{
    return std::acos(std::min(1.0, StarFixtureDot(a, b))) / kStarFixtureArcsecond;
}

TEST(ZoneStarFiles, DecodeTheTestsOwnEncoding)
{
    // Stars in zones of both hemispheres, near corners and at the poles.
    const std::vector<FixtureStar1> stars = {
        {32349, 101.28716, -16.71612, 5, 1, 1, 37921, 0},   {91262, 279.23473, 38.78369, 20, 0, 2, 13023, 0},
        {11767, 37.95456, 89.26411, 40, 30, 3, 754, 0},    {7, 0.0, 0.0, 100, 126, 0, -5, 2},
        {8, 200.0, -89.99, 255, 127, 6941, 0, 0},           {9, 58.0, 31.7, 80, 64, 4, 100, 0},
    };
    const ZoneStarFile file = DecodeZoneStarFile(Star1File(stars), "level0.cat");
    EXPECT_EQ(file.level, 0);
    ASSERT_EQ(file.stars.size(), stars.size());
    for (const FixtureStar1& star : stars) {
        const auto decoded = std::find_if(file.stars.begin(), file.stars.end(),
                                          [&star](const ZoneStar& s) { return s.hip == star.hip; });
        ASSERT_NE(decoded, file.stars.end()) << star.hip;
        const StarFixtureVector d = StarFixtureDirection(star.raDegrees, star.decDegrees);
        EXPECT_LT(ArcsecondsApart(decoded->direction, d), 0.001) << star.hip;
        EXPECT_EQ(decoded->zone, LevelZeroZoneOf(d).first);
        EXPECT_NEAR(decoded->magnitude, -2.0 + star.magnitudeStep / 10.0, 1e-9);
        // In hundredths of a magnitude: colour 0 gives -50 and 127 gives 350.
        EXPECT_EQ(decoded->colourIndex, std::lround((star.colour * 4.0 / 127.0 - 0.5) * 100.0));
        EXPECT_EQ(decoded->spectralLine, star.spectralLine);
        EXPECT_EQ(decoded->parallax, star.parallax);
        EXPECT_EQ(decoded->component, star.component);
    }

    const std::vector<FixtureStar2> faint = {{10.0, 20.0, 0, 0}, {190.0, -45.0, 31, 127}, {300.0, 80.0, 17, 60}};
    const ZoneStarFile tycho = DecodeZoneStarFile(Star2File(faint), "level3.cat");
    EXPECT_EQ(tycho.level, 3);
    ASSERT_EQ(tycho.stars.size(), faint.size());
    for (const FixtureStar2& star : faint) {
        const StarFixtureVector d = StarFixtureDirection(star.raDegrees, star.decDegrees);
        // These records carry no number, so the decoded star nearest to the expected direction is
        // taken, and the distance check after it shows whether it is the right one.
        const auto decoded = std::min_element(tycho.stars.begin(), tycho.stars.end(),
                                              [&d](const ZoneStar& a, const ZoneStar& b) {
                                                  return ArcsecondsApart(a.direction, d) <
                                                         ArcsecondsApart(b.direction, d);
                                              });
        // Looser than at level 0, since a unit here is about 0.04 arcseconds and each coordinate
        // is rounded to the nearest one.
        EXPECT_LT(ArcsecondsApart(decoded->direction, d), 0.3);
        EXPECT_NEAR(decoded->magnitude, 9.0 + star.magnitudeStep / 20.0, 1e-9);
        EXPECT_EQ(decoded->colourIndex, std::lround((star.colour * 4.0 / 127.0 - 0.5) * 100.0));
        EXPECT_EQ(decoded->hip, 0);
        // The small margin lets a star pass whose rounded position falls on the edge of its zone.
        EXPECT_TRUE(ZoneContains(ZoneTriangles(3)[static_cast<std::size_t>(decoded->zone)], decoded->direction, 1e-9));
    }
}

TEST(ZoneStarFiles, ZonesSubdivideWithOneCoordinateLimit)
{
    for (int level = 0; level <= 3; ++level) {
        EXPECT_NEAR(ZoneCoordinateLimit(level), kZoneLimit / (1 << level), 1e-12) << level;
        // Each level splits a zone into four, so there are 20, 80, 320 and 1280 zones.
        EXPECT_EQ(ZoneTriangles(level).size(), 20U << (2 * level));
    }
    // Child 0 keeps its parent's first corner; child 3 is the middle one,
    // centred on its parent.
    const ZoneTriangle& parent = ZoneTriangles(1)[37];
    // The children of zone n are numbered 4n to 4n + 3: 37 has 148 to 151, and the middle child of
    // 7 is 31.
    EXPECT_EQ(ZoneTriangles(2)[148].c0, parent.c0);
    EXPECT_EQ(ZoneTriangles(2)[149].c1, parent.c1);
    EXPECT_EQ(ZoneTriangles(2)[150].c2, parent.c2);
    const ZoneFrame parentFrame = FrameOfZone(ZoneTriangles(0)[7]);
    const ZoneFrame middle = FrameOfZone(ZoneTriangles(1)[31]);
    EXPECT_NEAR(ZoneDot(parentFrame.centre, middle.centre), 1.0, 1e-12);
    EXPECT_THROW(ZoneTriangles(kMaxZoneLevel + 1), std::runtime_error);
}

TEST(ZoneStarFiles, RefuseDamagedFiles)
{
    // One star gives 32 bytes of head, 80 of counts and 28 of record, 140 in all. The damaged
    // copies differ from this in one way each.
    const std::string good = Star1File({{5, 10.0, 10.0, 50, 0, 0, 0, 0}});
    std::string badMagic = good;
    badMagic[0] = 0;
    std::string unknownType = good;
    unknownType[4] = 2;
    std::string deepLevel = good;
    deepLevel[16] = 9;
    std::string noSteps = good;
    // The number of magnitude steps becomes zero, which would leave nothing to divide the range
    // by.
    std::fill_n(noSteps.begin() + 28, 4, '\0');
    const std::string cases[] = {
        good.substr(0, 20), badMagic, unknownType, deepLevel, noSteps,
        good.substr(0, 32 + 40),            // counts cut short
        good.substr(0, good.size() - 1),    // a record cut short
        good + std::string(28, '\0'),       // more records than counted
    };
    for (const std::string& bytes : cases) {
        EXPECT_THROW(DecodeZoneStarFile(bytes, "damaged.cat"), std::runtime_error) << bytes.size();
    }
}

TEST(StarSpectralCode, ClassesTypesByTheirLeadingClass)
{
    // For the common classes the letter gives the tens and the digit the units, so G8III is 58,
    // and a missing digit counts as 0, so M is 70. Leading lower-case marks such as sd, g or d are
    // passed over, and of kA2hA5mA7V the A5 is used. R5 and C-R2 share the range from 130, N3 and
    // C-N5 the one from 120. The value 200 stands for a type that gives no class.
    const std::pair<const char*, int> cases[] = {
        {"A1V+DA", 31}, {"A0Va", 30}, {"F8Ib", 48},     {"kA2hA5mA7V", 35}, {"sdB5", 25},  {"gK0", 60},
        {"dM3", 73},    {"cF5", 45},  {"(B)e", 20},     {"M", 70},          {"G8III", 58}, {"C-R2", 132},
        {"R5", 135},    {"C-N5", 125}, {"N3", 123},     {"C6,3", 96},       {"C-J4", 94},  {"WN7", 100},
        {"WC8", 108},   {"WC", 101},  {"W5", 5},        {"S4/2", 84},       {"DA2", 200},  {"", 200},
        {"?", 200},     {"R", 200},
    };
    for (const auto& [type, code] : cases) {
        EXPECT_EQ(SpectralCodeOfType(type), code) << type;
    }
}

TEST(StarNameEntries, FieldsFromNameAndCatalogueColumn)
{
    const StarNameTexts texts = ReadStarNameTexts(ORVANTA_STAR_TEXTS);
    // Works out the byte that stands for a constellation: 100 plus its place in the list counted
    // from 0. CMa is the fourteenth, so 113, the letter q. The abbreviation must be in the list.
    auto code = [&texts](const char* abbreviation) {
        const auto at = std::find(texts.constellations.begin(), texts.constellations.end(), abbreviation);
        return std::string(1, static_cast<char>(100 + (at - texts.constellations.begin())));
    };
    ASSERT_EQ(texts.constellations.size(), 88U);
    ASSERT_EQ(code("CMa"), "q");   // the fourteenth
    const std::string cma = code("CMa");
    const std::string cen = code("Cen");
    const std::string sco = code("Sco");
    const std::string cyg = code("Cyg");
    // An entry has four fields parted by tabs: proper name, Greek letter with its index, number
    // and constellation byte. The ten-character column holds three for the number, three for the
    // letter, one for the index and three for the constellation, so "   Alp2Cen" gives a2 and no
    // number. A proper name alone still keeps its three tabs, while a star with neither gets an
    // empty entry.
    const struct {
        const char* proper;
        const char* column;
        std::string entry;
    } cases[] = {
        {"Sirius", "  9Alp CMa", "Sirius\ta\t9\t" + cma},
        {"", "   Alp2Cen", "\ta2\t\t" + cen},
        {"", "   Mu 1Sco", "\tm1\t\t" + sco},
        {"", " 61    Cyg", "\t\t61\t" + cyg},
        {"", "   Ome Sco", "\tw\t\t" + sco},
        {"Samaya", "          ", "Samaya\t\t\t"},
        {"", "          ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StarNameEntry(c.proper, c.column, texts, "test"), c.entry) << c.column;
    }
    // An unknown letter, an unknown constellation and a column that is not ten characters long are
    // errors, not empty fields.
    EXPECT_THROW(StarNameEntry("", "   Xyz Cyg", texts, "test"), std::runtime_error);
    EXPECT_THROW(StarNameEntry("", "   Alp Xyz", texts, "test"), std::runtime_error);
    EXPECT_THROW(StarNameEntry("", "short", texts, "test"), std::runtime_error);

    // Names come in as UTF-8. A letter the code page has is converted, one with a mark it lacks
    // falls back to the plain letter, a combining mark is dropped, and a star symbol becomes a
    // question mark. A sequence cut short at the end is refused.
    EXPECT_EQ(StarNameInWindows1252("S\xC4\x81maya", "t"), "Samaya");
    EXPECT_EQ(StarNameInWindows1252("M\xC3\xB6nch", "t"), "M\xF6nch");
    EXPECT_EQ(StarNameInWindows1252("Be\xCC\x81l", "t"), "Bel");
    EXPECT_EQ(StarNameInWindows1252("\xE2\x82\xAC\xE2\x98\x85", "t"), "\x80?");
    EXPECT_THROW(StarNameInWindows1252("bad\xC3", "t"), std::runtime_error);
}

TEST(StarSourceTables, ReadTheFixtureCopiesAndNameDamagedLines)
{
    const std::filesystem::path root = ORVANTA_STAR_FIXTURE_ROOT;
    // The last argument is the largest size accepted; the same file is refused further down with a
    // limit of 100 bytes.
    const std::vector<BSCStar> bright =
        ReadBSCStars(ReadStarSourceFile(root, "usr/share/xplanet/stars/BSC", 1 << 20), "BSC");
    ASSERT_EQ(bright.size(), 6U);
    // Magnitudes are in hundredths here, so -146 is -1.46.
    EXPECT_EQ(bright[0].magnitude, -146);
    EXPECT_EQ(bright[0].name, "  9Alp CMa");
    // Zero means that the catalogue gives no SAO number; the join can fill it in from the
    // cross-identifications.
    EXPECT_EQ(bright[3].sao, 0);
    EXPECT_EQ(bright[3].hr, 5460);
    // Right ascension is in hours in this catalogue: 2.5302 h is 37.953 degrees.
    EXPECT_DOUBLE_EQ(bright[2].rightAscension, 2.5302);

    const std::filesystem::path folder = "usr/share/stellarium/stars/default";
    const StarCrossIds ids = ReadStarCrossIds(ReadStarSourceFile(root, folder / "cross-id.dat", 1 << 20), "ids");
    EXPECT_EQ(ids.hipOfHR.at(5460), 71681);
    EXPECT_EQ(ids.saoOfHIP.at(57939), 62738);   // the first row of the HIP
    EXPECT_FALSE(ids.hipOfHR.contains(9999));
    const auto motions = ReadStarProperMotions(ReadStarSourceFile(root, folder / "hip_pm.dat", 1 << 20), "pm");
    EXPECT_DOUBLE_EQ(motions.at(32349).declination, -1223.07);
    const auto names = ReadStarProperNames(
        ReadStarSourceFile(root, "usr/share/stellarium/skycultures/western/star_names.fab", 1 << 20), "names");
    EXPECT_EQ(names.at(32349), "Sirius");
    EXPECT_EQ(names.at(57939), "Samaya");

    const struct {
        std::string text;
        const char* message;
    } damaged[] = {
        {"# head\n 1.0 2.0 3.0 \"  9Alp CMa\" 1 2\n", "BSC line 2: expected"},
        {" 1.0 2.0 3.0 \"  9Alp CM\" 1 2 3\n", "BSC line 1: no ten-character"},
        {" 1.0 25.0 3.0 \"  9Alp CMa\" 1 2 3\n", "BSC line 1: a position"},
        {" x 2.0 3.0 \"  9Alp CMa\" 1 2 3\n", "BSC line 1: \"x\" is not a number"},
    };
    for (const auto& d : damaged) {
        try {
            ReadBSCStars(d.text, "BSC");
            ADD_FAILURE() << d.message;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(d.message), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(ReadStarCrossIds("1\t\t2\t3\n", "ids"), std::runtime_error);
    EXPECT_THROW(ReadStarParallaxErrors("1\tnone\n", "plx"), std::runtime_error);
    EXPECT_THROW(ReadStarProperNames("12|Sirius\n", "names"), std::runtime_error);
    EXPECT_THROW(ReadStarSourceFile(root, "usr/share/xplanet/stars/BSC", 100), std::runtime_error);
    EXPECT_THROW(ReadStarSourceFile(root, "no/such/file", 100), std::runtime_error);
}

TEST(FaintStarFiles, CodesAndBandNames)
{
    // A magnitude has 32 steps, with 128 at 0.0, and fractions go up: 10.45 gives 128 + 334.4 =
    // 462.4, stored as 463, and -0.04 gives 126.72, stored as 127.
    const std::pair<double, int> codes[] = {{0.0, 128},  {1.0, 160},    {-0.04, 127},
                                            {9.0, 416},  {10.45, 463},  {0.05, 130}};
    for (const auto& [magnitude, code] : codes) {
        EXPECT_EQ(FaintMagnitudeCode(magnitude), code) << magnitude;
    }
    // The 24 bands are 7.5 degrees high and named by the edge nearer the equator in degrees and
    // minutes. Numbers 12 to 23 run north from the equator; 11 down to 0 run south, so 0 and 23
    // both start at 82 degrees 30 minutes.
    EXPECT_EQ(FaintBandName(12), "N0000");
    EXPECT_EQ(FaintBandName(13), "N0730");
    EXPECT_EQ(FaintBandName(23), "N8230");
    EXPECT_EQ(FaintBandName(11), "S0000");
    EXPECT_EQ(FaintBandName(0), "S8230");
}

TEST(FaintStarFiles, StarsAreNumberedWithinRegionsByCodeThenRightAscension)
{
    auto star = [](int region, std::uint16_t code, double rightAscension, bool tycho) {
        FaintStar s;
        s.region = region;
        s.magnitudeCode = code;
        s.rightAscension = rightAscension;
        s.tycho = tycho;
        return s;
    };
    // Hipparcos and Tycho-2 stars share one numbering.
    std::vector<FaintStar> stars = {star(7, 420, 0.3, true), star(2, 400, 0.1, false), star(7, 300, 0.9, false),
                                    star(7, 420, 0.2, false), star(2, 390, 0.5, true)};
    // Sorts the vector in place as well as numbering it, which the comparison below depends on.
    // Numbers start again from 1 in each region; in region 7 the two stars of code 420 are parted
    // by right ascension, whichever catalogue they come from.
    NumberFaintStars(stars);
    std::vector<std::tuple<int, int, double>> numbered;
    for (const FaintStar& s : stars) {
        numbered.emplace_back(s.region, s.number, s.rightAscension);
    }
    EXPECT_EQ(numbered, (std::vector<std::tuple<int, int, double>>{
                            {2, 1, 0.5}, {2, 2, 0.1}, {7, 1, 0.9}, {7, 2, 0.2}, {7, 3, 0.3}}));

    // A region takes up to 16383 stars, 2^14 - 1. One more has to fail the build, as its number
    // could not be kept apart.
    std::vector<FaintStar> crowded(16383, star(9, 500, 1.0, true));
    EXPECT_NO_THROW(NumberFaintStars(crowded));
    crowded.push_back(star(9, 501, 1.0, true));
    EXPECT_THROW(NumberFaintStars(crowded), std::runtime_error);
}

// A copy of the fixture text files with zone files the test writes: the
// bright stars' records, a second record of one HIP, a faint record beside
// the star without a HIP, a star of no HIP and two Tycho-2 stars.
class StarDataBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests work on a copy because some of them delete or change files. It has to be made
        // first, as Write does not create the folders it writes into.
        std::filesystem::copy(ORVANTA_STAR_FIXTURE_ROOT, root_.Path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path folder = root_.Path() / "usr/share/stellarium/stars/default";
        // Both records of HIP 71681 are needed: magnitude step 33 is 1.30 and step 20 is 0.00, so
        // the join has to choose by magnitude. Of the two stars without a HIP, the first lies
        // about 5 arcseconds from the bright star at (180, 10) and the second is near none.
        const std::vector<FixtureStar1> level0 = {
            {32349, 101.28716, -16.71612, 5, 30, 1, 37921, 0},  {91262, 279.23473, 38.78369, 20, 0, 2, 13023, 0},
            {11767, 37.95456, 89.26411, 40, 70, 3, 754, 0},      {71681, 219.90, -60.8356, 33, 80, 4, 74712, 0},
            {71681, 219.91, -60.8356, 20, 80, 4, 74712, 1},      {57939, 178.245, 37.7186, 85, 60, 0, 10900, 0},
            {0, 180.0013, 10.0002, 92, 60, 0, 0, 0},             {0, 30.0, -30.0, 95, 60, 0, 0, 0},
        };
        Write(folder / "stars_0_0v0_8.cat", Star1File(level0));
        // Levels 1 and 2 are well-formed files without stars: a zero count for each of their 80
        // and 320 zones.
        Write(folder / "stars_1_0v0_8.cat",
              ZoneFile(ZoneFileHead(0, 1, 0, 25500, 255), std::vector<std::string>(80), 28));
        Write(folder / "stars_2_0v0_8.cat",
              ZoneFile(ZoneFileHead(0, 2, 0, 25500, 255), std::vector<std::string>(320), 28));
        Write(folder / "stars_3_1v0_4.cat", Star2File({{10.0, 20.0, 0, 0}, {190.0, -45.0, 20, 60}}));
    }

    // Writes the bytes with their explicit length, since zone files contain zero bytes. The stream
    // is closed at the end of the statement, so the file is complete on return.
    static void Write(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    ScratchFolder root_;
};

TEST_F(StarDataBuildTest, JoinsBrightStarsToTheirRecords)
{
    const StarSources sources = ReadStarSources(root_.Path(), ORVANTA_STAR_TEXTS);
    // Eight records of level 0 and two of level 3.
    ASSERT_EQ(sources.zoneStars.size(), 10U);
    const BrightStarJoin join = JoinBrightStars(sources);
    // Of the six bright stars, five find a record by HIP. The sixth has no HIP, and the record
    // close to it is removed by position, which makes the six claimed records checked below.
    EXPECT_EQ(join.matchedByHIP, 5);
    EXPECT_EQ(join.removedByPosition, 1);
    EXPECT_EQ(join.withSAO, 5);
    EXPECT_EQ(join.nameEntries, 5);
    EXPECT_TRUE(join.fartherThanLimit.empty());
    ASSERT_EQ(join.stars.size(), 6U);

    // Returns a copy of the star with this SAO number. The number must be present, as the result
    // of the search is used unchecked.
    auto bySAO = [&join](std::int32_t sao) {
        return *std::find_if(join.stars.begin(), join.stars.end(),
                             [sao](const datawriter::SAOStarInput& s) { return s.saoNumber == sao; });
    };
    const datawriter::SAOStarInput sirius = bySAO(151881);
    EXPECT_NEAR(sirius.rightAscension / kRadiansPerDegree, 101.28716, 1e-7);
    EXPECT_EQ(sirius.magnitude, -146);
    EXPECT_EQ(sirius.spectralCode, 31);
    // In tenths of a parsec: 1000000 / 37921 is 26.4. The star of parallax 754 gets 1326 in the
    // same way.
    EXPECT_EQ(sirius.distance, 26);
    // Colour step 30 is an index of 0.445, stored as 44 hundredths.
    EXPECT_EQ(sirius.colourIndex, std::lround((30 * 4.0 / 127.0 - 0.5) * 100.0));
    EXPECT_EQ(sirius.properMotionRA, -546);
    EXPECT_EQ(sirius.properMotionDec, -1223);
    // Here -999 marks a missing value. That is why a real motion of -999 has to be moved to -998
    // further down.
    EXPECT_EQ(sirius.radialVelocity, -999);
    EXPECT_EQ(sirius.nameEntry, std::string("Sirius\ta\t9\tq"));
    EXPECT_EQ(bySAO(308).spectralCode, 48);
    EXPECT_EQ(bySAO(308).distance, 1326);

    // SAO 0 in the catalogue: the cross-identification's; the record of
    // the HIP closest in magnitude (1.30 against 1.33, not 0.00); no
    // parallax error, no distance.
    const datawriter::SAOStarInput alphaCentauri = bySAO(252839);
    EXPECT_NEAR(alphaCentauri.rightAscension / kRadiansPerDegree, 219.90, 1e-6);
    EXPECT_EQ(alphaCentauri.distance, 0);
    EXPECT_EQ(alphaCentauri.properMotionRA, -3600);
    EXPECT_EQ(alphaCentauri.spectralCode, 52);

    // A parallax under three times its error gives no distance; a motion of
    // -999 is written -998 and a huge one clamped.
    const datawriter::SAOStarInput samaya = bySAO(62738);
    EXPECT_EQ(samaya.distance, 0);
    EXPECT_EQ(samaya.properMotionRA, -998);
    EXPECT_EQ(samaya.properMotionDec, 32767);
    EXPECT_EQ(samaya.spectralCode, 200);
    EXPECT_EQ(samaya.nameEntry, "Samaya\t\t\t");

    // Without a HIP: the catalogue's position and no SAO number, colour,
    // motion or entry; the faint record beside it is taken away.
    const datawriter::SAOStarInput lone = bySAO(-999);
    EXPECT_NEAR(lone.rightAscension / kRadiansPerDegree, 180.0, 1e-9);
    EXPECT_EQ(lone.colourIndex, 0);
    EXPECT_EQ(lone.properMotionRA, -999);
    EXPECT_TRUE(lone.nameEntry.empty());
    EXPECT_EQ(std::count(join.claimed.begin(), join.claimed.end(), true), 6);

    // Brightest first.
    for (std::size_t i = 1; i < join.stars.size(); ++i) {
        EXPECT_LE(join.stars[i - 1].magnitude, join.stars[i].magnitude);
    }
}

TEST_F(StarDataBuildTest, WritesEveryFileAndReportsTheFigures)
{
    const ScratchFolder out;
    // The build prints its figures to standard output, so it has to be captured before the build
    // starts.
    testing::internal::CaptureStdout();
    BuildStarCatalogues(root_.Path(), ORVANTA_STAR_TEXTS, out.Path());
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find("Sirius (HIP 32349) decodes to RA 101.28716 deg, Dec -16.71612 deg"), std::string::npos);
    EXPECT_NE(report.find("Stars.ssd: 6 stars (5 with SAO numbers), 5 name entries"), std::string::npos) << report;
    // Ten zone records less the six claimed by bright stars leave four: the second record of HIP
    // 71681, the star at (30, -30) and the two of level 3.
    EXPECT_NE(report.find("48 faint files: 4 stars (2 Hipparcos, 2 Tycho-2); 6 of the 10 zone records"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("farther than 10\" from their catalogue position: 0"), std::string::npos) << report;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out.Path())) {
        files += entry.path().extension() == ".ssd" ? 1 : 0;
    }
    // Stars.ssd and 48 faint files, two for each of the 24 bands, marked H and T. Bands without a
    // star get their files too, as four stars cannot fill 48.
    EXPECT_EQ(files, 49U);
    EXPECT_TRUE(std::filesystem::exists(out / "GSC S0000 T.ssd"));
    EXPECT_TRUE(std::filesystem::exists(out / "GSC N8230 H.ssd"));
}

TEST_F(StarDataBuildTest, AMissingPackageFileNamesIt)
{
    // The rest of the package stays in place, so the message can only be about this file.
    std::filesystem::remove(root_ / "usr/share/stellarium/stars/default/hip_pm.dat");
    try {
        ReadStarSources(root_.Path(), ORVANTA_STAR_TEXTS);
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("hip_pm.dat"), std::string::npos) << error.what();
    }
}

// A join by HIP whose record lies more than 1' from the catalogue place,
// beyond what the proper motion explains, is refused: the star keeps its
// catalogue place and takes nothing of that HIP, and the record stays free.
TEST(BrightStarJoinRefusal, FarRecordsAreRefusedUnlessTheMotionExplainsThem)
{
    // The first two are accepted: 50 arcseconds is within the limit, and 20000 milliarcseconds a
    // year covers 120 arcseconds in six years. The last has some motion, but 0.1 arcseconds a year
    // would need millions of years for 72 degrees.
    const struct {
        const char* what;
        double offsetArcseconds;
        double motionMasPerYear;
        bool refused;
    } cases[] = {
        {"a record 50\" off", 50.0, 0.0, false},
        {"a record 2' off, 20\"/yr of motion", 120.0, 20000.0, false},
        {"a record 2' off without motion", 120.0, 0.0, true},
        {"a record 72 degrees off", 72.0 * 3600.0, 100.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StarSources sources;
        // Declination 10 degrees and right ascension 6 hours, magnitude 5.00, HR 7 and SAO 1234.
        // The HR number leads through the cross-identifications to HIP 77, the number of the
        // record.
        sources.bright.push_back(BSCStar{10.0, 6.0, 500, "          ", 7, 0, 1234});
        sources.crossIds.hipOfHR[7] = 77;
        sources.properMotions[77] = StarProperMotion{0.0, c.motionMasPerYear};
        sources.spectralTypes.emplace_back();
        ZoneStar record;
        record.hip = 77;
        record.magnitude = 5.0;
        record.colourIndex = 150;
        // Six hours are 90 degrees. The offset is put into declination alone, where an arcsecond
        // has its full size whatever the position.
        record.direction = StarFixtureDirection(90.0, 10.0 + c.offsetArcseconds / 3600.0);
        sources.zoneStars.push_back({record, 0});

        const BrightStarJoin join = JoinBrightStars(sources);
        ASSERT_EQ(join.stars.size(), 1U);
        const datawriter::SAOStarInput& star = join.stars.front();
        EXPECT_EQ(join.refused.size(), c.refused ? 1U : 0U);
        // The flags stand in the order of the zone records. A refused record must stay unclaimed,
        // so that it can still be written as a faint star.
        EXPECT_EQ(join.claimed.front(), !c.refused);
        const double expectedDeclination = c.refused ? 10.0 : 10.0 + c.offsetArcseconds / 3600.0;
        EXPECT_NEAR(star.declination / kRadiansPerDegree, expectedDeclination, 1e-9);
        EXPECT_EQ(star.colourIndex, c.refused ? 0 : 150);
        // The SAO number and the magnitude come from the bright star catalogue, so they are the
        // same whether the record is accepted or not.
        EXPECT_EQ(star.saoNumber, 1234);
        EXPECT_EQ(star.magnitude, 500);
    }
}

// The fainter of a pair under one HIP has the pair's type, whether the
// brighter star takes the only record of the HIP or the fainter's own
// record names no type; with none, a blue pair would be drawn half red.
TEST(BrightStarJoinSpectralTypes, BothStarsOfAPairUnderOneHIPHaveThePairsType)
{
    const struct {
        const char* what;
        bool fainterRecord;
    } cases[] = {{"one record for the pair", false}, {"the fainter's record without a type", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StarSources sources;
        sources.bright.push_back(BSCStar{-63.0992, 12.4433, 133, "          ", 4730, 108248, 251904});
        sources.bright.push_back(BSCStar{-63.0994, 12.4435, 173, "          ", 4731, 108249, 0});
        // Both HR numbers lead to one HIP, so the two stars compete for its records. The record of
        // 1.3 is nearer to 1.33 than to 1.73 and goes to the brighter star.
        sources.crossIds.hipOfHR[4730] = 60718;
        sources.crossIds.hipOfHR[4731] = 60718;
        sources.spectralTypes = {"", "B0.5IV"};
        ZoneStar record;
        record.hip = 60718;
        record.magnitude = 1.3;
        record.spectralLine = 1;
        record.direction = StarFixtureDirection(12.4433 * 15.0, -63.0992);
        sources.zoneStars.push_back({record, 0});
        if (c.fainterRecord) {
            record.magnitude = 1.7;
            record.spectralLine = 0;
            record.direction = StarFixtureDirection(12.4435 * 15.0, -63.0994);
            sources.zoneStars.push_back({record, 0});
        }

        const BrightStarJoin join = JoinBrightStars(sources);
        ASSERT_EQ(join.stars.size(), 2U);
        EXPECT_EQ(join.matchedByHIP, c.fainterRecord ? 2 : 1);
        EXPECT_EQ(join.stars[0].spectralCode, 20);
        // B0.5IV has the code 20. The fainter star gets it in both cases, from its companion's
        // record.
        EXPECT_EQ(join.stars[1].spectralCode, 20);
        EXPECT_EQ(join.withoutSpectralType, 0);
    }
}

// A cross-identification that names a star far from the catalogue's place
// is refused, and the build fails naming the star, which is no known
// catalogue difference.
TEST_F(StarDataBuildTest, AnUnknownRefusedJoinFailsTheBuild)
{
    const std::filesystem::path crossIds = root_ / "usr/share/stellarium/stars/default/cross-id.dat";
    std::ifstream in(crossIds);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string vega = "91262\t\t67174\t172167\t7001";
    // Checked first, because replacing at a position that was not found would throw and hide the
    // reason.
    ASSERT_NE(text.find(vega), std::string::npos);
    // Vega's row now gives HIP 57939, which the fixture has at another part of the sky. The record
    // is found but lies far beyond the limit.
    text.replace(text.find(vega), vega.size(), "57939\t\t67174\t172167\t7001");
    // The text has been read completely by now, so the file can be overwritten. The temporary
    // stream writes everything out and closes before the build reads it.
    std::ofstream(crossIds, std::ios::binary) << text;

    const ScratchFolder out;
    testing::internal::CaptureStdout();
    try {
        BuildStarCatalogues(root_.Path(), ORVANTA_STAR_TEXTS, out.Path());
        ADD_FAILURE() << "the build went on";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("not known catalogue differences: HR 7001"), std::string::npos)
            << error.what();
    }
    // Taken after the try block, so the capture ends whether or not the build threw. The report
    // must already name the star and the wrong HIP, which shows that it is printed ahead of the
    // failure.
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find("HR 7001 (HIP 57939):"), std::string::npos) << report;
}

} // namespace
