/*
 * Sets up an array without a comparator or sorting, for pointers or small records, and replaces
 * single items.
 */
#include "framework/core/pointer_array.h"

LPointerArray::LPointerArray() : LArray(sizeof(void*), nullptr, false)
{
}

LPointerArray::LPointerArray(std::uint32_t itemSize, std::int32_t reserveCount) : LArray(itemSize, nullptr, false)
{
    Reserve(reserveCount);
}

std::int32_t LPointerArray::SetItemAt(std::int32_t index, const void* item)
{
    return ReplaceAt(1, index, item);
}
