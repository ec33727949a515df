#pragma once

#include <cstdint>

#include "framework/core/pointer_array.h"

// A pointer list sorted by the records its pointers point to.
class TSortableList : public LPointerArray {
public:
    // Shell sort by CompareItems; two items that compare equal are never
    // swapped with each other.
    void Sort() override;

    // Compares the records behind two stored pointers: positive when A
    // sorts after B, negative when before, 0 when equal.
    virtual std::int32_t CompareItems(void* itemA, void* itemB) = 0;

private:
    void* PointerAt(std::int32_t position) const;
};
