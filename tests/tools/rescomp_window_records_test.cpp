/*
 * Writes window and window template records through the shipped schema and compares them byte by
 * byte with the big-endian form expected by their reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/four_cc.h"
#include "tools/rescomp/field_writer.h"
#include "tools/rescomp/schema.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RescompWindowRecords, TemplateAndWindowRecordsHaveTheirReadForm)
{
    const rescomp::Schema schema = rescomp::Schema::Load({ORVANTA_RESCOMP_SCHEMA});
    const auto* window = schema.ClassFields(platform::MakeFourCC("wind"));
    ASSERT_NE(window, nullptr);
    platform::BigEndianWriter record;
    rescomp::WriteRecord(record, *window, nlohmann::json::parse(R"({"templateID": 130, "layer": 1,
        "attributes": 289406976, "minWidth": 50})"), "");
    // 289406976 is 0x11400000. The record leaves out several fields, so the zero and 0xFF bytes
    // after the 50 come from the schema's defaults.
    EXPECT_EQ(record.Bytes(), (Bytes {0, 130, 0, 1, 0x11, 0x40, 0, 0, 0, 50, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                      0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));

    const auto* templ = schema.TypeFields(platform::MakeFourCC("WINd"));
    ASSERT_NE(templ, nullptr);
    platform::BigEndianWriter odd;
    rescomp::WriteRecord(odd, *templ, nlohmann::json::parse(R"({"bounds": [40, 30, 240, 330], "definition": 5,
        "refCon": 20001, "title": "Abc", "positioning": 10250})"), "");
    // Three letters and their length byte make four bytes, so no pad is written; 330 is 1 * 256 +
    // 74.
    EXPECT_EQ(odd.Bytes(), (Bytes {0, 40, 0, 30, 0, 240, 1, 74, 0, 5, 0, 0, 0, 1, 0, 0, 0x4E, 0x21,
                                   3, 'A', 'b', 'c', 0x28, 0x0A}));
    platform::BigEndianWriter even;
    rescomp::WriteRecord(even, *templ, nlohmann::json::parse(R"({"bounds": [0, 0, 10, 10], "title": "Ab"})"), "");
    EXPECT_EQ(even.Size(), 24U);
    // "Ab" takes bytes 18 to 20, which puts the pad at 21.
    EXPECT_EQ(even.Bytes()[21], 0);
}

} // namespace
