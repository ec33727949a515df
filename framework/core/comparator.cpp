/*
 * Supplies two item orders, by raw bytes and by signed 32-bit value, each with a shared instance.
 * In the base class Equal and EqualKey are answered from Compare and CompareKey, so a subclass
 * that overrides only the comparing method keeps its equality in step.
 */
#include "framework/core/comparator.h"

#include <algorithm>
#include <cstring>

std::int32_t LComparator::Compare(const void* itemA, const void* itemB, std::uint32_t sizeA, std::uint32_t sizeB)
{
    const auto* a = static_cast<const unsigned char*>(itemA);
    const auto* b = static_cast<const unsigned char*>(itemB);
    const std::uint32_t common = std::min(sizeA, sizeB);
    for (std::uint32_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            return static_cast<std::int32_t>(a[i]) - static_cast<std::int32_t>(b[i]);
        }
    }
    // The sizes are unsigned, so the difference is taken in 64 bits: 0 against 4294967295 would
    // wrap to 1 in 32 bits, but here it is clamped to the lowest negative value.
    const std::int64_t difference = static_cast<std::int64_t>(sizeA) - static_cast<std::int64_t>(sizeB);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, INT32_MIN, INT32_MAX));
}

bool LComparator::Equal(const void* itemA, const void* itemB, std::uint32_t sizeA, std::uint32_t sizeB)
{
    return Compare(itemA, itemB, sizeA, sizeB) == 0;
}

std::int32_t LComparator::CompareKey(const void*, std::uint32_t, const void*)
{
    return 1;
}

bool LComparator::EqualKey(const void* item, std::uint32_t size, const void* key)
{
    return CompareKey(item, size, key) == 0;
}

LComparator* LComparator::Clone() const
{
    return new LComparator;
}

LComparator* LComparator::SharedInstance()
{
    static LComparator* const instance = new LComparator;
    return instance;
}

namespace {

std::int32_t ReadLong(const void* item)
{
    std::int32_t value = 0;
    // Copying the bytes needs no alignment of the item, but the item must hold at least four
    // bytes, since the callers ignore the size arguments.
    std::memcpy(&value, item, sizeof value);
    return value;
}

} // namespace

std::int32_t LLongComparator::Compare(const void* itemA, const void* itemB, std::uint32_t, std::uint32_t)
{
    const std::int32_t a = ReadLong(itemA);
    const std::int32_t b = ReadLong(itemB);
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool LLongComparator::Equal(const void* itemA, const void* itemB, std::uint32_t, std::uint32_t)
{
    return ReadLong(itemA) == ReadLong(itemB);
}

LComparator* LLongComparator::Clone() const
{
    return new LLongComparator;
}

LLongComparator* LLongComparator::SharedInstance()
{
    static LLongComparator* const instance = new LLongComparator;
    return instance;
}
