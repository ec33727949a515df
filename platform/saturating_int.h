#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

// value pinned to the 32-bit range: sums of coordinates read from files are
// computed in 64 bits and saturate instead of overflowing.
inline std::int32_t SaturateToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
}

} // namespace platform
