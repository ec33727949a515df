/*
 * Makes input for faint-star tests: one function packs a direction and its star fields into
 * big-endian record bytes, and the other supplies a direction for a wanted region, which can be
 * passed to the first.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "platform/big_endian_writer.h"
#include "skydata/stars/gsc_regions.h"
#include "skydata/stars/gsc_star_record.h"

// A faint-star record as a file holds it.
inline GSCStarRecord MakeGSCRecord(const FixedVector3& direction, int code, int objectClass = 0, int number = 1)
{
    platform::BigEndianWriter writer;
    writer.Put32(static_cast<std::uint32_t>(direction.x));
    writer.Put32(static_cast<std::uint32_t>(direction.y));
    writer.Put32(static_cast<std::uint32_t>(direction.z));
    // The object class starts at bit 10 and the number at bit 14, and nothing is masked, so a code
    // above 1023 or a class above 15 would run into the next field. Code 5, class 3 and number 1
    // give 5 + 3072 + 16384 = 19461.
    writer.Put32(static_cast<std::uint32_t>(code) | static_cast<std::uint32_t>(objectClass) << 10 |
                 static_cast<std::uint32_t>(number) << 14);
    GSCStarRecord record;
    std::copy(writer.Bytes().begin(), writer.Bytes().end(), record.bytes.begin());
    return record;
}

// A 1.31 direction near the middle of a small region, found on a grid of
// quarter degrees.
inline FixedVector3 GSCDirectionInRegion(int region)
{
    constexpr int kRows = 720;
    constexpr int kColumns = 1440;
    double rightAscensions = 0;
    double declinations = 0;
    int found = 0;
    for (int row = 0; row < kRows; ++row) {
        // The half steps sample cell centres, so no sample falls on a pole: row 0 is at -89.875
        // degrees.
        const double declination = ((row + 0.5) / kRows - 0.5) * std::numbers::pi;
        for (int column = 0; column < kColumns; ++column) {
            const double rightAscension = (column + 0.5) / kColumns * 2 * std::numbers::pi;
            if (GSCRegionOfDirection(rightAscension, declination) == region) {
                rightAscensions += rightAscension;
                declinations += declination;
                ++found;
            }
        }
    }
    // With no sample in the region the mean would divide by zero, so the +z axis is returned.
    if (found == 0)
        return {0, 0, 0x7FFFFFFF};
    return VectorToFixed(SphericalToCartesian({rightAscensions / found, declinations / found, 1.0}));
}
