/*
 * Checks the custom catalogue from its file header up to its searches, using files that the data
 * writer makes. Some tests read a good file and compare texts, names and search results; others
 * overwrite single fields in a copy of the bytes and expect the header to be refused or the name
 * entry to be passed over. A search keeps its position in the catalogue, not in the finder, so
 * ResetFind has to come before a new one. The search helpers turn results into "number/name"
 * strings, which makes content and order comparable in one step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "platform/big_endian_reader.h"
#include "platform/error_codes.h"
#include "skydata/custom/custom_data_header.h"
#include "tests/skydata/custom/custom_catalogue_fixture.h"
#include "tests/support/code_of.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/sky_fakes.h"

namespace {

// The names (or number texts) that a search and its Find Agains give, up
// to the first none (at most 10).
std::vector<std::string> CustomSearchNames(TCustomCatalogue& catalogue, FakeFinder& finder)
{
    FakeSkyState state;
    std::vector<std::string> names;
    // The limit ends the loop even if a search never runs dry. A result of exactly 10 names
    // therefore does not prove that the search had finished.
    while (names.size() < 10) {
        const std::unique_ptr<TSkyObjectSelection> found = catalogue.FindNextByName(finder);
        if (!found) {
            break;
        }
        auto* object = dynamic_cast<TCustomObjectSelection*>(found.get());
        EXPECT_NE(object, nullptr);
        LPascalString255 number;
        object->GetNumberText(number);
        LPascalString255 name;
        object->GetName(name, state);
        // The number text comes first, then the name, as in "M 31/Andromeda Galaxy". An object
        // without a name repeats its number text: "NGC 224/NGC 224".
        names.push_back(std::string(number.Text()) + "/" + std::string(name.Text()));
    }
    return names;
}

std::vector<std::string> CustomSearch(TCustomCatalogue& catalogue, const std::string& text)
{
    // Without the reset the search would go on from where the last one on this catalogue stopped,
    // and a finished one would give nothing.
    catalogue.ResetFind();
    FakeFinder finder(TFinderInterface::kAllKindsItem, text);
    return CustomSearchNames(catalogue, finder);
}

// Where the file's name table starts.
std::uint32_t CustomNameTableOffset(const std::vector<std::uint8_t>& file)
{
    // The header stores the offset as four bytes, high byte first; it counts from the start of the
    // file, so it can be used directly as an index into the bytes.
    return platform::BigEndianReader(file.data() + datawriter::kCustomNameTableOffsetField, 4).Read32();
}

using CustomCatalogueTest = CustomCatalogueFixture;

// When ORVANTA_CUSTOM_SEEDS names a folder, the fixture file is also stored
// there as a seed of the custom catalogue's fuzz harness (fuzz/make_seeds.sh).
TEST_F(CustomCatalogueTest, HeaderReadsAndWritesBackTheSameBytes)
{
    const auto path = WriteCatalogue(datawriter::CustomFixtureHeader(), "Test Objects.ssd");
    std::vector<std::uint8_t> file = CustomFileBytes(path);
    if (const char* seedFolder = std::getenv("ORVANTA_CUSTOM_SEEDS")) {
        CustomWriteBytes(std::filesystem::path(seedFolder) / "fixture-test-objects", file);
    }
    LMemoryStream stream(file.data(), static_cast<std::int32_t>(file.size()));
    const TCustomDataHeader header(stream);
    EXPECT_EQ(header.kind, 8);
    EXPECT_EQ(header.layerId, 7700);
    EXPECT_EQ(header.defaultMagnitude, 1400);
    EXPECT_EQ(header.prefixes[1], "NGC ");
    EXPECT_EQ(header.fieldTitles[1], "URL");
    EXPECT_EQ(header.symbolNames[9], "Pictured nebula");
    EXPECT_EQ(header.colours[1].green, 0x8888);

    LHandleStream written;
    header.Write(written);
    const std::vector<std::uint8_t> bytes = CustomStreamBytes(written);
    // The size is asserted first, so that a header written too long or too short is reported as
    // such and not as a difference in bytes.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kCustomDataHeaderSize));
    // Only the first kCustomDataHeaderSize bytes of the file are compared, since objects and names
    // follow them. Equal bytes show that reading loses nothing that writing needs.
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(file.begin(), file.begin() + kCustomDataHeaderSize));
}

TEST_F(CustomCatalogueTest, DamagedHeadersAreRefused)
{
    const auto path = WriteCatalogue(datawriter::CustomFixtureHeader(), "Test Objects.ssd");
    const std::vector<std::uint8_t> good = CustomFileBytes(path);
    // Stores the value high byte first: the shifts are 24, 16, 8 and 0, so 0x7FF80000 becomes 7F
    // F8 00 00.
    const auto put32 = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
        }
    };
    // The first offset lies inside the file but leaves only 4 bytes for the table. The size
    // 0xFFFFFFF0 tests the sum of offset and size: in 32 bits, adding 16 or more wraps round to a
    // small number that would seem to fit. The last two values replace the high half of a
    // big-endian double: an exponent of all ones is a NaN if any fraction bit is set, as in
    // 0x7FF8, and an infinity if none is.
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"name table past the end", datawriter::kCustomNameTableOffsetField,
         static_cast<std::uint32_t>(good.size()) - 4},
        {"name table larger than the file", datawriter::kCustomNameTableSizeField, 0xFFFFFFF0U},
        {"symbol scale not a number", 2270, 0x7FF80000U},
        {"symbol scale infinite", 2270, 0x7FF00000U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts again from the good bytes, so that one case's damage cannot cause the refusal
        // expected of the next.
        std::vector<std::uint8_t> bytes = good;
        put32(bytes, c.at, c.value);
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        EXPECT_EQ(CodeOf([&] { TCustomDataHeader header(stream); }), static_cast<std::int32_t>(platform::kCodeAssertion));
    }
    // One byte less than a full header is the tightest case of a file cut short.
    std::vector<std::uint8_t> shortHeader(good.begin(), good.begin() + kCustomDataHeaderSize - 1);
    LMemoryStream stream(shortHeader.data(), static_cast<std::int32_t>(shortHeader.size()));
    EXPECT_EQ(CodeOf([&] { TCustomDataHeader header(stream); }), static_cast<std::int32_t>(platform::kCodeAssertion));
}

TEST_F(CustomCatalogueTest, TextsFromTheHeader)
{
    TCustomCatalogue& catalogue = ReadFixture();
    EXPECT_EQ(std::string(catalogue.Description().Text()),
              "\"Test Objects.ssd\" is a file of custom objects for which no description exists. Use this dialog "
              "to adjust the way in which objects in this data file are displayed by Orvanta.");
    // The fixture's field 1 is titled "URL", which is how the catalogue knows where links are.
    // Titles end at index 2.
    EXPECT_EQ(catalogue.URLFieldIndex(), 1);
    EXPECT_EQ(catalogue.LastTitleIndex(), 2);
    EXPECT_EQ(catalogue.DefaultMagnitude(), 1400);
    EXPECT_EQ(catalogue.SymbolScale(), 0.0);
    EXPECT_NE(catalogue.ResourceFile(), 0);
    // Pictures wait in the slots of named symbols from 8 on only.
    EXPECT_EQ(catalogue.PictureSlot(1), nullptr);
    EXPECT_NE(catalogue.PictureSlot(8), nullptr);
    EXPECT_NE(catalogue.PictureSlot(9), nullptr);
    EXPECT_EQ(catalogue.PictureSlot(10), nullptr);
    EXPECT_EQ(catalogue.PictureSlot(41), nullptr);
    LPascalString255 kind;
    catalogue.GetSymbolName(9, kind);
    EXPECT_EQ(std::string(kind.Text()), "Pictured nebula");
    // The text still holds "Pictured nebula" from the call before, so a length of 0 shows that an
    // index out of range empties it and does not just leave it alone.
    catalogue.GetSymbolName(-1, kind);
    EXPECT_EQ(kind.Length(), 0);
}

TEST_F(CustomCatalogueTest, DescriptionScaleAndURLFieldOfAnotherHeader)
{
    datawriter::CustomCatalogueHeader header = datawriter::CustomFixtureHeader();
    header.description = "Objects for a test.";
    // With "Web" in place of "URL" no title marks the link field. The title at 5 follows untitled
    // fields, so the last index must come from the last title there is, not from the first gap.
    header.fieldTitles[1] = "Web";
    header.fieldTitles[5] = "Notes";
    header.symbolScale = 2.0;
    Read(WriteCatalogue(header, "Other.ssd"));
    const TCustomCatalogue* catalogue = FindCustomCatalogue(datawriter::kCustomFixtureLayerId);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(std::string(catalogue->Description().Text()), "Objects for a test.");
    EXPECT_EQ(catalogue->URLFieldIndex(), kNoURLField);
    EXPECT_EQ(catalogue->LastTitleIndex(), 5);
    // The header's 2.0 is taken as degrees and turned into radians: 30 / (2 x 0.0174533) is about
    // 859.437. The fixture's own header gives 0.0 instead.
    EXPECT_NEAR(catalogue->SymbolScale(), 30.0 / (2.0 * 0.017453292519943295), 1e-9);
}

TEST_F(CustomCatalogueTest, SearchesByNameThenByNumber)
{
    TCustomCatalogue& catalogue = ReadFixture();
    // Names match in any letter case and on a part of the text, so "twin" finds both twins. "NGC
    // 224" gives two objects: one that the name table lists under that name, and one whose prefix
    // and number read the same.
    const struct {
        const char* text;
        std::vector<std::string> found;
    } cases[] = {
        // The name table first; once it is exhausted, the number, once.
        {"NGC 224", {"M 31/Andromeda Galaxy", "NGC 224/NGC 224"}},
        {"andromeda", {"M 31/Andromeda Galaxy"}},
        // "M 31" picks the category of "M "; "31" alone has no prefix.
        {"M 31", {"M 31/Andromeda Galaxy"}},
        {"31", {}},
        {"NGC 9999", {}},
        // Of two objects of one category and number, the first visited.
        {"NGC 891", {"NGC 891/Twin One"}},
        {"twin", {"NGC 891/Twin One", "NGC 891/Twin Two"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The vectors are compared element by element, so the order of the finds counts as well as
        // their number.
        EXPECT_EQ(CustomSearch(catalogue, c.text), c.found);
    }
}

TEST_F(CustomCatalogueTest, FindAgainGivesNothingUntilReset)
{
    // Read as a mapped file, so that this search also covers the access that the other search
    // tests do not use.
    TCustomCatalogue& catalogue = ReadFixture(ECatalogueAccess::kMapped);
    catalogue.ResetFind();
    FakeFinder finder(TFinderInterface::kAllKindsItem, "galaxy");
    EXPECT_EQ(CustomSearchNames(catalogue, finder).size(), 3U);
    // The same finder is passed again and gives nothing, because the finished search is remembered
    // by the catalogue. Three finds are well under the helper's limit of 10, so the first call did
    // end with an empty result.
    EXPECT_TRUE(CustomSearchNames(catalogue, finder).empty());
    EXPECT_EQ(CustomSearch(catalogue, "galaxy").size(), 3U);
}

TEST_F(CustomCatalogueTest, NamesAndNumberTexts)
{
    TCustomCatalogue& catalogue = ReadFixture();
    // Builds a record from just the fields that decide the texts: the offset of the name entry,
    // the number, and the category that selects the prefix. Category 0 gives "M " and category 1
    // gives "NGC ".
    const auto object = [](std::int32_t nameOffset, std::int32_t number, std::uint8_t category) {
        datawriter::CustomObjectInput input;
        input.number = number;
        input.category = category;
        const auto bytes = datawriter::EncodeCustomObjectRecord(input, nameOffset);
        return CustomObjectRecord::At(bytes.data());
    };
    const struct {
        const char* what;
        CustomObjectRecord record;
        const char* name;
        const char* numberText;
    } cases[] = {
        {"named", object(0, 31, 0), "Andromeda Galaxy", "M 31"},
        {"no name, no number", object(kNoCustomValue, kNoCustomValue, 1), "<none>", "<none>"},
        {"no name", object(kNoCustomValue, 224, 1), "NGC 224", "NGC 224"},
        {"category without a prefix", object(kNoCustomValue, 5, 4), "5", "5"},
        {"category out of range", object(kNoCustomValue, 5, 200), "5", "5"},
        // An offset whose entry does not lie wholly in the table names
        // nothing.
        {"offset past the table", object(100000, 12, 1), "NGC 12", "NGC 12"},
        {"negative offset", object(-8, 12, 1), "NGC 12", "NGC 12"},
        {"offset inside an entry", object(3, 12, 1), "NGC 12", "NGC 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LPascalString255 text;
        catalogue.GetObjectName(c.record, text);
        EXPECT_EQ(std::string(text.Text()), c.name);
        catalogue.GetNumberText(c.record, text);
        EXPECT_EQ(std::string(text.Text()), c.numberText);
    }
}

TEST_F(CustomCatalogueTest, DamagedNameEntriesGiveNoSelection)
{
    const auto path = WriteCatalogue(datawriter::CustomFixtureHeader(), "Test Objects.ssd");
    const std::vector<std::uint8_t> good = CustomFileBytes(path);
    // The table begins with its first entry, so the field offsets in the cases can be added to
    // this directly.
    const std::size_t table = CustomNameTableOffset(good);
    // Stores the low 16 bits high byte first; -24 is 0xFFE8 and becomes FF E8.
    const auto put16 = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
        bytes[at] = static_cast<std::uint8_t>(value >> 8);
        bytes[at + 1] = static_cast<std::uint8_t>(value);
    };
    // The first entry is M 31's; its head: record offset, column, row.
    const struct {
        const char* what;
        std::size_t field;
        std::int32_t value;
    } cases[] = {
        {"negative record offset", 0, -24},
        {"record offset not a multiple of 24", 0, 12},
        {"record offset past the run", 0, 24 * 40},
        {"column outside the grid", 2, 72},
        {"row outside the grid", 4, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = good;
        put16(bytes, table + c.field, c.value);
        CustomWriteBytes(path, bytes);
        // A new list for each case keeps catalogues of the same layer ID from earlier cases out of
        // the lookup, which goes through the installed list.
        TSkyLayerTypeList list;
        platform::Installed<TSkyLayerTypeList>::Install(&list);
        list.ReadDataFile(path, nullptr, ECatalogueAccess::kLoaded);
        TCustomCatalogue* catalogue = FindCustomCatalogue(datawriter::kCustomFixtureLayerId);
        ASSERT_NE(catalogue, nullptr);
        // The damaged entry gives nothing; the number search still works.
        EXPECT_TRUE(CustomSearch(*catalogue, "andromeda").empty());
        // The name still appears because only the head of the entry was damaged. The number search
        // reaches the object through its record, and the record's name offset leads to the
        // untouched text.
        EXPECT_EQ(CustomSearch(*catalogue, "M 31"), std::vector<std::string>{"M 31/Andromeda Galaxy"});
        // The local list ends with this pass of the loop, so the fixture's list has to be
        // installed again before that.
        platform::Installed<TSkyLayerTypeList>::Install(&list_);
    }
}

} // namespace
