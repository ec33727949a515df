/*
 * Holds the Moon and Pluto series of the planet data tool to worked example positions, to the byte
 * layout of their encoded tables and to the term counts measured for each accuracy level. The Moon
 * tests read the shipped tables and sort them by amplitude, since a count keeps that many leading
 * rows; the Pluto terms are used in the order in which they are read. Encoded tables are decoded
 * again by the small helpers at the top, independently of the encoder. The last test writes
 * damaged sources to a scratch folder and expects the readers to throw.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "tests/support/scratch_folder.h"
#include "tools/planetdata/moon_series.h"
#include "tools/planetdata/pluto_series.h"

namespace {

const std::string kDataFolder = ORVANTA_DATA_DIR;

std::int16_t Int16At(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    // The high byte comes first. The cast restores the sign: bytes FF FE give 0xFFFE, which
    // becomes -2.
    return static_cast<std::int16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

double DoubleAt(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        // Each step moves the earlier bytes up, so the first byte ends as the highest. The pattern
        // is then taken over bit for bit, which lets the tests compare doubles with EXPECT_EQ.
        bits = (bits << 8) | bytes[offset + i];
    }
    return std::bit_cast<double>(bits);
}

double LongitudeDegrees(double radians)
{
    // fmod keeps the sign of its first argument, so -10 degrees stays -10 and needs the full turn
    // added to become 350.
    const double degrees = std::fmod(radians * kDegreesPerRadian, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

MoonTables ShippedMoonTables()
{
    return ReadMoonTables(kDataFolder + "/moon/moonLR.dat", kDataFolder + "/moon/moonB.dat");
}

// The counts are the smallest that meet half of each threshold, never
// decreasing, with every row at the last level.
void ExpectValidCounts(const PeriodicCounts& counts, int rows)
{
    EXPECT_EQ(counts[3], rows);
    // Together with the check that the first count is above zero, the rising order makes every
    // level keep at least one row.
    for (std::size_t level = 1; level < counts.size(); ++level) {
        EXPECT_LE(counts[level - 1], counts[level]);
    }
    EXPECT_GT(counts[0], 0);
}

TEST(MoonSeries, PublishedExamplePositionFromTheSortedTables)
{
    MoonTables tables = ShippedMoonTables();
    SortMoonTables(tables);
    // 1992 April 12, 0h TD: longitude 133.162655, latitude -3.229126 degrees,
    // distance 368409.7 km.
    const double T = (2448724.5 - 2451545.0) / 36525.0;
    // T is -2820.5 / 36525, about -0.0772 Julian centuries from J2000.0.
    const auto position = EvaluateMoon(tables, kMoonRows, T);
    EXPECT_NEAR(LongitudeDegrees(position[0]), 133.162655, 1e-4);
    EXPECT_NEAR(position[1] * kDegreesPerRadian, -3.229126, 1e-4);
    // The distance comes in au. The divisor is the length of one km in au, so the quotient is in
    // km.
    EXPECT_NEAR(position[2] / 6.68458712405579e-09, 368409.7, 1.0);
}

TEST(MoonSeries, SortedByAmplitudeAndEncodedInTheStoredLayout)
{
    MoonTables tables = ShippedMoonTables();
    SortMoonTables(tables);
    // The M' term leads both its longitude (0.11 rad x 1e-6) and distance
    // (0.054 of the mean distance) columns.
    EXPECT_EQ(tables.longitudeDistance[0].multipliers, (std::array<std::int16_t, 4>{0, 0, 1, 0}));
    // The source amplitude is in millionths of a degree and the table holds millionths of a
    // radian: 6288774 becomes about 109760.
    EXPECT_NEAR(tables.longitudeDistance[0].sine, 6288774.0 / kDegreesPerRadian, 1e-6);
    EXPECT_EQ(tables.latitude[0].multipliers, (std::array<std::int16_t, 4>{0, 0, 0, 1}));

    const std::vector<unsigned char> bytes = EncodeMoonTable(tables);
    ASSERT_EQ(bytes.size(), kMoonTableBytes);
    // Row 1 is used because at row 0 a wrong row length would go unnoticed. A longitude and
    // distance row takes 24 bytes (four int16, two doubles) and a latitude row 16 (four int16, one
    // double); the latitude rows start after 60 * 24 = 1440 bytes.
    const std::size_t row = 1;
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(Int16At(bytes, row * 24 + 2 * k), tables.longitudeDistance[row].multipliers[k]);
        EXPECT_EQ(Int16At(bytes, 1440 + row * 16 + 2 * k), tables.latitude[row].multipliers[k]);
    }
    EXPECT_EQ(DoubleAt(bytes, row * 24 + 8), tables.longitudeDistance[row].sine);
    EXPECT_EQ(DoubleAt(bytes, row * 24 + 16), tables.longitudeDistance[row].cosine);
    // The last latitude row: its sine starts at byte 2392 and ends the table at 2400.
    EXPECT_EQ(DoubleAt(bytes, 1440 + 59 * 16 + 8), tables.latitude[59].sine);
}

TEST(MoonSeries, CountsMeetHalfOfEachThreshold)
{
    MoonTables tables = ShippedMoonTables();
    SortMoonTables(tables);
    const PeriodicCounts counts = MeasureMoonCounts(tables);
    ExpectValidCounts(counts, kMoonRows);
    // The two ends of the measured span are among the measured dates.
    for (double T : {-30.0, 30.0}) {
        const auto full = EvaluateMoon(tables, kMoonRows, T);
        // The last level is left out because it keeps all rows and so equals the full series.
        for (std::size_t level = 0; level < 3; ++level) {
            EXPECT_LE(SphericalErrorArcseconds(full, EvaluateMoon(tables, counts[level], T)),
                      kPeriodicLevelArcseconds[level] / 2.0);
        }
    }
}

TEST(PlutoSeries, PublishedExamplePositionAndStoredLayout)
{
    const std::vector<PlutoTerm> terms = ReadPlutoTerms(kDataFolder + "/pluto-terms.csv");
    ASSERT_EQ(terms.size(), static_cast<std::size_t>(kPlutoRows));
    // 1992 October 13, 0h TD: 232.74071, 14.58782 degrees, 29.711111 au (with
    // constant terms a few arcseconds from the usual printed ones).
    const auto position = EvaluatePluto(terms, kPlutoRows, (2448908.5 - 2451545.0) / 36525.0);
    // The tolerance of 0.003 degrees is 10.8 arcseconds, wide enough for the difference in the
    // constant terms.
    EXPECT_NEAR(LongitudeDegrees(position[0]), 232.74071, 0.003);
    EXPECT_NEAR(position[1] * kDegreesPerRadian, 14.58782, 0.003);
    EXPECT_NEAR(position[2], 29.711111, 0.001);
    // With the book's own constant terms the series gives the worked example
    // to the printed digits.
    const auto published =
        EvaluatePluto(terms, kPlutoRows, (2448908.5 - 2451545.0) / 36525.0, kPublishedPlutoConstants);
    // These tolerances are half a unit of the last printed digit.
    EXPECT_NEAR(LongitudeDegrees(published[0]), 232.74071, 0.000005);
    EXPECT_NEAR(published[1] * kDegreesPerRadian, 14.58782, 0.000005);
    EXPECT_NEAR(published[2], 29.711111, 0.0000005);

    const std::vector<unsigned char> bytes = EncodePlutoTable(terms);
    ASSERT_EQ(bytes.size(), kPlutoTableBytes);
    // All multipliers come first, three int16 or six bytes a row, so S of row 6 is at byte 38.
    EXPECT_EQ(Int16At(bytes, 6 * 6 + 2), 1);       // row 6 starts S
    EXPECT_EQ(Int16At(bytes, 14 * 6), 1);          // row 14 starts J
    // The 43 rows of multipliers end at 43 * 6 = 258, where the coefficients begin, six doubles or
    // 48 bytes a row.
    EXPECT_EQ(DoubleAt(bytes, 258), -19799805.0);  // row 0, longitude sine
    EXPECT_EQ(DoubleAt(bytes, 258 + 42 * 48 + 40), 3.0);  // row 42, radius cosine

    ExpectValidCounts(MeasurePlutoCounts(terms), kPlutoRows);
}

TEST(PeriodicSeries, DamagedSourcesAreRefused)
{
    ScratchFolder folder;
    std::string moon;
    // One row fewer than the 60 that the table holds.
    for (int row = 0; row < 59; ++row) {
        moon += "0 0 1 0 100 200\n";
    }
    const auto shortTable = folder.Write("short.dat", moon);
    const auto latitude = folder.Write("b.dat", "0 0 0 1 5128122\n");
    EXPECT_THROW(ReadMoonTables(shortTable, latitude), std::runtime_error);
    EXPECT_THROW(ReadMoonTables(folder.Write("bad.dat", "0 0 1 x 100 200\n"), latitude), std::runtime_error);

    std::string pluto = "J,S,P,a,b,c,d,e,f\n";
    for (int row = 0; row < kPlutoRows; ++row) {
        // The row count is right and each value can be read, but S rises to 1 in row 2 and falls
        // back to 0 in row 3, which breaks the order of the terms.
        pluto += row == 2 ? "0,1,1,1,1,1,1,1,1\n" : "0,0,1,1,1,1,1,1,1\n";
    }
    EXPECT_THROW(ReadPlutoTerms(folder.Write("order.csv", pluto)), std::runtime_error);
    EXPECT_THROW(ReadPlutoTerms(folder.Write("few.csv", "J,S,P\n0,0,1,1,1,1,1,1,1\n")), std::runtime_error);
    EXPECT_THROW(ReadPlutoTerms(folder.Write("text.csv", "J\n0,0,1,1,1,1,1,1,z\n")), std::runtime_error);
}

} // namespace
