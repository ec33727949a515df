/*
 * Sorts a pointer list in place, comparing the records behind the pointers and swapping list
 * entries. Loop positions start at 0, while ItemPointer and Swap take indices from 1.
 */
#include "framework/core/sortable_list.h"

#include <cstring>

void* TSortableList::PointerAt(std::int32_t position) const
{
    void* item = nullptr;
    std::memcpy(&item, ItemPointer(position + 1), sizeof item);
    return item;
}

void TSortableList::Sort()
{
    // In 64 bits 3 * gap + 1 cannot overflow. Ten items raise the gap to 13, and the passes then
    // use 4 and 1.
    const std::int64_t count = Count();
    std::int64_t gap = 1;
    while (gap <= count) {
        gap = 3 * gap + 1;
    }
    while ((gap /= 3) > 0) {
        const auto step = static_cast<std::int32_t>(gap);
        for (std::int32_t i = step; i < count; ++i) {
            for (std::int32_t j = i - step; j >= 0; j -= step) {
                if (CompareItems(PointerAt(j), PointerAt(j + step)) <= 0) {
                    break;
                }
                Swap(j + 1, j + step + 1);
            }
        }
    }
}
