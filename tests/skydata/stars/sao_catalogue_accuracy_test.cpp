/*
 * Checks the star catalogue built into the data folder against known stars. Each test searches the
 * mapped Stars.ssd through a fake finder, by name or by SAO number, and then compares the record
 * found with expected numbers, positions, magnitudes or spectral codes. Positions are compared as
 * an angle on the sphere, so the same tolerance holds near the pole and at the equator. A search
 * carries state in the catalogue from one call to the next, so it has to be reset before an
 * unrelated search.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "framework/core/pascal_string.h"
#include "skydata/stars/sao_catalogue.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_name_fields.h"
#include "tests/skydata/stars/sao_fixture_catalogue.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/program_resources.h"

namespace {

// One arc second in radians.
constexpr double kArcSecond = std::numbers::pi / (180.0 * 3600.0);

// Gives the first star that matches the text, or null when nothing matches or the object found is
// not an SAO star.
std::unique_ptr<TSAOStarSelection> FindBuiltStar(TSAOCatalogue& catalogue, const char* text)
{
    // Without the reset this call would go on from where the search before it stopped, and could
    // miss the first match.
    catalogue.ResetSearch();
    FakeFinder finder(TFinderInterface::kAllKindsItem, text);
    std::unique_ptr<TSkyObjectSelection> found = catalogue.FindStarByName(finder);
    auto* star = dynamic_cast<TSAOStarSelection*>(found.get());
    if (star == nullptr) {
        return nullptr;
    }
    // Ownership moves only after the cast has succeeded. On the null return above, found still
    // owns the object and deletes it.
    found.release();
    return std::unique_ptr<TSAOStarSelection>(star);
}

// The angle between a record's direction and a J2000 position.
double AngleFrom(const FixedVector3& direction, double hours, double minutes, double seconds, double degrees,
                 double arcMinutes, double arcSeconds)
{
    // The sign comes from the degrees alone and then applies to minutes and seconds too: -16, 42,
    // 58.02 gives -(16 + 0.7 + 0.0161) = -16.7161 degrees. A declination between -1 and 0 degrees
    // can't be written this way, since -0.0 is not below zero.
    const double sign = degrees < 0 ? -1.0 : 1.0;
    const double rightAscension = (hours + minutes / 60.0 + seconds / 3600.0) * std::numbers::pi / 12.0;
    const double declination =
        sign * (std::abs(degrees) + arcMinutes / 60.0 + arcSeconds / 3600.0) * kRadiansPerDegree;
    const Vector3 star = FixedToVector(direction);
    const double x = std::cos(declination) * std::cos(rightAscension);
    const double y = std::cos(declination) * std::sin(rightAscension);
    const double z = std::sin(declination);
    const double cx = star.y * z - star.z * y;
    const double cy = star.z * x - star.x * z;
    const double cz = star.x * y - star.y * x;
    // The cross product's length over the dot product gives the tangent of the angle. This stays
    // exact for angles of an arc second, where an arc cosine near 1 loses its digits, and the
    // length of star cancels out. Near the pole it also weighs right ascension properly: at
    // Polaris one second of time is only about 0.2 arc seconds on the sky.
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), star.x * x + star.y * y + star.z * z);
}

class SAOBuiltCatalogueTest : public ::testing::Test {
protected:
    // Opens the built file anew for each test, so no search state passes from one test to another.
    SAOBuiltCatalogueTest()
        : catalogue_(OpenSAOCatalogue(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Stars.ssd",
                                      ECatalogueAccess::kMapped))
    {
    }

    // Declared before the catalogue, so the resources exist when it is opened and outlive it when
    // the test ends.
    ProgramResources resources_;
    std::unique_ptr<TSAOCatalogue> catalogue_;
};

// Both ways of searching must lead to the same star, which then has to agree with the table in
// every field listed.
TEST_F(SAOBuiltCatalogueTest, SiriusVegaAndPolarisByNameAndNumber)
{
    const struct {
        const char* name;
        const char* number;
        std::int32_t sao;
        double position[6];   // h m s, degrees ' "
        // In hundredths of a magnitude: Sirius at -1.46 is -146.
        std::int16_t magnitude;
        std::uint8_t spectral;
        std::uint16_t distance;
        const char* properName;
        const char* flamsteed;
        const char* constellation;
    } stars[] = {
        {"SIRIUS", "SAO 151881", 151881, {6, 45, 8.917, -16, 42, 58.02}, -146, 31, 26, "Sirius", "9", "CMa"},
        {"VEGA", "SAO 67174", 67174, {18, 36, 56.336, 38, 47, 1.28}, 3, 30, 77, "Vega", "3", "Lyr"},
        {"POLARIS", "SAO 308", 308, {2, 31, 49.09, 89, 15, 50.8}, 202, 48, 1326, "Polaris", "1", "UMi"},
    };
    for (const auto& s : stars) {
        SCOPED_TRACE(s.name);
        const std::unique_ptr<TSAOStarSelection> byName = FindBuiltStar(*catalogue_, s.name);
        const std::unique_ptr<TSAOStarSelection> byNumber = FindBuiltStar(*catalogue_, s.number);
        ASSERT_NE(nullptr, byName);
        ASSERT_NE(nullptr, byNumber);
        // Record and entry text are the same by either route, so the checks below need to look at
        // byName alone.
        EXPECT_EQ(byName->Record().bytes, byNumber->Record().bytes);
        EXPECT_EQ(byName->EntryText().Text(), byNumber->EntryText().Text());
        const SAOStarRecord& record = byName->Record();
        EXPECT_EQ(s.sao, record.SAONumber());
        EXPECT_LT(AngleFrom(record.Direction(), s.position[0], s.position[1], s.position[2], s.position[3],
                            s.position[4], s.position[5]),
                  kArcSecond);
        EXPECT_EQ(s.magnitude, record.Magnitude());
        EXPECT_EQ(s.spectral, record.SpectralCode());
        EXPECT_EQ(s.distance, record.DistanceField());
        const StarNameFields fields(byName->EntryText());
        EXPECT_EQ(s.properName, std::string(fields.properName.Text()));
        // All three are the alpha stars of their constellations, and the entry holds the letter as
        // a plain "a".
        EXPECT_EQ("a", std::string(fields.bayer.Text()));
        EXPECT_EQ(s.flamsteed, std::string(fields.flamsteed.Text()));
        LPascalString255 constellation;
        // The text is appended, so it starts from an empty string; the expected values are the
        // short forms such as "CMa".
        AppendConstellation(constellation, fields.constellation, false);
        EXPECT_EQ(s.constellation, std::string(constellation.Text()));
    }
}

// Only the first answer of each search is checked here. A text such as "ALPHA CENTAURI" may fit
// more than one star, so these cases also fix which one comes first.
TEST_F(SAOBuiltCatalogueTest, GreekLettersConstellationsAndFlamsteedNumbers)
{
    const struct {
        const char* text;
        std::int32_t sao;
    } searches[] = {
        {"ALPHA TRIANGULI AUSTRALIS", 253700},
        {"61 CYG", 70919},
        {"BETA ORI", 131907},
        {"ALPHA CENTAURI", 252838},
    };
    for (const auto& search : searches) {
        SCOPED_TRACE(search.text);
        const std::unique_ptr<TSAOStarSelection> star = FindBuiltStar(*catalogue_, search.text);
        ASSERT_NE(nullptr, star);
        EXPECT_EQ(search.sao, star->Record().SAONumber());
    }
}

// The spectral codes that colour the stars: class x 10 + subclass, so M
// stars 70 to 79 and B stars 20 to 29. Both stars of Acrux, which share
// one Hipparcos number, are of class B.
TEST_F(SAOBuiltCatalogueTest, BrightStarsCarryTheirSpectralClass)
{
    const struct {
        const char* name;
        // How many times the same search is made; the star checked is the last one found. The two
        // "ALPHA CRU" rows thus check the first and the second star of the pair.
        int searches;
        std::uint8_t lowest;
        std::uint8_t highest;
    } stars[] = {
        {"BETELGEUSE", 1, 70, 79}, {"ANTARES", 1, 70, 79}, {"RIGEL", 1, 20, 29},
        {"ALPHA CRU", 1, 20, 29},  {"ALPHA CRU", 2, 20, 29},
    };
    for (const auto& s : stars) {
        SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.searches));
        catalogue_->ResetSearch();
        FakeFinder finder(TFinderInterface::kAllKindsItem, s.name);
        std::unique_ptr<TSkyObjectSelection> found;
        for (int search = 0; search < s.searches; ++search) {
            // There is no reset between the rounds, so each call goes on after the star before it.
            // The assignment frees that earlier star.
            found = catalogue_->FindStarByName(finder);
        }
        const auto* star = dynamic_cast<const TSAOStarSelection*>(found.get());
        ASSERT_NE(nullptr, star);
        EXPECT_GE(star->Record().SpectralCode(), s.lowest);
        EXPECT_LE(star->Record().SpectralCode(), s.highest);
    }
}

// The pair HR 4443 and HR 4444, which the cross-identification ties to the
// wrong Hipparcos star (72 degrees away), stays where BSC5 puts it.
TEST_F(SAOBuiltCatalogueTest, TheBrightPairOfAMistakenCrossIdentificationKeepsItsPlace)
{
    const struct {
        const char* number;
        double position[6];   // h m s, degrees ' "
    } stars[] = {
        {"SAO 179968", {11, 32, 16.44, -29, 15, 39.96}},   // HR 4444
        {"SAO 179967", {11, 32, 16.08, -29, 15, 47.88}},   // HR 4443
    };
    for (const auto& s : stars) {
        SCOPED_TRACE(s.number);
        const std::unique_ptr<TSAOStarSelection> star = FindBuiltStar(*catalogue_, s.number);
        ASSERT_NE(nullptr, star);
        // The limit is tiny against an error of 72 degrees but wider than the pair itself, whose
        // stars are about 9 arc seconds apart. It therefore tests where the pair lies, not which
        // star is which.
        EXPECT_LT(AngleFrom(star->Record().Direction(), s.position[0], s.position[1], s.position[2], s.position[3],
                            s.position[4], s.position[5]),
                  10.0 * kArcSecond);
    }
}

} // namespace
