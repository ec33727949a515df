/*
 * Stores items of different sizes back to back in one data block, with a table of offsets in a
 * second handle. Item i runs from offset i - 1 up to offset i, so offset 0 is 0 and offset count_
 * equals bytesStored_ between operations. ShiftBytes moves the data and its callers then correct
 * the offsets. An insertion needs ChangeCount before MoveBlock, to make room in the table, and
 * FillItems last; a removal needs MoveBlock first, because ChangeCount cuts off the table's end.
 */
#include "framework/core/variable_array.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/ports/toolbox_state.h"
#include "framework/core/comparator.h"
#include "platform/code_exception.h"

namespace {

constexpr std::int64_t kLargestVariableArray = INT32_MAX;

} // namespace

LVariableArray::LVariableArray(LComparator* comparator, bool keepSorted)
    : LArray(0, comparator, keepSorted)
{
    // Even an empty array needs entry 0, the start of item 1.
    ResizeOffsets(1);
    Offsets()[0] = 0;
    // A data block of at least one byte, so that item pointers are never
    // null, not even for empty items.
    ResizeStorage(1);
}

LVariableArray::~LVariableArray()
{
    if (gToolboxActive) {
        platform::FreeHandle(offsets_);
    }
}

void LVariableArray::ResizeOffsets(std::int32_t entries)
{
    // The product is taken in 64 bits, so a large count is refused before the 32-bit
    // multiplication below could overflow.
    if (entries < 1 || std::int64_t{entries} * 4 > kLargestVariableArray) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    const std::int32_t bytes = entries * 4;
    if (offsets_ == nullptr) {
        offsets_ = platform::AllocateHandle(bytes);
        if (offsets_ == nullptr) {
            platform::ThrowCode(platform::LastMemoryError());
        }
    } else if (platform::HandleSize(offsets_) != bytes && !platform::ResizeHandle(offsets_, bytes)) {
        platform::ThrowCode(platform::LastMemoryError());
    }
}

// Opens a gap of delta bytes at byte offset at, or closes one when delta is negative, and updates
// bytesStored_ but not the offsets. With 10 bytes stored, at 4 and delta 3, bytes 4 to 9 move to 7
// to 12; with delta -3, bytes 7 to 9 move down to 4. Growing resizes the block before the move and
// shrinking after it, so the tail always lies inside the block.
void LVariableArray::ShiftBytes(std::int32_t at, std::int32_t delta)
{
    const std::int64_t newBytes = std::int64_t{bytesStored_} + delta;
    if (newBytes > kLargestVariableArray) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    const auto stored = static_cast<std::int32_t>(newBytes);
    if (delta > 0) {
        if (stored > bytesAllocated_) {
            ResizeStorage(stored);
        }
        std::memmove(*items_ + at + delta, *items_ + at, static_cast<std::size_t>(bytesStored_ - at));
    } else if (delta < 0) {
        std::memmove(*items_ + at, *items_ + at - delta, static_cast<std::size_t>(bytesStored_ - at + delta));
        ResizeStorage(std::max(stored, 1));
    }
    bytesStored_ = stored;
}

std::uint32_t LVariableArray::ItemSizeAt(std::int32_t index) const
{
    return static_cast<std::uint32_t>(OffsetAt(index) - OffsetAt(index - 1));
}

std::int64_t LVariableArray::RangeSize(std::int32_t first, std::int32_t last) const
{
    return first > last ? 0 : std::int64_t{OffsetAt(last)} - OffsetAt(first - 1);
}

void* LVariableArray::ItemPointer(std::int32_t index) const
{
    if (items_ == nullptr) {
        return nullptr;
    }
    return *items_ + OffsetAt(index - 1);
}

// Searches from item 1 upwards, so the lowest index wins among equal items; 0 can mean "not found"
// because indices start at 1.
std::int32_t LVariableArray::IndexOf(const void* item, std::uint32_t size) const
{
    if (item == nullptr) {
        return 0;
    }
    for (std::int32_t i = 1; i <= count_; ++i) {
        if (comparator_->Equal(ItemPointer(i), item, ItemSizeAt(i), size)) {
            return i;
        }
    }
    return 0;
}

// The buffer must have room for ItemSizeAt(index) bytes; an empty item leaves it untouched.
void LVariableArray::CopyItemOut(std::int32_t index, void* buffer) const
{
    const std::uint32_t size = ItemSizeAt(index);
    if (size > 0) {
        std::memcpy(buffer, ItemPointer(index), size);
    }
}

// Replaces an item's bytes, resizing its place first. The data must lie outside this array's
// block, because ShiftBytes can move the bytes before they are copied.
void LVariableArray::CopyItemIn(std::int32_t index, const void* data, std::uint32_t size)
{
    if (size > kLargestVariableArray) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    const std::int32_t delta = static_cast<std::int32_t>(size) - static_cast<std::int32_t>(ItemSizeAt(index));
    if (delta != 0) {
        // Bytes open or close at the item's end.
        ShiftBytes(delta > 0 ? OffsetAt(index) : OffsetAt(index) + delta, delta);
        std::int32_t* offsets = Offsets();
        // Entry index is the item's own end, so the correction starts there. An item at offsets 4
        // to 10 that shrinks to 4 bytes has delta -2: its end becomes 8 and each later end drops
        // by 2.
        for (std::int32_t i = index; i <= count_; ++i) {
            offsets[i] += delta;
        }
    }
    if (size > 0) {
        std::memcpy(ItemPointer(index), data, size);
    }
}

// Changes the count and the offset table, not the data. Going from 2 items to 4 resizes the table
// to 5 entries and sets entries 3 and 4 to bytesStored_. Before a decrease, the bytes of the
// dropped items must already be gone.
void LVariableArray::ChangeCount(std::int32_t deltaItems)
{
    const std::int64_t newCount = std::int64_t{count_} + deltaItems;
    if (newCount < 0 || newCount >= kArrayIndexLast) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    ResizeOffsets(static_cast<std::int32_t>(newCount) + 1);
    std::int32_t* offsets = Offsets();
    // New places start as empty items at the end.
    for (std::int32_t i = count_ + 1; i <= newCount; ++i) {
        offsets[i] = bytesStored_;
    }
    count_ = static_cast<std::int32_t>(newCount);
}

void LVariableArray::MoveBlock(std::int32_t first, std::int32_t last, std::int32_t deltaItems)
{
    std::int32_t* offsets = Offsets();
    if (deltaItems > 0) {
        // Insertion: the items first..last become first + delta..last + delta
        // and the places opened before them are empty items.
        if (first > last) {
            return;
        }
        std::memmove(offsets + first + deltaItems, offsets + first,
                     static_cast<std::size_t>(last - first + 1) * sizeof(std::int32_t));
        for (std::int32_t i = first; i < first + deltaItems; ++i) {
            // A new place that ends where the item before it ends has size 0.
            offsets[i] = offsets[first - 1];
        }
        return;
    }
    // Removal of the items first + delta..first - 1, also at the end.
    const std::int32_t removedFrom = first + deltaItems;
    // With offsets 0, 3, 5, 9, removing item 2 means first 3, last 3 and deltaItems -1: start is
    // 3, removedBytes is 2, and entry 2 becomes 9 - 2 = 7, which leaves 0, 3, 7.
    const std::int32_t start = offsets[removedFrom - 1];
    const std::int32_t removedBytes = offsets[first - 1] - start;
    ShiftBytes(start, -removedBytes);
    offsets = Offsets();
    for (std::int32_t i = first; i <= last; ++i) {
        offsets[i + deltaItems] = offsets[i] - removedBytes;
    }
}

// Gives count places, which must still be empty, the same content, or zero bytes when item is
// null. Two items of size 3 at offset 4 open 6 bytes, get the end offsets 7 and 10, and push each
// later offset up by 6.
void LVariableArray::FillItems(std::int32_t count, std::int32_t index, const void* item, std::uint32_t size)
{
    const std::int64_t total = std::int64_t{count} * size;
    if (total > kLargestVariableArray) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    const std::int32_t at = OffsetAt(index - 1);
    ShiftBytes(at, static_cast<std::int32_t>(total));
    std::int32_t* offsets = Offsets();
    for (std::int32_t k = 0; k < count; ++k) {
        offsets[index + k] = at + static_cast<std::int32_t>((k + 1) * std::int64_t{size});
        char* target = *items_ + at + static_cast<std::int64_t>(k) * size;
        if (size == 0) {
            continue;
        }
        if (item != nullptr) {
            std::memcpy(target, item, size);
        } else {
            std::memset(target, 0, size);
        }
    }
    for (std::int32_t i = index + count; i <= count_; ++i) {
        offsets[i] += static_cast<std::int32_t>(total);
    }
}

// Makes room in the offset table for n more items; the data block does not grow, as the items'
// sizes are not given.
void LVariableArray::Reserve(std::int32_t n)
{
    if (n < 0 || std::int64_t{count_} + n + 1 >= kArrayIndexLast) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    ResizeOffsets(count_ + n + 1);
}

void LVariableArray::Swap(std::int32_t indexA, std::int32_t indexB)
{
    if (keepSorted_ || !IsValidIndex(indexA) || !IsValidIndex(indexB) || indexA == indexB) {
        return;
    }
    // The extra byte keeps the buffer non-empty, so data() is a usable pointer even for an empty
    // item.
    std::vector<char> a(ItemSizeAt(indexA) + 1);
    std::vector<char> b(ItemSizeAt(indexB) + 1);
    const std::uint32_t sizeA = ItemSizeAt(indexA);
    const std::uint32_t sizeB = ItemSizeAt(indexB);
    CopyItemOut(indexA, a.data());
    CopyItemOut(indexB, b.data());
    // Both items and both sizes were saved beforehand, because this call overwrites the first item
    // and may shift the second.
    CopyItemIn(indexA, b.data(), sizeB);
    CopyItemIn(indexB, a.data(), sizeA);
    isSorted_ = false;
}

void LVariableArray::Move(std::int32_t from, std::int32_t to)
{
    if (keepSorted_ || lockCount_ > 0 || !IsValidIndex(from) || !IsValidIndex(to) || from == to) {
        return;
    }
    const std::uint32_t size = ItemSizeAt(from);
    std::vector<char> item(size + 1);
    CopyItemOut(from, item.data());
    // The index to refers to the list after the removal: for A, B, C, moving 1 to 3 takes out A
    // and inserts it at 3, giving B, C, A.
    RemoveAt(1, from);
    InsertAt(1, to, item.data(), size);
    isSorted_ = false;
}

void LVariableArray::Sort()
{
    if (isSorted_ || count_ < 2) {
        isSorted_ = true;
        return;
    }
    // Sorting works on separate copies, because exchanging items of unequal size inside the block
    // would shift the bytes between them each time.
    std::vector<std::vector<char>> items(static_cast<std::size_t>(count_));
    for (std::int32_t i = 1; i <= count_; ++i) {
        items[static_cast<std::size_t>(i - 1)].assign(static_cast<char*>(ItemPointer(i)),
                                                      static_cast<char*>(ItemPointer(i)) + ItemSizeAt(i));
    }
    const auto compare = [this](const std::vector<char>& a, const std::vector<char>& b) {
        return comparator_->Compare(a.data(), b.data(), static_cast<std::uint32_t>(a.size()),
                                    static_cast<std::uint32_t>(b.size()));
    };
    std::size_t gap = 1;
    // For 100 items the limit is 11, so the gap grows 1, 4, 13 and the passes use 13, 4 and 1;
    // below 18 items it is a plain insertion sort.
    while (gap < items.size() / 9) {
        gap = 3 * gap + 1;
    }
    for (; gap > 0; gap /= 3) {
        for (std::size_t i = gap; i < items.size(); ++i) {
            std::vector<char> held = std::move(items[i]);
            std::size_t j = i;
            // The strict test stops at an equal item, though passes with a larger gap can still
            // change the order of equal items.
            while (j >= gap && compare(held, items[j - gap]) < 0) {
                items[j] = std::move(items[j - gap]);
                j -= gap;
            }
            items[j] = std::move(held);
        }
    }
    // The total size is unchanged, so the items are written back without resizing, and the ends
    // are rebuilt as a running sum; entry 0 stays 0.
    std::int32_t* offsets = Offsets();
    std::int32_t at = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].empty()) {
            std::memcpy(*items_ + at, items[i].data(), items[i].size());
        }
        at += static_cast<std::int32_t>(items[i].size());
        offsets[i + 1] = at;
    }
    isSorted_ = true;
}
