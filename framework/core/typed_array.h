#pragma once

#include <cstdint>
#include <type_traits>

#include "framework/core/array.h"

// An unsorted LArray of items of one type, copied in and out whole. The
// array moves its items as raw bytes, so the type must be trivially
// copyable.
template <typename Item>
class LTypedArray : public LArray {
    static_assert(std::is_trivially_copyable_v<Item>, "LArray moves its items as raw bytes");

public:
    LTypedArray() : LArray(sizeof(Item), nullptr, false, false) {}

    // The item at 1-based index; a default item when there is none.
    Item At(std::int32_t index) const
    {
        Item item {};
        GetItem(index, &item);
        return item;
    }
    void Append(const Item& item) { InsertAt(1, kArrayIndexLast, &item); }
    // Overwrites the item at 1-based index; nothing when there is none.
    void Replace(std::int32_t index, const Item& item) { ReplaceAt(1, index, &item); }
    void RemoveAll() { RemoveAt(Count(), 1); }
};
