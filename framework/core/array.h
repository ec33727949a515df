#pragma once

#include <cstdint>

#include "platform/memory.h"

class LComparator;
class LArrayIterator;

// Item numbers run from 1 to Count(). This value names the last item, and
// as an insertion place the place after it (append).
constexpr std::int32_t kArrayIndexLast = 0x7FFFFFFF;

// Items of one fixed size kept in a single relocatable block. Items are raw
// bytes moved with memmove, so only trivially copyable data may be stored.
// Item pointers stay valid only while the array is locked: every insertion
// or removal may move the block, and both are refused while it is locked.
class LArray {
public:
    // Without a comparator the array uses the shared long comparator for
    // 4-byte items and the shared byte comparator otherwise, and does not own
    // it; a given comparator is owned and deleted with the array.
    LArray(std::uint32_t itemSize, LComparator* comparator = nullptr, bool keepSorted = false);
    LArray(std::uint32_t itemSize, LComparator* comparator, bool keepSorted, bool isSorted);
    LArray(const LArray& other);
    LArray& operator=(const LArray& other);
    virtual ~LArray();

    std::int32_t Count() const { return count_; }
    bool IsSorted() const { return isSorted_; }
    bool KeepsSorted() const { return keepSorted_; }

    // Turns kArrayIndexLast into the count, then answers 1 <= index <= count.
    bool IsValidIndex(std::int32_t& index) const;

    // Nested locks; while locked, InsertAt and RemoveAt do nothing.
    void Lock() const;
    void Unlock() const;

    // A null comparator is ignored.
    void SetComparator(LComparator* comparator, bool owns);
    LComparator* GetComparator() const { return comparator_; }

    virtual std::uint32_t ItemSize() const;
    virtual bool GetItem(std::int32_t index, void* out) const;
    // Copies min(size, item size) bytes and answers that count in size.
    virtual bool GetItemSized(std::int32_t index, void* out, std::uint32_t& size) const;
    // Size 0 stands for the item size in every size argument below.
    virtual std::int32_t IndexOf(const void* item, std::uint32_t size = 0) const;
    // Inserts count copies of item (or count places left as they are when
    // item is null) at index; answers the index used, or 0 when refused.
    // At most min(size, item size) bytes are copied into each new item, the
    // rest is zero-filled.
    virtual std::int32_t InsertAt(std::int32_t count, std::int32_t index, const void* item = nullptr, std::uint32_t size = 0);
    virtual void RemoveAt(std::int32_t count, std::int32_t index);
    virtual std::int32_t ReplaceAt(std::int32_t count, std::int32_t index, const void* item, std::uint32_t size = 0);
    virtual void Swap(std::int32_t indexA, std::int32_t indexB);
    virtual void Move(std::int32_t from, std::int32_t to);
    virtual void RemoveItem(const void* item, std::uint32_t size = 0);
    // The item's address inside the block, unchecked; valid until the next
    // insertion or removal unless the array is locked.
    virtual void* ItemPointer(std::int32_t index) const;
    // Makes room for count + n items; a negative n fails with -108.
    virtual void Reserve(std::int32_t n);
    virtual void Sort();
    virtual std::int32_t IndexOfKey(const void* key) const;
    virtual std::int32_t InsertionIndexOf(const void* item, std::uint32_t size = 0) const;
    virtual std::int32_t InsertionIndexOfKey(const void* key) const;
    virtual void CopyItemOut(std::int32_t index, void* buffer) const;
    // Copies min(size, item size) bytes into the item.
    virtual void CopyItemIn(std::int32_t index, const void* data, std::uint32_t size);
    // The size of the item at index, unchecked: the fixed item size here.
    virtual std::uint32_t ItemSizeAt(std::int32_t index) const;

protected:
    // Sets the block to exactly bytes, allocating it when there is none;
    // a memory error is thrown as its code and changes nothing.
    virtual void ResizeStorage(std::int32_t bytes);
    // Grows or shrinks the storage for deltaItems more items and sets the
    // count: growth keeps one spare item, shrinking keeps the slack there was.
    virtual void ChangeCount(std::int32_t deltaItems);
    // Moves items first..last so that they start at item first + deltaItems.
    virtual void MoveBlock(std::int32_t first, std::int32_t last, std::int32_t deltaItems);
    virtual void FillItems(std::int32_t count, std::int32_t index, const void* item, std::uint32_t size);
    virtual void SwapWithBuffer(std::int32_t indexA, std::int32_t indexB, void* buffer);
    virtual void MoveWithBuffer(std::int32_t from, std::int32_t to, void* buffer);
    virtual void CopyItem(std::int32_t from, std::int32_t to);
    virtual std::int64_t RangeSize(std::int32_t first, std::int32_t last) const;

    std::uint32_t itemSize_;
    std::int32_t count_ = 0;
    std::int32_t bytesStored_ = 0;
    std::int32_t bytesAllocated_ = 0;
    platform::Handle items_ = nullptr;
    mutable std::int32_t lockCount_ = 0;
    LArrayIterator* iterators_ = nullptr;
    LComparator* comparator_ = nullptr;
    bool ownsComparator_ = false;
    bool isSorted_ = true;
    bool keepSorted_ = false;

private:
    friend class LArrayIterator;

    // Links an iterator into the chain; its destructor unlinks it before its
    // storage goes. Kept out of line: inlined into a function whose local
    // iterator it links, the compiler sees that local's address stored in
    // the array and cannot follow the unlinking through the chain's walk, so
    // it would warn of an address outliving its variable that never does.
    [[gnu::noinline]] void AttachIterator(LArrayIterator* iterator);
    void DetachIterator(LArrayIterator* iterator);
    void ReleaseContents();
    std::uint32_t EffectiveSize(std::uint32_t size) const { return size == 0 ? itemSize_ : size; }
    template <typename Compare>
    std::int32_t BinarySearch(Compare compare, bool insertion) const;
};
