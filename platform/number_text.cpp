/*
 * Converts between 32-bit numbers and decimal text, trimming by index so that parsing copies
 * nothing.
 */
#include "platform/number_text.h"

#include <cstdint>
#include <limits>

namespace platform {

std::string NumberToText(std::int32_t value)
{
    return std::to_string(value);
}

std::int32_t TextToNumber(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    // Catches empty text, spaces alone and a lone sign, which have no digit to read.
    if (begin == end) {
        return 0;
    }
    // Accumulate in 64 bits and saturate once past the 32-bit range.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return 0;
        }
        // Stopping here keeps the product far inside 64 bits, while the loop still runs on so that
        // a later non-digit gives 0.
        if (magnitude <= kLimit) {
            magnitude = magnitude * 10 + (c - '0');
        }
    }
    if (negative) {
        // The limit is 2147483648, so "-2147483648" reaches it exactly and still gets its true
        // value.
        return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::min() : static_cast<std::int32_t>(-magnitude);
    }
    return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(magnitude);
}

} // namespace platform
