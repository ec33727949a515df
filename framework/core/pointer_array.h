#pragma once

#include <cstdint>

#include "framework/core/array.h"

// An array whose items are pointers (the array never owns what they point
// to), or small records when built with an explicit item size.
class LPointerArray : public LArray {
public:
    LPointerArray();
    LPointerArray(std::uint32_t itemSize, std::int32_t reserveCount);

    // Replaces one item; item points at the item's bytes (for a pointer
    // array, at the pointer to store).
    virtual std::int32_t SetItemAt(std::int32_t index, const void* item);
};
