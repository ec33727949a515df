/*
 * Checks how a padded Pascal string field is written: a length byte, the text, then a zero byte
 * when the two together come to an odd number of bytes. Padded sends one JSON value through
 * WriteField and returns the bytes. The schema test checks that the kind name "padpstring" selects
 * this field kind and that a size after the name is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/four_cc.h"
#include "tools/rescomp/compile_error.h"
#include "tools/rescomp/field_writer.h"
#include "tools/rescomp/schema.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Padded(const nlohmann::json& value)
{
    const rescomp::FieldSpec spec {"title", rescomp::FieldKind::PaddedPString, 0, std::nullopt};
    platform::BigEndianWriter out;
    rescomp::WriteField(out, spec, value, "title");
    return out.Take();
}

TEST(RescompPaddedString, EvenLengthsGetOnePadByte)
{
    EXPECT_EQ(Padded(""), (Bytes {0, 0}));
    EXPECT_EQ(Padded("A"), (Bytes {1, 'A'}));
    EXPECT_EQ(Padded("AB"), (Bytes {2, 'A', 'B', 0}));
    EXPECT_EQ(Padded(std::string(255, 'x')).size(), 256U);
    EXPECT_EQ(Padded(std::string(254, 'x')).size(), 256U);
    // One length byte counts up to 255, so 256 characters are refused, not cut short.
    EXPECT_THROW(Padded(std::string(256, 'x')), rescomp::FieldError);
    EXPECT_THROW(Padded(12), rescomp::FieldError);
}

TEST(RescompPaddedString, SchemaNamesTheKind)
{
    const auto table = nlohmann::json::parse(R"({"types": {"Tpad": {"fields": [
        {"name": "title", "kind": "padpstring", "default": "ab"}]}}})");
    const rescomp::Schema schema = rescomp::Schema::FromJson({{table, "pad.json"}});
    const auto* fields = schema.TypeFields(platform::MakeFourCC("Tpad"));
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->front().kind, rescomp::FieldKind::PaddedPString);
    EXPECT_THROW(rescomp::Schema::FromJson({{nlohmann::json::parse(
            R"({"types": {"Tpad": {"fields": [{"name": "t", "kind": "padpstring:4"}]}}})"), "pad.json"}}),
            rescomp::SchemaError);
}

} // namespace
