#pragma once

#include <cstdint>

#include "framework/core/array.h"
#include "platform/memory.h"

// An array whose items each have their own size. The bytes of all items lie
// end to end in the data block; a second block holds count + 1 32-bit
// offsets: offset 0 is 0 and item i occupies the bytes from offset i - 1 up
// to offset i. Size arguments give each item's own size (0 is an empty
// item). Item comparisons pass both sizes to the comparator.
class LVariableArray : public LArray {
public:
    explicit LVariableArray(LComparator* comparator = nullptr, bool keepSorted = false);
    ~LVariableArray() override;
    LVariableArray(const LVariableArray&) = delete;
    LVariableArray& operator=(const LVariableArray&) = delete;

    std::uint32_t ItemSizeAt(std::int32_t index) const override;
    std::int32_t IndexOf(const void* item, std::uint32_t size = 0) const override;
    void Swap(std::int32_t indexA, std::int32_t indexB) override;
    void Move(std::int32_t from, std::int32_t to) override;
    void* ItemPointer(std::int32_t index) const override;
    // Makes room in the offsets for n more items.
    void Reserve(std::int32_t n) override;
    void Sort() override;
    void CopyItemOut(std::int32_t index, void* buffer) const override;
    // Makes the item size bytes long, moving the bytes that follow.
    void CopyItemIn(std::int32_t index, const void* data, std::uint32_t size) override;

    std::int32_t BytesStored() const { return bytesStored_; }

protected:
    void ChangeCount(std::int32_t deltaItems) override;
    void MoveBlock(std::int32_t first, std::int32_t last, std::int32_t deltaItems) override;
    void FillItems(std::int32_t count, std::int32_t index, const void* item, std::uint32_t size) override;
    std::int64_t RangeSize(std::int32_t first, std::int32_t last) const override;

private:
    std::int32_t* Offsets() const { return reinterpret_cast<std::int32_t*>(*offsets_); }
    std::int32_t OffsetAt(std::int32_t entry) const { return Offsets()[entry]; }
    void ResizeOffsets(std::int32_t entries);
    // Opens (positive delta) or closes (negative) bytes at byte position at.
    void ShiftBytes(std::int32_t at, std::int32_t delta);

    platform::Handle offsets_ = nullptr;
};
