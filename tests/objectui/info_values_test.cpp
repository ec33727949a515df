#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "framework/core/pascal_string.h"
#include "objectui/info_values.h"
#include "skydata/constellations/constellation_data.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_name_fields.h"
#include "tests/skydata/custom/custom_catalogue_fixture.h"
#include "tests/support/program_resources.h"

namespace {

// The text a formatter writes, as a standard string.
template <typename Formatter, typename... Values>
std::string InfoValueText(Formatter formatter, Values... values)
{
    LPascalString255 text("stale");
    formatter(values..., text);
    return std::string(text.Text());
}

// The rotation rate (radians per Julian century) of one turn in that many
// days.
double RateOfTurnInDays(double days)
{
    return kTwoPi * kDaysPerJulianCentury / days;
}

// The longitudes of an orbit of that many years at the steps across the
// sampled span (one year), from a first longitude.
std::vector<double> OrbitLongitudes(double years, double first, int steps)
{
    std::vector<double> longitudes;
    for (int step = 0; step <= steps; ++step) {
        longitudes.push_back(std::fmod(first + kTwoPi * step / steps / years, kTwoPi));
    }
    return longitudes;
}

std::string OrbitalPeriodText(const std::vector<double>& longitudes)
{
    LPascalString255 text;
    FormatOrbitalPeriod(longitudes, text);
    return std::string(text.Text());
}

class InfoValuesTest : public ::testing::Test {
protected:
    ProgramResources resources_;
};

TEST_F(InfoValuesTest, RotationPeriodsInHoursOrDaysAndRetrograde)
{
    struct Case {
        double rate;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {RateOfTurnInDays(0.99726968), "23.9345 hours"},
        {RateOfTurnInDays(99.99 / 24.0), "99.9900 hours"},
        {RateOfTurnInDays(100.08 / 24.0), "4.1700 days"},
        {RateOfTurnInDays(27.321661), "27.3217 days"},
        // Venus turns backwards: a negative number of hours, never days.
        {RateOfTurnInDays(-243.0185), "-5832.4440 hours"},
        {0.0, "<unknown>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InfoValueText(FormatRotationPeriod, c.rate), c.expected) << c.rate;
    }
}

TEST_F(InfoValuesTest, OrbitalPeriodsInDaysOrYearsAcrossLongitudeZero)
{
    struct Case {
        std::vector<double> longitudes;
        const char* expected;
    };
    const double jupiterStep = kTwoPi / 11.862;
    const std::vector<Case> cases = {
        {{1.0, 1.0 + jupiterStep}, "11.8620 years"},
        // Jupiter passes longitude 0 between the two samples.
        {{kTwoPi - jupiterStep / 3.0, 2.0 * jupiterStep / 3.0}, "11.8620 years"},
        {OrbitLongitudes(2.5, 6.0, 1), "2.5000 years"},
        {OrbitLongitudes(2.0, 0.5, 64), "730.5000 days"},
        // Bodies that turn more than half way round in the sampled year.
        {OrbitLongitudes(1.8808, 5.0, 64), "686.9622 days"},
        {OrbitLongitudes(1.0, 3.0, 64), "365.2500 days"},
        {OrbitLongitudes(0.2408467, 0.1, 64), "87.9693 days"},
        // A longitude that stands still or runs back has no period.
        {{2.0, 2.0}, "0.0000 days"},
        {{0.2, 0.1}, "0.0000 days"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrbitalPeriodText(c.longitudes), c.expected) << c.longitudes.front() << " " << c.longitudes.size();
    }
}

TEST_F(InfoValuesTest, MoonPhasesChangeAtTheirBoundaries)
{
    const std::vector<double> ends = {0.10638435519278985, 1.4644119716021067, 1.6771806819876864,
                                      3.0352082983970035, 3.2479770087825828, 4.6060046251919,
                                      4.81877333557748,   6.176800951986796};
    for (std::size_t phase = 0; phase < ends.size(); ++phase) {
        const auto item = static_cast<std::int16_t>(phase + 1);
        const auto next = static_cast<std::int16_t>(phase + 1 == ends.size() ? 1 : phase + 2);
        EXPECT_EQ(MoonPhaseItem(ends[phase] - 1e-9), item) << phase;
        EXPECT_EQ(MoonPhaseItem(ends[phase]), next) << phase;
    }
    EXPECT_EQ(MoonPhaseItem(0.0), 1);
    EXPECT_EQ(InfoValueText(FormatMoonPhase, 3.0352083), " (Full)");
    EXPECT_EQ(InfoValueText(FormatMoonPhase, 3.2479769), " (Full)");
    EXPECT_EQ(InfoValueText(FormatMoonPhase, 3.2479771), " (Waning gibbous)");
    EXPECT_EQ(InfoValueText(FormatMoonPhase, 6.2831), " (New)");
}

TEST_F(InfoValuesTest, MoonAgeCountsFromTheNearestPrincipalPhase)
{
    constexpr double kMonth = 29.530588853;
    const auto elongationAfter = [&](double quarters, double days) {
        return quarters * kPi / 2.0 + days / kMonth * kTwoPi;
    };
    struct Case {
        double elongation;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {elongationAfter(0, 0.5), " 0.50 days past new"},
        {elongationAfter(1, -1.0), " 1.00 days before first quarter"},
        {elongationAfter(1, 1.25), " 1.25 days past first quarter"},
        {elongationAfter(2, -3.0), " 3.00 days before full"},
        {elongationAfter(2, 2.0), " 2.00 days past full"},
        {elongationAfter(3, -0.1), " 0.10 days before last quarter"},
        {elongationAfter(3, 3.5), " 3.50 days past last quarter"},
        {elongationAfter(4, -2.0), " 2.00 days before new"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InfoValueText(FormatMoonAge, c.elongation), c.expected) << c.elongation;
    }
}

TEST_F(InfoValuesTest, MagnitudesAndBodyValues)
{
    EXPECT_EQ(InfoValueText(FormatMagnitude, kNoSelectionValue), "<unknown>");
    EXPECT_EQ(InfoValueText(FormatMagnitude, -9999.0), "<unknown>");
    EXPECT_EQ(InfoValueText(FormatMagnitude, -1.46), "-1.46");
    EXPECT_EQ(InfoValueText(FormatMagnitude, 4.0), "4.00");
    EXPECT_EQ(InfoValueText(FormatIllumination, 99.97), "99%");
    EXPECT_EQ(InfoValueText(FormatIllumination, 0.4), "0%");
    EXPECT_EQ(InfoValueText(FormatBodyDistance, 1.5), "1.500000 au");
    const double oneMinute = kPi / 180.0 / 60.0;
    EXPECT_EQ(InfoValueText(FormatAngularDiameter, 31.0 * oneMinute), "31'");
}

TEST_F(InfoValuesTest, StarRecordFieldsAndTheirValuesOfNone)
{
    EXPECT_EQ(InfoValueText(FormatSAONumber, kNoStarValue), "<none>");
    EXPECT_EQ(InfoValueText(FormatSAONumber, 151881), "151881");
    EXPECT_EQ(InfoValueText(FormatColourIndex, -9.99), "<unknown>");
    EXPECT_EQ(InfoValueText(FormatColourIndex, -0.01), "-0.01");
    EXPECT_EQ(InfoValueText(FormatColourIndex, 1.85), "1.85");
    EXPECT_EQ(InfoValueText(FormatSpectralType, LPascalString255("  ")), "<unknown>");
    EXPECT_EQ(InfoValueText(FormatSpectralType, LPascalString255("A1 (7500—10,000K)")), "A1 (7500—10,000K)");
    EXPECT_EQ(InfoValueText(FormatProperMotion, std::int16_t{-999}), "<unknown>");
    EXPECT_EQ(InfoValueText(FormatProperMotion, std::int16_t{-546}), "-0.55 arcsec/year");
    EXPECT_EQ(InfoValueText(FormatProperMotion, std::int16_t{0}), "0.00 arcsec/year");
    EXPECT_EQ(InfoValueText(FormatRadialVelocity, std::int16_t{-999}), "<unknown>");
    EXPECT_EQ(InfoValueText(FormatRadialVelocity, std::int16_t{-8}), "-8 (km/sec)");
    EXPECT_EQ(InfoValueText(FormatStarDistance, std::uint16_t{0}), "<unknown>");
    EXPECT_EQ(InfoValueText(FormatStarDistance, std::uint16_t{26}), "8.5 ly");
    EXPECT_EQ(InfoValueText(FormatStarDistance, std::uint16_t{50}), "16.3 ly");
    EXPECT_EQ(InfoValueText(FormatStarDistance, std::uint16_t{99}), "32.3 ly");
    EXPECT_EQ(InfoValueText(FormatStarDistance, std::uint16_t{100}), "33 ly");
    EXPECT_EQ(InfoValueText(FormatStarDistance, std::uint16_t{200}), "65 ly");
}

TEST_F(InfoValuesTest, BayerFieldAndItsLetterName)
{
    struct Case {
        const char* entry;
        const char* symbol;
        const char* letterName;
    };
    const std::vector<Case> cases = {
        {"Sirius\ta\t9\tr", "a", "Alpha"},
        {"\tw2\t\tv", "w2", "Omega"},
        // The list's empty slot and letters outside it name no letter.
        {"\tv\t\tv", "v", ""},
        {"\tA\t\tv", "A", ""},
        {"\t1\t\tv", "1", ""},
        {"Nameless\t\t12\tv", "", ""},
    };
    for (const Case& c : cases) {
        const TSAOStarSelection star(SAOStarRecord{}, LPascalString255(c.entry));
        const BayerTexts texts = BayerTextsOf(star);
        EXPECT_EQ(texts.symbol.Text(), c.symbol) << c.entry;
        EXPECT_EQ(texts.letterName.Text(), c.letterName) << c.entry;
    }
}

// The place in the list of names (from 1) of the name spelled most like
// the Latin name, letter by letter; the two lists spell a few names apart
// ("Camelopardis", "Pisces Austrinus"). 0 when none is even half alike.
std::int16_t PossessiveNamePlace(const std::vector<std::string>& names, const std::string& latin)
{
    long best = 0;
    std::int16_t place = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        long score = -std::labs(static_cast<long>(name.size()) - static_cast<long>(latin.size()));
        for (std::size_t at = 0; at < std::min(name.size(), latin.size()); ++at) {
            score += name[at] == latin[at] ? 1 : 0;
        }
        if (score > best) {
            best = score;
            place = static_cast<std::int16_t>(i + 1);
        }
    }
    return 2 * best > static_cast<long>(latin.size()) ? place : std::int16_t{0};
}

TEST_F(InfoValuesTest, PossessiveFormsFollowTheLatinNames)
{
    // Each constellation's genitive stands at its Latin name's place in the
    // list of names, where Serpens has one place for both halves.
    std::vector<std::string> names;
    for (std::int16_t item = 1; item <= kConstellationCount; ++item) {
        names.emplace_back(LPascalString255(kConstellationNames, item).Text());
    }
    int serpens = 0;
    for (std::int32_t n = 0; n < kConstellationAreaCount; ++n) {
        std::string latin(LPascalString255(kConstellationNamesList, static_cast<std::int16_t>(2 * n + 1)).Text());
        if (latin.rfind("Serpens", 0) == 0) {
            latin = "Serpens";
            ++serpens;
        }
        const std::int16_t place = PossessiveNamePlace(names, latin);
        ASSERT_NE(place, 0) << n << " " << latin;
        EXPECT_EQ(InfoValueText(FormatConstellationPossessive, n), LPascalString255(kConstellationGenitives, place).Text())
            << n << " " << latin;
    }
    EXPECT_EQ(serpens, 2);
    EXPECT_EQ(InfoValueText(FormatConstellationPossessive, 75), "Serpentis");
    EXPECT_EQ(InfoValueText(FormatConstellationPossessive, 76), "Serpentis");
    EXPECT_EQ(InfoValueText(FormatConstellationPossessive, 88), "Vulpeculae");
}

TEST_F(InfoValuesTest, MessierSizeAndDistance)
{
    EXPECT_EQ(InfoValueText(FormatMessierSize, 0.5 * kRadiansPerDegree), "0.50000\xB0");
    EXPECT_EQ(InfoValueText(FormatMessierSize, 0.0012), "0.06875\xB0");
    EXPECT_EQ(InfoValueText(FormatMessierDistance, 1344.0), "1344 ly");
    EXPECT_EQ(InfoValueText(FormatMessierDistance, 2540000.4), "2540000 ly");
}

class InfoValuesCustomRowsTest : public CustomCatalogueFixture {
protected:
    // A catalogue of the fixture's objects with the field titles given.
    // Each one a catalogue file and layer of its own.
    const TCustomCatalogue& CatalogueTitled(const std::array<std::string, 8>& titles)
    {
        datawriter::CustomCatalogueHeader header = datawriter::CustomFixtureHeader();
        header.fieldTitles = titles;
        header.layerId = nextLayerId_++;
        header.layerSubId = header.layerId;
        header.name = "Titled Objects " + std::to_string(header.layerId);
        Read(WriteCatalogue(header, header.name + ".ssd"));
        const TCustomCatalogue* catalogue = FindCustomCatalogue(header.layerId);
        EXPECT_NE(catalogue, nullptr);
        return *catalogue;
    }

    std::int32_t nextLayerId_ = 7801;
};

TEST_F(InfoValuesCustomRowsTest, NoTitleUsesNoRowEvenWithValues)
{
    const CustomFieldRows rows = CustomFieldRowsOf(CatalogueTitled({}), LPascalString255("NGC 7000\tNebula\tv1"));
    EXPECT_EQ(rows.used, 0);
}

TEST_F(InfoValuesCustomRowsTest, ThreeTitlesUseThreeRows)
{
    const LPascalString255 entry("NGC 7000\tNebula\t\tNorth America\tv3\tv4");
    const CustomFieldRows rows = CustomFieldRowsOf(CatalogueTitled({"Type", "URL", "Other names"}), entry);
    ASSERT_EQ(rows.used, 3);
    EXPECT_EQ(rows.used * kCustomFieldRowHeight, 42);
    EXPECT_EQ(rows.labels[0].Text(), "Type:");
    EXPECT_EQ(rows.labels[1].Text(), "URL:");
    EXPECT_EQ(rows.labels[2].Text(), "Other names:");
    EXPECT_EQ(rows.values[0].Text(), "Nebula");
    EXPECT_EQ(rows.values[1].Text(), "");
    EXPECT_EQ(rows.values[2].Text(), "North America");
    EXPECT_EQ(rows.values[3].Text(), "");
}

TEST_F(InfoValuesCustomRowsTest, RowsReachTheLastTitleAndStopAtTheEighthValue)
{
    {
        // Only the third field titled: the rows before it are used, empty.
        const CustomFieldRows rows = CustomFieldRowsOf(CatalogueTitled({"", "", "Size"}), LPascalString255("A\t1\t2\t3"));
        ASSERT_EQ(rows.used, 3);
        EXPECT_EQ(rows.labels[0].Text(), ":");
        EXPECT_EQ(rows.labels[2].Text(), "Size:");
        EXPECT_EQ(rows.values[2].Text(), "3");
    }
    {
        // The first field titled alone is one row, not none.
        const CustomFieldRows rows = CustomFieldRowsOf(CatalogueTitled({"Type"}), LPascalString255("A"));
        ASSERT_EQ(rows.used, 1);
        EXPECT_EQ(rows.values[0].Text(), "");
    }
    {
        const CustomFieldRows rows = CustomFieldRowsOf(
            CatalogueTitled({"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7"}),
            LPascalString255("Name\tv0\tv1\tv2\tv3\tv4\tv5\tv6\tv7\tninth\ttenth"));
        ASSERT_EQ(rows.used, 8);
        EXPECT_EQ(rows.values[0].Text(), "v0");
        EXPECT_EQ(rows.values[7].Text(), "v7");
        EXPECT_EQ(rows.labels[7].Text(), "t7:");
    }
}

} // namespace
