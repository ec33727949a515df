#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "astro/core/fixed_vector.h"

// Whether two fixed-point vectors agree to within the given units in each
// coordinate; the failure shows both.
inline ::testing::AssertionResult Near(const FixedVector3& a, const FixedVector3& b, std::int64_t units)
{
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(a.x) - b.x);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(a.y) - b.y);
    const std::int64_t dz = std::llabs(static_cast<std::int64_t>(a.z) - b.z);
    if (dx <= units && dy <= units && dz <= units) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}
