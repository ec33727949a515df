/*
 * Turns small JSON field sets into record bytes through the schema and compares the result with
 * expected bytes or an expected length. Each record test loads the schema itself and hands it to
 * Record, which looks up the class and runs the writer. The last test takes no JSON at all: it
 * opens the built resource file, inspects three icons while the file is open, and closes it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/bitmap.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "tools/rescomp/compile_error.h"
#include "tools/rescomp/field_writer.h"
#include "tools/rescomp/schema.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The array reference admits only four-character literals, since the terminating null is the fifth
// element. An unknown class gives a failed expectation and empty bytes; a FieldError from the
// writer passes through to the caller, which the EXPECT_THROW checks below depend on.
Bytes Record(const rescomp::Schema& schema, const char (&classId)[5], const char* fields)
{
    const auto* spec = schema.ClassFields(platform::MakeFourCC(classId));
    EXPECT_NE(spec, nullptr) << classId;
    if (spec == nullptr) {
        return {};
    }
    nlohmann::json values = nlohmann::json::parse(fields);
    // Classes that begin with a pane record get a fixed width and height here, so the cases need
    // not repeat them; values given under those names are overwritten.
    if (spec->front().name == "paneID") {
        values["width"] = 20;
        values["height"] = 20;
    }
    platform::BigEndianWriter out;
    rescomp::WriteRecord(out, *spec, values, "");
    return out.Take();
}

TEST(RescompButtonRecords, RadioGroupsListTheirPaneIdsAfterACount)
{
    const rescomp::Schema schema = rescomp::Schema::Load({ORVANTA_RESCOMP_SCHEMA});
    // Two bytes of count, then four bytes for each ID: "rad1" as its characters and 7 as 0, 0, 0,
    // 7, ten bytes in all.
    EXPECT_EQ(Record(schema, "radg", R"({"radios": ["rad1", 7]})"),
              (Bytes {0, 2, 'r', 'a', 'd', '1', 0, 0, 0, 7}));
    EXPECT_EQ(Record(schema, "radg", R"({"radios": []})"), (Bytes {0, 0}));
    EXPECT_THROW(Record(schema, "radg", R"({"radios": ["toolong"]})"), rescomp::FieldError);
    // A single number is not taken as a list of one, and below, a missing list is not taken as an
    // empty one.
    EXPECT_THROW(Record(schema, "radg", R"({"radios": 5})"), rescomp::FieldError);
    EXPECT_THROW(Record(schema, "radg", R"({})"), rescomp::FieldError);
}

TEST(RescompButtonRecords, DrawnButtonsAndPanesHaveTheLengthsTheirReadersTake)
{
    const rescomp::Schema schema = rescomp::Schema::Load({ORVANTA_RESCOMP_SCHEMA});
    struct Case {
        const char (&classId)[5];
        const char* fields;
        std::size_t size;   // the pane record (30), the control record (16), then the class's own bytes
    };
    // butn comes to 30 + 16 + 8 = 54 bytes. gbox and icnp have no 16 in their sums because they
    // carry no control record, and the 3 in txbt and gbox is a two-character title plus one byte.
    const Case cases[] = {
        {"butn", R"({"normalID": 1, "pushedID": 2})", 30 + 16 + 8},
        {"TeRa", R"({"graphicType": "PICT", "normalID": 1, "pushedID": 2})", 30 + 16 + 8},
        {"cicn", R"({"normalID": 1, "pushedID": 2})", 30 + 16 + 4},
        {"txbt", R"({"title": "Go", "textTraitsID": 130, "onStyle": 1})", 30 + 16 + 3 + 4 + 2},
        {"tbut", R"({"onNormalID": 1, "offNormalID": 3})", 30 + 16 + 4 + 10},
        {"gbox", R"({"title": "Ab", "textTraitsID": 0})", 30 + 3 + 2},
        {"icnp", R"({"iconID": 1})", 30 + 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Record(schema, c.classId, c.fields).size(), c.size) << c.classId;
    }
    const Bytes toggle = Record(schema, "tbut", R"({"graphicType": "ICON", "onNormalID": 1, "offNormalID": 3})");
    // The last 14 bytes are the four-character type and five 16-bit numbers. Those not given in
    // the JSON come out as 0x7FFF.
    EXPECT_EQ(Bytes(toggle.end() - 14, toggle.end()),
              (Bytes {'I', 'C', 'O', 'N', 0, 1, 0x7F, 0xFF, 0, 3, 0x7F, 0xFF, 0x7F, 0xFF}));
}

// The alert icons of the program's resource file: 32 x 32, and no two alike.
TEST(BuiltResources, TheAlertIconsAreThirtyTwoPixelColourIcons)
{
    platform::FileSpec spec;
    ASSERT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_BUILT_RESOURCE_FILE), spec), platform::kNoError);
    const platform::FileRef ref = platform::OpenResourceFile(spec, 1);
    ASSERT_GT(ref, 0) << platform::LastResourceError();
    // Equal payloads collapse into one element, so three icons leave three elements only if they
    // all differ.
    std::set<Bytes> payloads;
    for (std::int16_t id = 3000; id <= 3002; ++id) {
        const platform::Bitmap icon = platform::LoadResourceBitmap(platform::kColourIconResourceType, id);
        EXPECT_FALSE(icon.IsNull()) << id;
        EXPECT_EQ(icon.Width(), 32) << id;
        EXPECT_EQ(icon.Height(), 32) << id;
        const platform::Handle data = platform::LookUpResourceInCurrentFile(platform::kColourIconResourceType, id);
        ASSERT_NE(data, nullptr) << id;
        // The bytes are copied out of the handle, so the set doesn't depend on the resource
        // staying loaded.
        payloads.insert(Bytes(*data, *data + platform::HandleSize(data)));
    }
    EXPECT_EQ(payloads.size(), 3U);
    platform::CloseResourceFile(ref);
}

} // namespace
