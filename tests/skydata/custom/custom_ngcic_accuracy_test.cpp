/*
 * Checks the NGC and IC catalogue that the build produces, not a file written by the test. One
 * test walks through the whole grid to count the records and find the largest cell; the other
 * searches by common name and by number and compares one object's texts in detail. Expected values
 * are fixed in the tests, so a change in the source data or in the way the file is built shows up
 * here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "skydata/catalogue/every_cell_visibility.h"
#include "tests/skydata/custom/custom_catalogue_fixture.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/sky_fakes.h"

namespace {

constexpr std::int32_t kNgcIcLayer = 7600;

class NgcIcRecordCount : public TCellVisitor {
public:
    // A cell's records arrive as one run of bytes, so the count is the length divided by the
    // record size: 240 bytes are 10 records of 24.
    void VisitCellRecords(const std::uint8_t* /*records*/, std::int32_t byteCount) override
    {
        records += byteCount / static_cast<std::int32_t>(CustomObjectRecord::kSize);
        largestRun = std::max(largestRun, byteCount);
    }
    std::int32_t records = 0;
    // In bytes, not records, to compare directly with the limit on a run.
    std::int32_t largestRun = 0;
};

// The tab fields of an entry text.
std::vector<std::string> NgcIcFields(const LPascalString& entry)
{
    // Starts with one empty field, so a text with n tabs gives n + 1 fields: "a\tb" gives two, and
    // an empty text gives one empty field. Neighbouring tabs keep an empty field between them, so
    // later fields do not move up.
    std::vector<std::string> fields(1);
    for (const char c : entry.Text()) {
        if (c == '\t') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

class NgcIcAccuracy : public CustomCatalogueFixture {
protected:
    TCustomCatalogue& Built()
    {
        // Opened as a mapped file from the folder that the build passes in, so the data has to be
        // built before these tests run.
        Read(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "NGC and IC Objects.ssd", ECatalogueAccess::kMapped);
        TCustomCatalogue* catalogue = FindCustomCatalogue(kNgcIcLayer);
        EXPECT_NE(catalogue, nullptr);
        return *catalogue;
    }
};

TEST_F(NgcIcAccuracy, TheBuiltFileHoldsEveryNgcAndIcObject)
{
    TCustomCatalogue& catalogue = Built();
    const TCustomObjectsLayerType* type = FindCustomLayerType(kNgcIcLayer);
    ASSERT_NE(type, nullptr);
    LPascalString255 name;
    type->GetName(name);
    EXPECT_EQ(std::string(name.Text()), "NGC and IC Objects");
    EXPECT_EQ(type->subId, 7600);
    EXPECT_EQ(catalogue.DefaultMagnitude(), 1400);
    EXPECT_EQ(catalogue.URLFieldIndex(), kNoURLField);
    // Takes its size from the catalogue and reports its cells as visible, so VisitAll leaves none
    // out and the total is that of the file.
    EveryCellVisibility grid(catalogue.Rows(), catalogue.Columns());
    NgcIcRecordCount count;
    catalogue.VisitAll(grid, count);
    EXPECT_EQ(count.records, 13958);
    // 1365 * 24 is 32760, the largest multiple of 24 that a signed 16-bit number can hold; one
    // more record would make 32784. The name table stores record offsets in 16 bits, so records
    // beyond this could not be reached from a name.
    EXPECT_LE(count.largestRun, 1365 * 24);
}

TEST_F(NgcIcAccuracy, FindsByCommonNameAndByNumber)
{
    TCustomCatalogue& catalogue = Built();
    FakeSkyState state;
    const struct {
        const char* search;
        const char* numberText;
        const char* name;
    } cases[] = {
        {"Andromeda", "NGC 224", "Andromeda Galaxy"},
        {"IC 4715", "IC 4715", "Small Sgr Star Cloud"},
        {"NGC 7000", "NGC 7000", "North America Nebula"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        // The catalogue remembers how far a search has come, so each case has to start again from
        // the beginning.
        catalogue.ResetFind();
        FakeFinder finder(TFinderInterface::kAllKindsItem, c.search);
        const std::unique_ptr<TSkyObjectSelection> found = catalogue.FindNextByName(finder);
        auto* object = dynamic_cast<TCustomObjectSelection*>(found.get());
        // Covers both an empty result and a selection of another class, since the cast gives null
        // for either, and stops before the pointer is used.
        ASSERT_NE(object, nullptr);
        LPascalString255 text;
        object->GetNumberText(text);
        EXPECT_EQ(std::string(text.Text()), c.numberText);
        object->GetName(text, state);
        EXPECT_EQ(std::string(text.Text()), c.name);
    }

    // The selections made in the loop are gone by now, so Andromeda is searched for again. The
    // pointer andromeda is valid only as long as found holds the object.
    catalogue.ResetFind();
    FakeFinder finder(TFinderInterface::kAllKindsItem, "Andromeda");
    const std::unique_ptr<TSkyObjectSelection> found = catalogue.FindNextByName(finder);
    auto* andromeda = dynamic_cast<TCustomObjectSelection*>(found.get());
    ASSERT_NE(andromeda, nullptr);
    EXPECT_EQ(std::string(catalogue.FieldTitle(0).Text()), "Type");
    EXPECT_EQ(std::string(catalogue.FieldTitle(1).Text()), "Size");
    EXPECT_EQ(std::string(catalogue.FieldTitle(2).Text()), "Other names");
    LPascalString255 entry;
    andromeda->GetEntryText(entry);
    const std::vector<std::string> fields = NgcIcFields(entry);
    // The part before the first tab has no title, so title n belongs to fields[n + 1]: "Type" is
    // title 0 and its value "Galaxy" is fields[1]. Three titles therefore make four fields, and
    // the assertion guards the indexes below.
    ASSERT_EQ(fields.size(), 4U) << entry.Text();
    EXPECT_EQ(fields[1], "Galaxy");
    EXPECT_EQ(fields[2], "177.8' x 69.7'");
    // Looks for "M 31" anywhere in the field, as other names may stand beside it.
    EXPECT_NE(fields[3].find("M 31"), std::string::npos);
    EXPECT_DOUBLE_EQ(andromeda->GetMagnitude(state), 4.36);
    LPascalString255 kind;
    // The kind comes from the selection itself and must agree with the "Type" field of the entry
    // text.
    andromeda->GetKindName(kind);
    EXPECT_EQ(std::string(kind.Text()), "Galaxy");
}

} // namespace
