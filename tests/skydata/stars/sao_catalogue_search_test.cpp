/*
 * Tests searching by name and number on a small fixture catalogue that each test writes to a
 * scratch folder and opens again. Most checks go through one helper, which resets the search and
 * repeats it until nothing more is found, so both the stars and their order are compared. Other
 * tests look at how a text is split into a query, at the state a search leaves behind, and at
 * files whose name table has been changed byte by byte. Several run in both access modes, mapped
 * and loaded, which must give the same answers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "platform/big_endian_reader.h"
#include "platform/error_codes.h"
#include "skydata/stars/sao_catalogue.h"
#include "skydata/stars/sao_catalogue_query.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_name_table.h"
#include "tests/skydata/stars/sao_fixture_catalogue.h"
#include "tests/support/code_of.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sky_fakes.h"

namespace {

// The SAO numbers that a search and its Find Agains give, up to the first
// none (at most 20).
std::vector<std::int32_t> SAOSearchNumbers(TSAOCatalogue& catalogue, const std::string& text)
{
    // The reset starts the search afresh; the calls in the loop then share one finder and act as
    // Find Agains.
    catalogue.ResetSearch();
    FakeFinder finder(TFinderInterface::kAllKindsItem, text);
    std::vector<std::int32_t> numbers;
    // The limit makes a search that never runs dry end in a failed comparison instead of a hang.
    while (numbers.size() < 20) {
        std::unique_ptr<TSkyObjectSelection> found = catalogue.FindStarByName(finder);
        if (!found) {
            break;
        }
        const auto* star = dynamic_cast<const TSAOStarSelection*>(found.get());
        // This has to be an EXPECT, since an ASSERT can't be used in a function that returns a
        // value. A found object of another type is listed as 0, which matches no expected number.
        EXPECT_NE(nullptr, star);
        numbers.push_back(star == nullptr ? 0 : star->Record().SAONumber());
    }
    return numbers;
}

// Reads through the stream buffer, so bytes that look like white space are kept. A file that can't
// be opened gives an empty vector.
std::vector<std::uint8_t> SAOFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file, so the same path can serve for one damaged copy after another.
void SAOWriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Where the file's name table starts.
std::uint32_t SAONameTableOffset(const std::vector<std::uint8_t>& file)
{
    // The header keeps the table's position as four big-endian bytes at offset 104.
    constexpr std::size_t kNameTableOffsetField = 104;
    platform::BigEndianReader reader(file.data() + kNameTableOffsetField, 4);
    return reader.Read32();
}

class SAOCatalogueSearchTest : public ::testing::Test {
protected:
    ProgramResources resources_;
    ScratchFolder folder_;
};

// The fixture's searches. When ORVANTA_SAO_CATALOGUE_SEEDS names a folder,
// the fixture file is also stored there as a seed of the catalogue's fuzz
// harness (fuzz/make_seeds.sh).
TEST_F(SAOCatalogueSearchTest, NameSearchesAndFindAgainInBothAccessModes)
{
    // The numbers stand in the order in which the search gives them. Case does not matter and part
    // of a name is enough: "sir" finds two stars. A Flamsteed number also matches inside a longer
    // one, so "1 CYG" finds 70919, the star of "61 CYG". A letter without its index takes every
    // component, while "ALPHA2 CEN" takes one.
    const struct {
        const char* text;
        std::vector<std::int32_t> numbers;
    } cases[] = {
        {"SIRIUS", {151881}},
        {"sir", {151881, 73765}},
        {"ALPHA CEN", {252838, 252839}},
        {"ALPHA CENTAURI", {252838, 252839}},
        {"ALPHA CENTAURUS", {252838, 252839}},
        {"ALPHA2 CEN", {252839}},
        {"61 CYG", {70919}},
        {"1 CYG", {31536, 70919}},
        {"ALPHA", {151881, 252838, 49941, 252839, 253700, 308, 73765, 74996}},
        {"ALPHA LION", {}},
        {"BETA", {252582, 99809, 62053}},
        // The longest constellation text wins over a shorter one inside it.
        {"ALPHA TRIANGULI AUSTRALIS", {253700}},
        {"ALPHA TRIANGULI", {74996}},
        {"BETA LEONIS MINORIS", {62053}},
        {"BETA LEONIS", {99809}},
        // A constellation alone walks its stars that have a Flamsteed number.
        {"CYG", {49941, 31536, 70919}},
        {"SAO 308", {308}},
        {"SAO 132000", {132000}},
        {"SAO 4242", {}},
        {"SAO", {}},
        {"VEGA", {}},
    };
    if (const char* seedFolder = std::getenv("ORVANTA_SAO_CATALOGUE_SEEDS")) {
        WriteSAOCatalogue(std::filesystem::path(seedFolder) / "fixture-stars.ssd", ReadSAOFixtureStars());
    }
    for (const ECatalogueAccess access : {ECatalogueAccess::kMapped, ECatalogueAccess::kLoaded}) {
        // The catalogue lives for one round of the loop, so it is gone before the next round
        // writes the same path again.
        auto catalogue = WriteSAOCatalogue(folder_ / "stars.ssd", ReadSAOFixtureStars(), access);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(c.numbers, SAOSearchNumbers(*catalogue, c.text));
        }
    }
}

TEST_F(SAOCatalogueSearchTest, QueriesTakeTheGreekLetterWithItsNumberAndTheLongestConstellation)
{
    const auto code = [](const char* abbreviation) {
        // Going through unsigned char keeps a code above 127 from turning negative.
        return static_cast<int>(static_cast<unsigned char>(SAOFixtureConstellationCode(abbreviation)));
    };
    const int triangulumAustrale = code("TrA");
    const int leoMinor = code("LMi");
    const struct {
        const char* text;
        std::string bayer;
        int constellation;
        std::string remaining;
        // False when text is left over beside a Greek letter without a constellation, as in "ALPHA
        // UNKNOWN". Leftover text alone may still be a proper name, and beside a constellation it
        // may be a number, as in "LEO MINOR 31".
        bool canMatch;
    } cases[] = {
        {"ALPHA2 CEN", "a2", code("Cen"), "", true},
        {"  OMEGA   CENTAURI ", "w", code("Cen"), "", true},
        {"ALPHA TRIANGULI AUSTRALIS", "a", triangulumAustrale, "", true},
        {"BETA LEONIS MINORIS", "b", leoMinor, "", true},
        {"LEO MINOR 31", "", leoMinor, "31", true},
        // Letter names inside other words are not Greek letters.
        {"BETAL GAMMAX", "", 0, "BETAL GAMMAX", true},
        {"ALPHA UNKNOWN", "a", 0, "UNKNOWN", false},
        {"ALPHAB", "", 0, "ALPHAB", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TStarNameQuery query{LPascalString255(c.text)};
        EXPECT_EQ(c.bayer, query.BayerKey());
        EXPECT_EQ(c.constellation, query.ConstellationCode());
        EXPECT_EQ(c.remaining, query.RemainingText());
        EXPECT_EQ(c.canMatch, query.CanMatch());
    }
}

// A number names a single star, so its Find Again must give nothing. The catalogue remembers that
// the search is finished, whatever text the next finder holds.
TEST_F(SAOCatalogueSearchTest, TheNumberSearchFindsOnceUntilReset)
{
    auto catalogue = WriteSAOCatalogue(folder_ / "stars.ssd", ReadSAOFixtureStars());
    FakeFinder finder(TFinderInterface::kAllKindsItem, "SAO 308");
    catalogue->ResetSearch();
    ASSERT_NE(nullptr, catalogue->FindStarByName(finder));
    EXPECT_EQ(nullptr, catalogue->FindStarByName(finder));
    // Not even a name search answers until the reset.
    FakeFinder sirius(TFinderInterface::kAllKindsItem, "SIRIUS");
    EXPECT_EQ(nullptr, catalogue->FindStarByName(sirius));
    catalogue->ResetSearch();
    auto again = catalogue->FindStarByName(finder);
    ASSERT_NE(nullptr, again);
    LPascalString255 name;
    FakeSkyState state;
    again->GetName(name, state);
    EXPECT_EQ("Polaris Ursae Minoris", std::string(name.Text()));
}

// In loaded mode a search has to read star records to answer. Finding both stars shows that it did
// so, and the loop then shows that it kept no chunk in memory afterwards.
TEST_F(SAOCatalogueSearchTest, NameSearchesLeaveNoChunkLoaded)
{
    auto catalogue = WriteSAOCatalogue(folder_ / "stars.ssd", ReadSAOFixtureStars(), ECatalogueAccess::kLoaded);
    EXPECT_EQ((std::vector<std::int32_t>{151881, 73765}), SAOSearchNumbers(*catalogue, "SIR"));
    for (std::int32_t chunk = 0; chunk < catalogue->ChunkCount(); ++chunk) {
        EXPECT_FALSE(catalogue->IsChunkLoaded(chunk)) << chunk;
    }
}

// Number searches don't depend on the name table, so they must still work when it is empty.
TEST_F(SAOCatalogueSearchTest, ACatalogueWithoutNamesStillFindsNumbers)
{
    std::vector<datawriter::SAOStarInput> stars = ReadSAOFixtureStars();
    for (datawriter::SAOStarInput& star : stars) {
        star.nameEntry.clear();
    }
    auto catalogue = WriteSAOCatalogue(folder_ / "unnamed.ssd", stars);
    EXPECT_EQ(0, catalogue->NameTable().Size());
    EXPECT_EQ((std::vector<std::int32_t>{151881}), SAOSearchNumbers(*catalogue, "SAO 151881"));
    EXPECT_EQ((std::vector<std::int32_t>{}), SAOSearchNumbers(*catalogue, "SIRIUS"));
}

TEST_F(SAOCatalogueSearchTest, TheSearchIconTurnsEveryHundredEntries)
{
    std::vector<datawriter::SAOStarInput> stars = ReadSAOFixtureStars();
    // The fixture's own entries count too: (13 + 250) / 100 gives 2 turns of the icon.
    const std::size_t named = 13;
    for (int i = 0; i < 250; ++i) {
        datawriter::SAOStarInput star;
        // The last filler star lies at 249 x 0.025 = 6.225 radians, just short of a full turn.
        star.rightAscension = i * 0.025;
        star.declination = 0.2;
        star.magnitude = static_cast<std::int16_t>(800 + i);
        star.saoNumber = 200000 + i;
        star.nameEntry = "Filler " + std::to_string(i);
        stars.push_back(star);
    }
    auto catalogue = WriteSAOCatalogue(folder_ / "many.ssd", stars);
    // A text that matches nothing makes the search pass over every entry.
    FakeFinder finder(TFinderInterface::kAllKindsItem, "NOBODY");
    catalogue->ResetSearch();
    EXPECT_EQ(nullptr, catalogue->FindStarByName(finder));
    EXPECT_EQ(static_cast<int>((named + 250) / 100), finder.spins);
}

// Two kinds of damage are told apart: entries that break the table's own rules make the opening
// fail, while an entry that is well formed but points at no star is passed over during the search.
TEST_F(SAOCatalogueSearchTest, DamagedNameTablesAreRefusedOrTheirEntriesSkipped)
{
    const std::filesystem::path good = folder_ / "good.ssd";
    WriteSAOCatalogue(good, ReadSAOFixtureStars());
    const std::vector<std::uint8_t> bytes = SAOFileBytes(good);
    const std::uint32_t table = SAONameTableOffset(bytes);
    // Sirius's entry comes first: its head is record offset, column, row and
    // length.
    const auto patched = [&](std::size_t at, std::uint16_t value) {
        // Works on a copy, so each case differs from the good file in one big-endian 16-bit value
        // only.
        std::vector<std::uint8_t> copy = bytes;
        copy[at] = static_cast<std::uint8_t>(value >> 8);
        copy[at + 1] = static_cast<std::uint8_t>(value);
        return copy;
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
    } refused[] = {
        {"a column past the grid", patched(table + 2, 36)},
        {"a row past the grid", patched(table + 4, 18)},
        {"a record offset inside a record", patched(table + 0, 20)},
        {"a text running past the table", patched(table + 6, 0xFFFF)},
        {"a table past the file's end", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path damaged = folder_ / "damaged.ssd";
        SAOWriteBytes(damaged, c.file);
        // The refusal has to come from opening the file, before any search is made.
        EXPECT_EQ(static_cast<std::int32_t>(platform::kCodeAssertion),
                  CodeOf([&] { OpenSAOCatalogue(damaged, ECatalogueAccess::kMapped); }));
    }

    // An entry whose record lies past its cell's run names no star: Sirius
    // is not found, the search goes on to the next name.
    const std::filesystem::path pastRun = folder_ / "past-run.ssd";
    // 36 x 40 = 1440 is a whole number of records, so the file still opens; only the look into the
    // cell's run shows that there is no such record.
    SAOWriteBytes(pastRun, patched(table + 0, 36 * 40));
    for (const ECatalogueAccess access : {ECatalogueAccess::kMapped, ECatalogueAccess::kLoaded}) {
        auto catalogue = OpenSAOCatalogue(pastRun, access);
        EXPECT_EQ((std::vector<std::int32_t>{73765}), SAOSearchNumbers(*catalogue, "SIR"));
    }
}

} // namespace
