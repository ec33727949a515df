/*
 * Tests reading VSOP87 version D files and evaluating their series. The full files are compared
 * with the authors' check values and with their own term counts; small files, built line by line
 * with Header and Term, test the arithmetic and the errors. Files number the coordinates L, B, R
 * from 1, while planet.series and EvaluateVsopCoordinate count them from 0, so Header(3, 0, 1)
 * fills series[2][0].
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/tools/planetdata/vsop87_check_values.h"
#include "tests/support/scratch_folder.h"
#include "tools/planetdata/vsop87_series.h"

namespace {

// Path of a planet's file from the upper-case name the check values use. An unknown name makes
// at() throw std::out_of_range.
std::string FileOf(const std::string& body)
{
    static const std::map<std::string, std::string> kFiles = {
        {"MERCURY", "mer"}, {"VENUS", "ven"},  {"EARTH", "ear"},  {"MARS", "mar"},
        {"JUPITER", "jup"}, {"SATURN", "sat"}, {"URANUS", "ura"}, {"NEPTUNE", "nep"}};
    return std::string(ORVANTA_VSOP87D_DIR) + "/VSOP87D." + kFiles.at(body);
}

// A header record and term records in the authors' column layout.
std::string Header(int coordinate, int power, int count, const char* body = "EARTH  ")
{
    char line[200];
    // The fields stand in fixed columns, so a body name has to be padded to seven characters, as
    // "EARTH  " and "MARS   " are; a shorter one would shift whatever follows it.
    std::snprintf(line, sizeof line,
                  " VSOP87 VERSION D4    %s   VARIABLE %d (LBR)       *T**%d%7d TERMS    HELIOCENTRIC\n", body,
                  coordinate, power, count);
    return line;
}

// One term A cos(B + C tau). The twelve integers and the two numbers before A are written as
// zeros, since these tests use just A, B and C. Eleven decimals are kept, so finer digits in an
// argument are lost.
std::string Term(int coordinate, int power, int rank, double A, double B, double C)
{
    char line[200];
    std::snprintf(line, sizeof line, " 43%d%d%5d  0  0  0  0  0  0  0  0  0  0  0  0 %14.11f %17.11f %17.11f %13.11f %19.11f\n",
                  coordinate, power, rank, 0.0, 0.0, A, B, C);
    return line;
}

} // namespace

TEST(Vsop87Series, FullSeriesReproduceTheAuthorsCheckValues)
{
    const std::vector<CheckValue> checks = ReadCheckValues();
    // Guards the loop below, which would pass without checking anything if the check file were
    // read as empty.
    ASSERT_EQ(checks.size(), 80u);
    std::map<std::string, VsopPlanet> planets;
    for (const CheckValue& check : checks) {
        // Each planet's file is read at its first check value and kept, as reading it anew for all
        // 80 would repeat the slowest step.
        if (!planets.contains(check.body)) {
            planets.emplace(check.body, ReadVsopFile(FileOf(check.body)));
        }
        const VsopPlanet& planet = planets.at(check.body);
        EXPECT_EQ(planet.body, check.body);
        EXPECT_EQ(planet.version, 4);
        const VsopPosition position = EvaluateVsop(planet, VsopMillennia(check.julianDay));
        EXPECT_NEAR(position.l, check.l, 1e-10) << check.body << " " << check.julianDay;
        EXPECT_NEAR(position.b, check.b, 1e-10) << check.body << " " << check.julianDay;
        EXPECT_NEAR(position.r, check.r, 1e-10) << check.body << " " << check.julianDay;
    }
    EXPECT_EQ(planets.size(), 8u);
}

TEST(Vsop87Series, ReaderKeepsEverySeriesOfTheFile)
{
    const VsopPlanet earth = ReadVsopFile(FileOf("EARTH"));
    // The counts of the file's headers: L to T^5, B to T^4, R to T^5.
    EXPECT_EQ(earth.series[0][0].size(), 559u);
    EXPECT_EQ(earth.series[0][5].size(), 5u);
    EXPECT_EQ(earth.series[1][4].size(), 5u);
    // The latitude has no T^5 series in this file, and its slot must stay empty.
    EXPECT_TRUE(earth.series[1][5].empty());
    EXPECT_EQ(earth.series[2][5].size(), 3u);
    EXPECT_EQ(earth.TermCount(), 2425u);
    // The first terms of the longitude: the constant and the annual term.
    EXPECT_EQ(earth.series[0][0][0].A, 1.75347045673);
    // Exact comparison: a correctly read decimal gives the same double as the literal here.
    EXPECT_EQ(earth.series[0][0][1].C, 6283.07584999140);
    EXPECT_EQ(earth.series[0][1][0].A, 6283.31966747491);
}

TEST(Vsop87Series, EvaluationSumsPowersOfTime)
{
    ScratchFolder folder;
    // L gets T^0 and T^2 but no T^1, B gets nothing and R a single constant, so gaps in the powers
    // and a coordinate without series are both covered.
    const std::string text = Header(1, 0, 2) + Term(1, 0, 1, 1.5, 0.0, 0.0) + Term(1, 0, 2, 0.25, 1.0, 2.0) +
                             Header(1, 2, 1) + Term(1, 2, 1, 3.0, 0.5, 0.0) + Header(3, 0, 1) +
                             Term(3, 0, 1, 1.0, 0.0, 0.0);
    folder.Write("small.ser", text);
    const VsopPlanet planet = ReadVsopFile(folder / "small.ser");
    EXPECT_EQ(planet.body, "EARTH");
    const double tau = 0.3;
    // With tau 0.3: 1.5 + 0.25 cos(1.6) + 0.09 x 3 cos(0.5), about 1.73.
    EXPECT_NEAR(EvaluateVsopCoordinate(planet, 0, tau),
                1.5 + 0.25 * std::cos(1.0 + 2.0 * tau) + tau * tau * 3.0 * std::cos(0.5), 1e-14);
    EXPECT_EQ(EvaluateVsopCoordinate(planet, 1, tau), 0.0);
    EXPECT_EQ(EvaluateVsop(planet, tau).r, 1.0);
    // A longitude beyond a turn, or below 0, comes back into [0, 2 pi).
    folder.Write("turns.ser", Header(1, 0, 1) + Term(1, 0, 1, -7.0, 0.0, 0.0));
    // One turn added to -7 gives about -0.72, still below 0, so two are needed: 4 pi - 7, about
    // 5.57.
    EXPECT_NEAR(EvaluateVsop(ReadVsopFile(folder / "turns.ser"), 0.0).l, 4.0 * std::acos(-1.0) - 7.0, 1e-15);
}

TEST(Vsop87Series, DamagedFilesAreRefusedWithTheirLine)
{
    ScratchFolder folder;
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The number at the start of a message is the line where the reader gave up, counted from 1,
    // or 0 for an empty file. A series cut off by the end of the file is reported at its last
    // line, here 2, and one cut off by another header at that header, here 3. A header announcing
    // 0 terms is valid in itself, which lets "twice" and "two-bodies" fail at their second line.
    const Case cases[] = {
        {"short", Header(1, 0, 2) + Term(1, 0, 1, 1.0, 0.0, 0.0), ":2: the series ends before its 2 terms"},
        {"early-header", Header(1, 0, 2) + Term(1, 0, 1, 1.0, 0.0, 0.0) + Header(2, 0, 0),
         ":3: the series ends before its 2 terms"},
        {"foreign-term", Header(1, 0, 1) + Term(2, 0, 1, 1.0, 0.0, 0.0), ":2: term record does not belong"},
        {"twice", Header(1, 0, 0) + Header(1, 0, 0), ":2: the series is given twice"},
        {"two-bodies", Header(1, 0, 0) + Header(2, 0, 0, "MARS   "), ":2: body or version changes"},
        {"bad-power", Header(1, 7, 0), ":1: coordinate, power or term count out of range"},
        {"not-header", Term(1, 0, 1, 1.0, 0.0, 0.0), ":1: a header record was expected"},
        {"truncated-term", Header(1, 0, 1) + " 4310    1  0  0\n", ":2: record too short"},
        {"bad-number", Header(1, 0, 1) + std::string(Term(1, 0, 1, 1.0, 0.0, 0.0)).replace(90, 1, "x"),
         ":2: not a number"},
        {"empty", "", ":0: no series"},
    };
    for (const Case& c : cases) {
        folder.Write(c.name, c.text);
        // Caught by hand rather than with EXPECT_THROW because the message is examined as well. It
        // is searched for as a part, so whatever the reader puts before the line number does not
        // matter.
        try {
            ReadVsopFile(folder / c.name);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
    }
    EXPECT_THROW(ReadVsopFile(folder / "missing"), std::runtime_error);
}
