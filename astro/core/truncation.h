#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncation towards zero of a double into 32 bits. Values beyond the 32-bit
// range saturate and a value that is not a number gives 0, so no conversion
// is ever undefined; every value in range converts exactly as a cast would.
inline std::int32_t TruncateToInt32(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// The same truncation kept to 16 bits (the low 16 bits of the 32-bit result).
inline std::int16_t TruncateToInt16(double value)
{
    return static_cast<std::int16_t>(TruncateToInt32(value));
}
