/*
 * Stores equally sized items back to back in one resizable memory handle, numbered from 1, with 0
 * standing for "not found" or "not done". Insertions and removals go through ChangeCount for the
 * size and MoveBlock for the tail, then tell the attached iterators. isSorted_ records whether the
 * order is known and picks binary or linear search; keepSorted_ makes InsertAt choose the place
 * itself and blocks Swap and Move. While lockCount_ is above zero, InsertAt and RemoveAt do
 * nothing, because raw item pointers may be in use.
 */
#include "framework/core/array.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/ports/toolbox_state.h"
#include "framework/core/array_iterator.h"
#include "framework/core/comparator.h"
#include "platform/code_exception.h"

namespace {

// Keeps an array locked for the life of a scope.
class ArrayLock {
public:
    explicit ArrayLock(const LArray& array) : array_(array) { array_.Lock(); }
    ArrayLock(const ArrayLock&) = delete;
    ArrayLock& operator=(const ArrayLock&) = delete;
    ~ArrayLock() { array_.Unlock(); }

private:
    const LArray& array_;
};

// The largest count and byte size an array may reach: the index value
// kArrayIndexLast must stay distinct from every item number.
constexpr std::int64_t kMaxCount = kArrayIndexLast - 1;
// Byte totals are kept in 32-bit signed fields, so sums are formed in 64 bits and checked against
// this.
constexpr std::int64_t kMaxBytes = INT32_MAX;

} // namespace

LArray::LArray(std::uint32_t itemSize, LComparator* comparator, bool keepSorted)
    : LArray(itemSize, comparator, keepSorted, true)
{
}

// A comparator passed in becomes the array's property and is deleted with it. The shared defaults
// are not owned; items of four bytes get the one for longs.
LArray::LArray(std::uint32_t itemSize, LComparator* comparator, bool keepSorted, bool isSorted)
    : itemSize_(itemSize), isSorted_(isSorted), keepSorted_(keepSorted)
{
    if (comparator != nullptr) {
        comparator_ = comparator;
        ownsComparator_ = true;
    } else if (itemSize == sizeof(std::int32_t)) {
        comparator_ = LLongComparator::SharedInstance();
    } else {
        comparator_ = LComparator::SharedInstance();
    }
}

LArray::LArray(const LArray& other)
    : itemSize_(other.itemSize_),
      count_(other.count_),
      bytesStored_(other.bytesStored_),
      bytesAllocated_(other.bytesAllocated_),
      comparator_(other.comparator_),
      ownsComparator_(other.ownsComparator_),
      isSorted_(other.isSorted_),
      keepSorted_(other.keepSorted_)
{
    // Each array deletes the comparator it owns, so sharing the pointer would delete it twice. An
    // unowned one is shared.
    if (ownsComparator_) {
        comparator_ = other.comparator_->Clone();
    }
    if (other.items_ != nullptr) {
        items_ = platform::DuplicateHandle(other.items_);
        if (items_ == nullptr) {
            const platform::ErrorCode error = platform::LastMemoryError();
            // The destructor does not run when a constructor throws, so the clone has to be
            // deleted here. The error code is fetched first, before the delete can disturb it.
            if (ownsComparator_) {
                delete comparator_;
            }
            platform::ThrowCode(error);
        }
    }
}

LArray& LArray::operator=(const LArray& other)
{
    if (this == &other) {
        return *this;
    }
    // Duplicate first, so a failure leaves this array as it was.
    platform::Handle items = nullptr;
    if (other.items_ != nullptr) {
        items = platform::DuplicateHandle(other.items_);
        if (items == nullptr) {
            platform::ThrowCode(platform::LastMemoryError());
        }
    }
    LComparator* comparator = other.comparator_;
    if (other.ownsComparator_) {
        comparator = other.comparator_->Clone();
    }
    ReleaseContents();
    items_ = items;
    comparator_ = comparator;
    ownsComparator_ = other.ownsComparator_;
    itemSize_ = other.itemSize_;
    count_ = other.count_;
    bytesStored_ = other.bytesStored_;
    bytesAllocated_ = other.bytesAllocated_;
    isSorted_ = other.isSorted_;
    keepSorted_ = other.keepSorted_;
    // The count belonged to the block just released. An Unlock still to come finds zero and does
    // nothing. The iterators of this array stay attached.
    lockCount_ = 0;
    return *this;
}

LArray::~LArray()
{
    // The handle is given back only while the toolbox is active; otherwise just the comparator is
    // deleted.
    if (gToolboxActive) {
        ReleaseContents();
    } else if (ownsComparator_) {
        delete comparator_;
    }
    for (LArrayIterator* iterator = iterators_; iterator != nullptr;) {
        // Fetched before the call, since the iterator may change its link or go away when told.
        LArrayIterator* following = iterator->nextIterator_;
        iterator->ArrayDestroyed();
        iterator = following;
    }
}

// Leaves the counts and byte sizes as they were, so a caller that keeps the array must set them
// along with a new comparator, as operator= does.
void LArray::ReleaseContents()
{
    if (ownsComparator_) {
        delete comparator_;
    }
    comparator_ = nullptr;
    ownsComparator_ = false;
    platform::FreeHandle(items_);
    items_ = nullptr;
}

bool LArray::IsValidIndex(std::int32_t& index) const
{
    // kArrayIndexLast is rewritten in the caller's variable to the real number. In an empty array
    // it becomes 0 and fails the test below.
    if (index == kArrayIndexLast) {
        index = count_;
    }
    return index >= 1 && index <= count_;
}

void LArray::Lock() const
{
    // Locks nest: only the first one locks the handle and only the last Unlock releases it. With
    // no handle yet, ResizeStorage locks the one it allocates.
    if (++lockCount_ == 1 && items_ != nullptr) {
        platform::LockHandle(items_);
    }
}

void LArray::Unlock() const
{
    if (lockCount_ > 0 && --lockCount_ == 0 && items_ != nullptr) {
        platform::UnlockHandle(items_);
    }
}

void LArray::SetComparator(LComparator* comparator, bool owns)
{
    if (comparator == nullptr) {
        return;
    }
    if (ownsComparator_ && comparator_ != comparator) {
        delete comparator_;
    }
    comparator_ = comparator;
    ownsComparator_ = owns;
    // A new comparator may order the items differently, so the old order counts for nothing once
    // there are two or more.
    if (count_ >= 2) {
        isSorted_ = false;
    }
    if (keepSorted_) {
        Sort();
    }
}

std::uint32_t LArray::ItemSize() const
{
    return itemSize_;
}

bool LArray::GetItem(std::int32_t index, void* out) const
{
    if (!IsValidIndex(index)) {
        return false;
    }
    CopyItemOut(index, out);
    return true;
}

bool LArray::GetItemSized(std::int32_t index, void* out, std::uint32_t& size) const
{
    if (!IsValidIndex(index)) {
        return false;
    }
    const std::uint32_t itemSize = ItemSizeAt(index);
    if (size == itemSize) {
        CopyItemOut(index, out);
    } else {
        // size is in and out: with 8-byte items, a buffer size of 4 receives 4 bytes and a size of
        // 20 comes back as 8.
        size = std::min(size, itemSize);
        std::memcpy(out, ItemPointer(index), size);
    }
    return true;
}

// compare gets a stored item and returns a negative number when that item belongs before the one
// sought. Among equal items it stops at whichever it meets first, not necessarily the lowest
// number.
template <typename Compare>
std::int32_t LArray::BinarySearch(Compare compare, bool insertion) const
{
    ArrayLock lock(*this);
    std::int32_t lo = 1;
    std::int32_t hi = count_;
    std::int32_t mid = 1;
    std::int32_t result = 0;
    while (hi >= lo) {
        mid = lo + (hi - lo) / 2;
        result = compare(ItemPointer(mid));
        if (result == 0) {
            break;
        }
        if (result < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // With 10, 20, 30 and 25 sought, the probes are 2 (too small) and 3 (too large), so the place
    // is 3. For 40 the last probe, 3, is too small and the place is 4.
    if (insertion) {
        return result < 0 ? mid + 1 : mid;
    }
    // In an empty array the loop never runs and result stays 0, so the count must be checked to
    // avoid reporting a match.
    return result == 0 && count_ > 0 ? mid : 0;
}

std::int32_t LArray::IndexOf(const void* item, std::uint32_t size) const
{
    if (count_ == 0 || item == nullptr) {
        return 0;
    }
    const std::uint32_t itemSize = itemSize_;
    size = EffectiveSize(size);
    if (isSorted_) {
        return BinarySearch(
            [&](const void* stored) { return comparator_->Compare(stored, item, itemSize, size); }, false);
    }
    // Without a known order every item is compared in turn, which finds the lowest matching
    // number.
    for (std::int32_t i = 1; i <= count_; ++i) {
        if (comparator_->Equal(ItemPointer(i), item, itemSize, size)) {
            return i;
        }
    }
    return 0;
}

// Inserts count copies of item and returns the number of the first. Storage may move before the
// item is copied, so item must not point into this array.
std::int32_t LArray::InsertAt(std::int32_t count, std::int32_t index, const void* item, std::uint32_t size)
{
    if (count <= 0 || lockCount_ > 0) {
        return 0;
    }
    if (keepSorted_) {
        if (item == nullptr) {
            return 0;
        }
        // InsertionIndexOf gives a real position only for a sorted array.
        if (!isSorted_) {
            Sort();
        }
        index = InsertionIndexOf(item, size);
    }
    // As unsigned, a negative index is huge and so appends like one past the end: with 5 items, -1
    // and 9 both become 6, while 0 becomes 1.
    if (static_cast<std::uint32_t>(index) > static_cast<std::uint32_t>(count_)) {
        index = count_ + 1;
    } else if (index == 0) {
        index = 1;
    }
    const std::int32_t oldCount = count_;
    // Room has to exist before the tail moves up: inserting 2 at 3 among 5 items shifts items 3
    // ... 5 to 5 ... 7.
    ChangeCount(count);
    if (oldCount != 0 && index <= oldCount) {
        MoveBlock(index, oldCount, count);
    }
    // An item placed by the comparator keeps the order; one placed by index may break it.
    isSorted_ = keepSorted_;
    FillItems(count, index, item, EffectiveSize(size));
    for (LArrayIterator* iterator = iterators_; iterator != nullptr; iterator = iterator->nextIterator_) {
        iterator->ItemsInserted(count, index);
    }
    return index;
}

void LArray::RemoveAt(std::int32_t count, std::int32_t index)
{
    if (count <= 0 || lockCount_ > 0 || !IsValidIndex(index)) {
        return;
    }
    // Asking for 9 items from number 4 of 5 removes 2.
    count = std::min(count, count_ - index + 1);
    // The tail moves down before the storage shrinks, or its last items would be cut off.
    MoveBlock(index + count, count_, -count);
    ChangeCount(-count);
    for (LArrayIterator* iterator = iterators_; iterator != nullptr; iterator = iterator->nextIterator_) {
        iterator->ItemsRemoved(count, index);
    }
}

std::int32_t LArray::ReplaceAt(std::int32_t count, std::int32_t index, const void* item, std::uint32_t size)
{
    if (count <= 0 || item == nullptr || !IsValidIndex(index)) {
        return 0;
    }
    // The new item may belong elsewhere, so it is taken out and inserted afresh; the index
    // returned can differ from the one given.
    if (keepSorted_) {
        RemoveAt(count, index);
        return InsertAt(count, index, item, size);
    }
    // Summed in 64 bits so that a very large count cannot overflow; it then stops at the last
    // item.
    const std::int32_t last = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{index} + count - 1, count_));
    size = EffectiveSize(size);
    for (std::int32_t i = index; i <= last; ++i) {
        CopyItemIn(i, item, size);
    }
    isSorted_ = false;
    return index;
}

void LArray::Swap(std::int32_t indexA, std::int32_t indexB)
{
    if (keepSorted_ || !IsValidIndex(indexA) || !IsValidIndex(indexB)) {
        return;
    }
    std::vector<char> buffer(itemSize_);
    SwapWithBuffer(indexA, indexB, buffer.data());
    isSorted_ = false;
}

void LArray::Move(std::int32_t from, std::int32_t to)
{
    if (keepSorted_ || !IsValidIndex(from) || !IsValidIndex(to) || from == to) {
        return;
    }
    std::vector<char> buffer(itemSize_);
    MoveWithBuffer(from, to, buffer.data());
    isSorted_ = false;
}

void LArray::RemoveItem(const void* item, std::uint32_t size)
{
    const std::int32_t index = IndexOf(item, size);
    if (index != 0) {
        RemoveAt(1, index);
    }
}

// Does not check the index. The pointer holds only until the storage moves, so lock the array if
// other code can run while it is in use.
void* LArray::ItemPointer(std::int32_t index) const
{
    if (items_ == nullptr) {
        return nullptr;
    }
    return *items_ + (static_cast<std::ptrdiff_t>(index) - 1) * static_cast<std::ptrdiff_t>(itemSize_);
}

// Sizes the storage to exactly the present items plus n, so a small n can also shrink it:
// Reserve(0) drops all spare room.
void LArray::Reserve(std::int32_t n)
{
    if (n < 0) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    const std::int64_t bytes = (std::int64_t{count_} + n) * itemSize_;
    if (bytes > kMaxBytes) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    ResizeStorage(static_cast<std::int32_t>(bytes));
}

// A Shell sort: insertion sort over ever smaller gaps, so items that compare equal may change
// their relative order.
void LArray::Sort()
{
    if (isSorted_ || count_ < 2) {
        isSorted_ = true;
        return;
    }
    std::int32_t gap = 1;
    // For 100 items the limit is 11, so the gap grows 1, 4, 13 and the passes use 13, 4 and 1. The
    // last pass must have gap 1 to finish the order.
    while (gap < count_ / 9) {
        gap = 3 * gap + 1;
    }
    ArrayLock lock(*this);
    std::vector<char> buffer(itemSize_);
    for (; gap > 0; gap /= 3) {
        for (std::int32_t i = gap + 1; i <= count_; ++i) {
            // Item i is held in the buffer, which frees its slot for larger items to shift up
            // into.
            CopyItemOut(i, buffer.data());
            std::int32_t j = i - gap;
            while (j > 0 && comparator_->Compare(buffer.data(), ItemPointer(j), itemSize_, itemSize_) < 0) {
                CopyItem(j, j + gap);
                j -= gap;
            }
            CopyItemIn(j + gap, buffer.data(), itemSize_);
        }
    }
    isSorted_ = true;
}

std::int32_t LArray::IndexOfKey(const void* key) const
{
    if (count_ == 0) {
        return 0;
    }
    const std::uint32_t itemSize = itemSize_;
    if (isSorted_) {
        return BinarySearch([&](const void* stored) { return comparator_->CompareKey(stored, itemSize, key); }, false);
    }
    for (std::int32_t i = 1; i <= count_; ++i) {
        if (comparator_->EqualKey(ItemPointer(i), itemSize, key)) {
            return i;
        }
    }
    return 0;
}

std::int32_t LArray::InsertionIndexOf(const void* item, std::uint32_t size) const
{
    if (!isSorted_ || item == nullptr) {
        // InsertAt takes this value as "append", since it is larger than any count.
        return kArrayIndexLast;
    }
    const std::uint32_t itemSize = itemSize_;
    size = EffectiveSize(size);
    return BinarySearch([&](const void* stored) { return comparator_->Compare(stored, item, itemSize, size); }, true);
}

std::int32_t LArray::InsertionIndexOfKey(const void* key) const
{
    if (!isSorted_) {
        return kArrayIndexLast;
    }
    const std::uint32_t itemSize = itemSize_;
    return BinarySearch([&](const void* stored) { return comparator_->CompareKey(stored, itemSize, key); }, true);
}

void LArray::CopyItemOut(std::int32_t index, void* buffer) const
{
    std::memcpy(buffer, ItemPointer(index), itemSize_);
}

void LArray::CopyItemIn(std::int32_t index, const void* data, std::uint32_t size)
{
    // A shorter source leaves the remaining bytes of the item as they were, unlike FillItems,
    // which clears them.
    std::memcpy(ItemPointer(index), data, std::min(size, itemSize_));
}

void LArray::ResizeStorage(std::int32_t bytes)
{
    if (bytes == bytesAllocated_ && (items_ != nullptr || bytes == 0)) {
        return;
    }
    if (items_ == nullptr) {
        platform::Handle items = platform::AllocateHandle(bytes);
        if (items == nullptr) {
            platform::ThrowCode(platform::LastMemoryError());
        }
        items_ = items;
        if (lockCount_ > 0) {
            platform::LockHandle(items_);
        }
    } else if (!platform::ResizeHandle(items_, bytes)) {
        platform::ThrowCode(platform::LastMemoryError());
    }
    // Recorded only after success; the failures above throw and leave the old size in place.
    bytesAllocated_ = bytes;
}

void LArray::ChangeCount(std::int32_t deltaItems)
{
    const std::int64_t newCount = std::int64_t{count_} + deltaItems;
    const std::int64_t needed = newCount * itemSize_;
    if (newCount < 0 || newCount > kMaxCount || needed > kMaxBytes) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    if (needed > bytesAllocated_) {
        // One spare item is added on growth: with 4-byte items the first insertion allocates 8
        // bytes, the second fits, and the third allocates 16.
        const std::int64_t withSpare = needed + itemSize_;
        ResizeStorage(static_cast<std::int32_t>(std::min(withSpare, kMaxBytes)));
    } else if (deltaItems < 0) {
        // Shrinking keeps the spare room: with 40 bytes stored of 80, removing 8 leaves 32 stored
        // of 72.
        ResizeStorage(static_cast<std::int32_t>(needed + (bytesAllocated_ - bytesStored_)));
    }
    // Updated last, so a throw from ResizeStorage leaves the count matching the storage.
    count_ = static_cast<std::int32_t>(newCount);
    bytesStored_ = static_cast<std::int32_t>(needed);
}

void LArray::MoveBlock(std::int32_t first, std::int32_t last, std::int32_t deltaItems)
{
    if (first > last) {
        return;
    }
    // Source and target usually overlap, which memmove allows and memcpy does not.
    std::memmove(ItemPointer(first + deltaItems), ItemPointer(first), static_cast<std::size_t>(RangeSize(first, last)));
}

void LArray::FillItems(std::int32_t count, std::int32_t index, const void* item, std::uint32_t size)
{
    // Without an item the new slots keep whatever bytes they hold, so the caller has to fill them.
    if (item == nullptr) {
        return;
    }
    const std::uint32_t copied = std::min(size, itemSize_);
    for (std::int32_t i = index; i < index + count; ++i) {
        char* target = static_cast<char*>(ItemPointer(i));
        std::memcpy(target, item, copied);
        std::memset(target + copied, 0, itemSize_ - copied);
    }
}

void LArray::SwapWithBuffer(std::int32_t indexA, std::int32_t indexB, void* buffer)
{
    CopyItemOut(indexA, buffer);
    CopyItem(indexB, indexA);
    CopyItemIn(indexB, buffer, itemSize_);
}

void LArray::MoveWithBuffer(std::int32_t from, std::int32_t to, void* buffer)
{
    CopyItemOut(from, buffer);
    // From 2 to 5, items 3 ... 5 move down one and slot 5 is freed; from 5 to 2, items 2 ... 4
    // move up one and slot 2 is freed.
    if (from < to) {
        MoveBlock(from + 1, to, -1);
    } else {
        MoveBlock(to, from - 1, 1);
    }
    CopyItemIn(to, buffer, itemSize_);
}

void LArray::CopyItem(std::int32_t from, std::int32_t to)
{
    std::memmove(ItemPointer(to), ItemPointer(from), itemSize_);
}

std::uint32_t LArray::ItemSizeAt(std::int32_t) const
{
    return itemSize_;
}

std::int64_t LArray::RangeSize(std::int32_t first, std::int32_t last) const
{
    return (std::int64_t{last} - first + 1) * itemSize_;
}

void LArray::AttachIterator(LArrayIterator* iterator)
{
    // The list is threaded through the iterators themselves, newest first, so an iterator can be
    // in only one array's list at a time.
    iterator->nextIterator_ = iterators_;
    iterators_ = iterator;
}

void LArray::DetachIterator(LArrayIterator* iterator)
{
    // Walking the links rather than the iterators lets the head be removed like any other entry.
    // An iterator not in the list changes nothing.
    for (LArrayIterator** link = &iterators_; *link != nullptr; link = &(*link)->nextIterator_) {
        if (*link == iterator) {
            *link = iterator->nextIterator_;
            return;
        }
    }
}
