/*
 * Moves signed 32-bit values between a std::vector and an LArray through the array's own insert
 * and read calls, so that a test can fill an array and compare its whole content in one
 * expectation.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/array.h"

// Test helpers for arrays of signed 32-bit items.
inline std::int32_t AppendLong(LArray& array, std::int32_t value)
{
    return array.InsertAt(1, kArrayIndexLast, &value);
}

inline void AppendLongs(LArray& array, const std::vector<std::int32_t>& values)
{
    for (std::int32_t value : values) {
        AppendLong(array, value);
    }
}

inline std::vector<std::int32_t> LongsOf(const LArray& array)
{
    std::vector<std::int32_t> values;
    // Items are numbered from 1, so the loop includes Count(), and an empty array gives an empty
    // vector.
    for (std::int32_t i = 1; i <= array.Count(); ++i) {
        std::int32_t value = 0;
        array.GetItem(i, &value);
        values.push_back(value);
    }
    return values;
}

// Exposes the storage fields that the storage policy is about.
class ArrayProbe : public LArray {
public:
    using LArray::LArray;

    std::int32_t BytesStored() const { return bytesStored_; }
    std::int32_t BytesAllocated() const { return bytesAllocated_; }
    platform::Handle ItemsHandle() const { return items_; }
};
