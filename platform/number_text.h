#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Decimal text of a signed 32-bit number, '-' for negatives.
std::string NumberToText(std::int32_t value);

// Spaces before and after are skipped, then an optional sign and one or more
// digits and nothing else; any other text gives 0. Values beyond the 32-bit
// range saturate.
std::int32_t TextToNumber(std::string_view text);

} // namespace platform
