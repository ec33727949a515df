/*
 * Checks what ReadSolarBodies makes of JSON tables: first the shipped one, then small ones built
 * here as text. The small tables all start from kValidTable, a Sun and one planet. Damaged swaps
 * one piece of it to provoke a refusal, and WithSatellite appends a moon as third body; the
 * lambdas of the last test push further JSON through WithSatellite's plane argument. The texts are
 * written to a ScratchFolder, because the reader takes a path. The expected numbers are worked out
 * in degrees, kilometres and days, while the reader returns radians, au and Julian centuries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tools/planetdata/solar_bodies.h"

namespace {

// Degrees in one radian, about 57.3: multiplying by it turns the reader's radians into degrees,
// and dividing goes the other way.
constexpr double kRadianInDegrees = 180.0 / 3.14159265358979323846;

// Pins the shipped table itself, so an edit to the data file that changes one of these values has
// to be made here as well.
TEST(SolarBodies, ShippedTableGivesTheBodyTree)
{
    const SolarBodiesSource source = ReadSolarBodies(std::string(ORVANTA_DATA_DIR) + "/solar-bodies.json");
    EXPECT_EQ(source.fileFlag, 1);
    EXPECT_EQ(source.elementTolerance, 0.01);
    ASSERT_EQ(source.bodies.size(), 36u);
    // The map holds pointers into source.bodies, which stay valid because source is const and
    // lives to the end of the test.
    std::map<std::string, const SolarBodySource*> byName;
    for (const SolarBodySource& body : source.bodies) {
        byName[body.name] = &body;
    }
    // One row per body to compare: the ids and codes of its record, and the series its position is
    // computed from. The parent is given by id, so Io's 9 is Jupiter and Titan's 17 is Saturn.
    struct Expected {
        const char* name;
        int id, parent, kind, type;
        BodySeries series;
    };
    for (const Expected& e : {Expected{"Sun", 1, 0, 1, 7, BodySeries::kNone},
                              Expected{"Earth", 4, 1, 7, 1, BodySeries::kPlanet},
                              Expected{"Moon", 5, 4, 6, 3, BodySeries::kMoon},
                              Expected{"Saturn", 17, 1, 2, 1, BodySeries::kPlanet},
                              Expected{"Neptune", 34, 1, 3, 1, BodySeries::kPlanet},
                              Expected{"Pluto", 37, 1, 5, 1, BodySeries::kPluto},
                              Expected{"Phobos", 7, 6, 0, 3, BodySeries::kNone},
                              Expected{"Io", 10, 9, 0, 3, BodySeries::kNone},
                              Expected{"Thebe", 16, 9, 0, 3, BodySeries::kNone},
                              Expected{"Nereid", 36, 34, 0, 3, BodySeries::kNone},
                              Expected{"Titan", 23, 17, 0, 3, BodySeries::kNone},
                              Expected{"Phoebe", 26, 17, 0, 3, BodySeries::kNone},
                              Expected{"Oberon", 32, 28, 0, 3, BodySeries::kNone}}) {
        SCOPED_TRACE(e.name);
        // Must come before the lookup below: operator[] on a name that is not there would insert a
        // null pointer, which the next line would dereference.
        ASSERT_TRUE(byName.count(e.name));
        const SolarBodySource& body = *byName[e.name];
        EXPECT_EQ(body.id, e.id);
        EXPECT_EQ(body.parentId, e.parent);
        EXPECT_EQ(body.recordKind, e.kind);
        EXPECT_EQ(body.bodyType, e.type);
        EXPECT_EQ(body.series, e.series);
    }
    EXPECT_TRUE(byName["Sun"]->keplerElements);
    EXPECT_EQ(byName["Earth"]->pictureId, 10300);
    EXPECT_EQ(byName["Earth"]->seriesFile, "vsop87d/VSOP87D.ear");
    EXPECT_EQ(byName["Moon"]->elementsFrame, 4);
    // Every moon of another planet moves over its Laplace plane, with the
    // picture id of its planet's plus ten times its rank.
    for (const SolarBodySource& body : source.bodies) {
        // Kind 0 leaves out the Earth's Moon, which has kind 6, a series of its own and elements
        // in frame 4.
        if (body.recordKind == 0) {
            SCOPED_TRACE(body.name);
            EXPECT_TRUE(body.planeElements);
            EXPECT_EQ(body.elementsFrame, 2);
            EXPECT_EQ(body.iconId, 0);
        }
    }
    EXPECT_EQ(byName["Io"]->pictureId, 10510);
    EXPECT_EQ(byName["Triton"]->pictureId, 10810);
    // The tilt of the plane is the angle between its pole and the frame's pole, so a pole at
    // declination 64.495 degrees gives 90 - 64.495 = 25.505 degrees.
    EXPECT_NEAR(byName["Io"]->plane.p0 * kRadianInDegrees, 90.0 - 64.495, 1e-12);
    // The semi-major axis of 421800 km divided by the kilometres in one au, about 0.00282 au.
    EXPECT_NEAR(byName["Io"]->elements.a0, 421800.0 / 149597870.7, 1e-15);

    // Units brought into the record's: au, solar masses, radians per century.
    const SolarBodySource& jupiter = *byName["Jupiter"];
    // The table gives an equatorial radius and the record keeps a diameter, hence the factor 2
    // before the division into au.
    EXPECT_NEAR(jupiter.diameter, 2.0 * 71492.0 / 149597870.7, 1e-15);
    // The table holds the Sun's mass over the body's, and the record the reciprocal: the body's
    // mass in solar masses.
    EXPECT_NEAR(jupiter.mass, 1.0 / 1047.348644, 1e-15);
    EXPECT_EQ(jupiter.absoluteMagnitude, -940);
    // The last pole entry is the rotation rate: degrees per day times 36525 days per century, then
    // into radians. The result is about 230000, which is why the tolerance is far wider than for
    // the small values around it.
    EXPECT_NEAR(byName["Earth"]->pole[5], 360.9856235 * 36525.0 / kRadianInDegrees, 1e-6);
    const KessCoefficients& pluto = byName["Pluto"]->elements;
    // Already in au in the table, so it must come through unchanged and is compared exactly. The
    // angles below pass through radians and back, so they get a tolerance.
    EXPECT_EQ(pluto.a0, 39.48686035);
    EXPECT_NEAR(pluto.LRate * kRadianInDegrees, 145.18042903, 1e-9);
    EXPECT_NEAR(pluto.LAcceleration * kRadianInDegrees, -0.01262724, 1e-12);
    EXPECT_NEAR(pluto.varpi0 * kRadianInDegrees, 224.09702598, 1e-9);
}

// A two-body table that reads; each case damages one thing.
const std::string kValidTable = R"({
  "fileFlag": {"value": 1, "source": "s"},
  "elementToleranceCenturies": {"value": 0.01, "source": "s"},
  "sources": {"s": "a source"},
  "bodies": [
    {"name": "Sun", "id": 1, "parent": 0, "recordKind": 1, "bodyType": 7, "pictureId": 10000, "iconId": 0,
     "bodyColour": [1, 2, 3], "orbitColour": [1, 2, 3], "equatorialRadiusKm": 696000, "sunMassRatio": 1,
     "absoluteMagnitude": -26.74,
     "pole": {"ra": 0, "raRatePerCentury": 0, "dec": 90, "decRatePerCentury": 0, "W": 0, "WRatePerDay": 1},
     "elements": {"class": "KEPL", "frame": 0, "epoch": 0},
     "sources": {"ids": "s", "colours": "s", "equatorialRadiusKm": "s", "sunMassRatio": "s",
                 "absoluteMagnitude": "s", "pole": "s", "elements": "s"}},
    {"name": "Rock", "id": 2, "parent": 1, "recordKind": 3, "bodyType": 1, "pictureId": 10001, "iconId": 0,
     "series": "vsop87d/VSOP87D.mer",
     "bodyColour": [1, 2, 3], "orbitColour": [1, 2, 3], "equatorialRadiusKm": 1000, "sunMassRatio": 1e7,
     "absoluteMagnitude": 1,
     "pole": {"ra": 0, "raRatePerCentury": 0, "dec": 90, "decRatePerCentury": 0, "W": 0, "WRatePerDay": 1},
     "elements": {"class": "KESS", "frame": 0, "epoch": 0, "a": [1, 0], "e": [0.1, 0], "i": [1, 0],
                  "L": [10, 36000, 0], "varpi": [20, 0], "node": [30, 0, 0]},
     "sources": {"ids": "s", "series": "s", "colours": "s", "equatorialRadiusKm": "s", "sunMassRatio": "s",
                 "absoluteMagnitude": "s", "pole": "s", "elements": "s"}}
  ]
})";

// Returns the valid table with the last occurrence of from replaced by to. Searching from the end
// matters: many keys stand in both bodies, and the last match is the one in Rock, the second body.
// If from is absent, rfind gives npos and replace throws std::out_of_range, so a case that no
// longer fits the table fails instead of passing unnoticed.
std::string Damaged(const std::string& from, const std::string& to)
{
    std::string table = kValidTable;
    const std::size_t at = table.rfind(from);
    table.replace(at, from.size(), to);
    return table;
}

TEST(SolarBodies, DamagedTablesAreRefused)
{
    ScratchFolder folder;
    // The undamaged table has to read first; otherwise the refusals below could come from
    // something other than the damage.
    EXPECT_EQ(ReadSolarBodies(folder.Write("valid.json", kValidTable)).bodies.size(), 2u);
    const std::pair<const char*, const char*> cases[] = {
        {R"("series": "s", )", ""},                              // a value group without a source
        {R"("elements": "s"}})", R"("elements": "t"}})"},       // a source not listed
        {R"("recordKind": 3)", R"("recordKind": 5)"},           // kind that does not match the series
        {R"("id": 2)", R"("id": 1)"},                            // id used twice
        {R"("parent": 1, "recordKind": 3)", R"("parent": 9, "recordKind": 3)"},  // parent not listed
        {R"("pictureId": 10001)", R"("pictureId": 10000)"},     // picture id used twice
        {R"("name": "Rock")", R"("name": "A name that is longer than thirty-nine characters")"},
        {R"("e": [0.1, 0])", R"("e": [1.5, 0])"},               // not an ellipse
        {R"("L": [10, 36000, 0])", R"("L": [10, 36000])"},      // polynomial too short
        {R"("WRatePerDay": 1},
     "elements": {"class": "KESS")", R"("WRatePerDay": "1"},
     "elements": {"class": "KESS")"},                            // not a number
        {R"("frame": 0, "epoch": 0, "a")", R"("frame": 6, "epoch": 0, "a")"},  // frame code above 5
        {R"("class": "KESS")", R"("class": "KSSS")"},           // a class the source table cannot give
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        const std::string table = Damaged(from, to);
        // Guards against a case whose replacement equals the original text, which would leave the
        // table valid.
        ASSERT_NE(table, kValidTable);
        EXPECT_THROW(ReadSolarBodies(folder.Write("damaged.json", table)), std::runtime_error);
    }
    // Kept apart from the cases above because it damages the head of the table, not a body: only a
    // file flag of 1 is accepted here.
    EXPECT_THROW(ReadSolarBodies(folder.Write("flag.json", Damaged(R"({"value": 1, "source": "s"})",
                                                                   R"({"value": 2, "source": "s"})"))),
                 std::runtime_error);
    // Text that is not complete JSON has to surface as std::runtime_error too, or as a type
    // derived from it, like the refusals of content.
    EXPECT_THROW(ReadSolarBodies(folder.Write("syntax.json", "{")), std::runtime_error);
}

// The valid table with a moon of the second body whose published mean
// elements go over its Laplace plane (inclination 0.5 degrees) or, with
// the plane left out, are written as 'KESS' (inclination 150 degrees).
std::string WithSatellite(const char* elementsClass, const char* plane, double inclination)
{
    // Begins with a comma because it is spliced in right after Rock's closing brace, and ends with
    // the brackets that close the whole table. The plane text lands just before the brace that
    // closes "elements", so it must be empty or begin with a comma itself.
    const std::string moon = std::string(R"(,
    {"name": "Moonlet", "id": 3, "parent": 2, "recordKind": 0, "bodyType": 3, "pictureId": 10011, "iconId": 0,
     "bodyColour": [1, 2, 3], "orbitColour": [1, 2, 3], "equatorialRadiusKm": 100, "sunMassRatio": 1e12,
     "absoluteMagnitude": 5,
     "pole": {"ra": 0, "raRatePerCentury": 0, "dec": 90, "decRatePerCentury": 0, "W": 0, "WRatePerDay": 1},
     "elements": {"class": ")") + elementsClass + R"(", "frame": 2, "epochJulianDay": 2451910.25,
                  "aKm": 149597.8707, "e": 0.01, "w": 40, "M": 300, "i": )" + std::to_string(inclination) +
                             R"(, "node": 10, "meanMotionPerDay": 2, "apsidalPeriodYears": 4,
                  "nodalPeriodYears": -8)" + plane + R"(},
     "sources": {"ids": "s", "colours": "s", "equatorialRadiusKm": "s", "sunMassRatio": "s",
                 "absoluteMagnitude": "s", "pole": "s", "elements": "s"}}
  ]
})";
    std::string table = kValidTable;
    // Swaps the closing brackets of the valid table for the moon, which brings its own copy of
    // them.
    table.replace(table.rfind("\n  ]\n}"), std::string("\n  ]\n}").size(), moon);
    return table;
}

// Follows one set of published elements through the conversion by hand, first over a Laplace plane
// and then without one, and ends with the sets that must be refused.
TEST(SolarBodies, SatelliteMeanElementsBecomeStoredSets)
{
    ScratchFolder folder;
    const char* laplacePole = R"(, "laplacePole": {"ra": 268, "dec": 64})";
    // The moon is the third body, hence index 2. It is copied out because the source it came from
    // is a temporary that ends with this statement.
    const SolarBodySource keds =
        ReadSolarBodies(folder.Write("keds.json", WithSatellite("KEDS", laplacePole, 0.5))).bodies.at(2);
    EXPECT_EQ(keds.recordKind, 0);
    EXPECT_FALSE(keds.keplerElements);
    EXPECT_TRUE(keds.planeElements);
    EXPECT_EQ(keds.elementsFrame, 2);
    // 2451910.25 less the Julian day of J2000.0, 2451545.0, is 365.25 days, and 365.25 / 36525 is
    // 0.01 century.
    EXPECT_NEAR(keds.elementsEpoch, 0.01, 1e-15);  // 365 days after J2000.0
    // The plane: J = 90 - 64, N = 268 + 90; the node counted from N.
    EXPECT_NEAR(keds.plane.p0 * kRadianInDegrees, 26.0, 1e-12);
    EXPECT_NEAR(keds.plane.q0 * kRadianInDegrees, 358.0, 1e-12);
    // The plane is fixed, so its tilt has no rate.
    EXPECT_EQ(keds.plane.p1, 0.0);
    const KessCoefficients& c = keds.elements;
    // 149597.8707 km is a thousandth of an au.
    EXPECT_NEAR(c.a0, 0.001, 1e-15);
    EXPECT_EQ(c.e0, 0.01);
    EXPECT_NEAR(c.i0 * kRadianInDegrees, 0.5, 1e-12);
    // The angles pile up: node 358 + 10 = 368, longitude of periapsis 368 + 40 = 408, mean
    // longitude 408 + 300 = 708 degrees. They are stored as sums and not brought back below 360,
    // so the expected values must not be either.
    EXPECT_NEAR(c.node0 * kRadianInDegrees, 368.0, 1e-12);
    EXPECT_NEAR(c.varpi0 * kRadianInDegrees, 408.0, 1e-12);
    EXPECT_NEAR(c.L0 * kRadianInDegrees, 708.0, 1e-12);
    // 2 degrees a day over the 36525 days of a century.
    EXPECT_NEAR(c.LRate * kRadianInDegrees, 2.0 * 36525.0, 1e-9);
    // The node regresses a turn in 8 years (a negative period); the
    // periapsis advances a turn in 4 years from the node.
    EXPECT_NEAR(c.nodeRate * kRadianInDegrees, -4500.0, 1e-9);
    // Rates are per century: 360 / -8 years x 100 = -4500 degrees for the node and 360 / 4 x 100 =
    // 9000 for the periapsis relative to it. The longitude of periapsis moves by their sum, 4500.
    EXPECT_NEAR(c.varpiRate * kRadianInDegrees, -4500.0 + 9000.0, 1e-9);

    const SolarBodySource kess =
        ReadSolarBodies(folder.Write("kess.json", WithSatellite("KESS", "", 150.0))).bodies.at(2);
    // Without a plane the node keeps its published 10 degrees, with no 358 added, while the rates
    // come out as before.
    EXPECT_FALSE(kess.planeElements);
    EXPECT_NEAR(kess.elements.i0 * kRadianInDegrees, 150.0, 1e-12);
    EXPECT_NEAR(kess.elements.node0 * kRadianInDegrees, 10.0, 1e-12);
    EXPECT_NEAR(kess.elements.varpiRate * kRadianInDegrees, -4500.0 + 9000.0, 1e-9);

    std::string fixed = WithSatellite("KEDS", laplacePole, 0.5);
    // The counts 23 and 22 are the lengths of the texts being replaced; they have to follow any
    // change to these keys or values in WithSatellite.
    fixed.replace(fixed.find(R"("apsidalPeriodYears": 4)"), 23, R"("apsidalPeriodYears": 0)");
    fixed.replace(fixed.find(R"("nodalPeriodYears": -8)"), 22, R"("nodalPeriodYears": 0)");
    const KessCoefficients still = ReadSolarBodies(folder.Write("fixed.json", fixed)).bodies.at(2).elements;
    EXPECT_EQ(still.nodeRate, 0.0);  // a period of 0 keeps the ellipse fixed
    EXPECT_EQ(still.varpiRate, 0.0);

    // Three refusals: 'KEDS' without the pole its plane is built from, 'KEPL' for a moon given by
    // mean elements, and a pole at declination 91, beyond the 90 degrees a declination can reach.
    EXPECT_THROW(ReadSolarBodies(folder.Write("no-plane.json", WithSatellite("KEDS", "", 0.5))), std::runtime_error);
    EXPECT_THROW(ReadSolarBodies(folder.Write("kepl.json", WithSatellite("KEPL", "", 0.5))), std::runtime_error);
    EXPECT_THROW(ReadSolarBodies(folder.Write("pole.json",
                                              WithSatellite("KEDS", R"(, "laplacePole": {"ra": 1, "dec": 91})", 0.5))),
                 std::runtime_error);
}

// A libration of the mean longitude over a Laplace plane is kept in radians
// and centuries, with its forced eccentricity if given; without the plane,
// or without a period, it is refused.
TEST(SolarBodies, AMeanLongitudeLibrationNeedsAPlaneAndAPeriod)
{
    ScratchFolder folder;
    // Puts the libration block behind the plane text and hands both to WithSatellite as one. The
    // period comes as text so that it goes into the JSON exactly as written.
    const auto withLibration = [](const char* plane, const char* period) {
        const std::string elements = std::string(plane) +
                                     R"(, "meanLongitudeLibration": {"amplitudeDegrees": 45, "periodDays": )" + period +
                                     R"(, "phaseDegrees": 90})";
        return WithSatellite("KEDS", elements.c_str(), 0.5);
    };
    const char* laplacePole = R"(, "laplacePole": {"ra": 268, "dec": 64})";
    const SolarBodySource moon =
        ReadSolarBodies(folder.Write("kedl.json", withLibration(laplacePole, "36525"))).bodies.at(2);
    ASSERT_TRUE(moon.libration.has_value());
    EXPECT_NEAR(moon.libration->amplitude * kRadianInDegrees, 45.0, 1e-12);
    // 36525 days are exactly one century.
    EXPECT_NEAR(moon.libration->period, 1.0, 1e-15);
    EXPECT_NEAR(moon.libration->phase * kRadianInDegrees, 90.0, 1e-12);
    // The same moon without the block must leave the optional empty, not filled with zeros.
    EXPECT_FALSE(ReadSolarBodies(folder.Write("keds.json", WithSatellite("KEDS", laplacePole, 0.5)))
                     .bodies.at(2)
                     .libration.has_value());

    // Unlike the apsidal and nodal periods, where 0 stands for no motion, a libration period of 0
    // is refused.
    EXPECT_THROW(ReadSolarBodies(folder.Write("no-period.json", withLibration(laplacePole, "0"))), std::runtime_error);

    // A forced eccentricity keeps its length; its pericentre is counted from
    // the plane's node, as node + w are. A length of 1 or more is refused.
    const auto withForced = [&](const char* e) {
        std::string table = withLibration(laplacePole, "36525");
        const std::string phase = R"("phaseDegrees": 90})";
        // The matched text includes the brace that closes the libration block, so the replacement
        // ends in two braces: one for the forced eccentricity and one for the block around it.
        table.replace(table.find(phase), phase.size(),
                      std::string(R"("phaseDegrees": 90, "forcedEccentricity": {"e": )") + e +
                          R"(, "pericentreLongitudeDegrees": 30}})");
        return table;
    };
    // With no forced eccentricity in the table its length reads as 0.
    EXPECT_EQ(moon.forcedEccentricity.e, 0.0);
    const SolarBodySource forced = ReadSolarBodies(folder.Write("forced.json", withForced("0.02"))).bodies.at(2);
    EXPECT_EQ(forced.forcedEccentricity.e, 0.02);
    // 268 + 90 is the plane's node N, 358 degrees, and the pericentre's 30 are added to it: 388,
    // again left above a full turn.
    EXPECT_NEAR(forced.forcedEccentricity.varpi * kRadianInDegrees, 268.0 + 90.0 + 30.0, 1e-12);
    EXPECT_THROW(ReadSolarBodies(folder.Write("forced-too-long.json", withForced("1"))), std::runtime_error);
    std::string overEquator = withLibration("", "100");
    // The class has to change too. A 'KEDS' moon without a plane is refused anyway, so only as
    // 'KESS', which needs no plane, does the refusal show that the libration needs one.
    overEquator.replace(overEquator.find(R"("class": "KEDS")"), 15, R"("class": "KESS")");
    EXPECT_THROW(ReadSolarBodies(folder.Write("no-plane.json", overEquator)), std::runtime_error);
}

} // namespace
