#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(NumberText, NumbersToText)
{
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "0"}, {-1, "-1"}, {42, "42"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(platform::NumberToText(value), text);
        EXPECT_EQ(platform::TextToNumber(text), value) << text;
    }
}

TEST(NumberText, TextToNumbers)
{
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"  42 ", 42},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"12a", 0},
        {"1 2", 0},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"+-3", 0},
        {"\t5", 0},
        {"2147483648", 2147483647},
        {"-2147483649", -2147483647 - 1},
        {"99999999999", 2147483647},        // saturates instead of wrapping
        {"-99999999999", -2147483647 - 1},
        {"000000000000000000012", 12},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(platform::TextToNumber(text), value) << '"' << text << '"';
    }
}

} // namespace
