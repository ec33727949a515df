#include "platform/memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/code_exception.h"

namespace platform {

namespace {

// The master record behind a handle. The handle is the address of its first
// member, the master pointer.
struct MasterRecord {
    char* block = nullptr;
    std::int32_t size = 0;
    std::int32_t capacity = 0; // bytes of the block; size..capacity is the reserve
    HandleState state = 0;
};
static_assert(std::is_standard_layout_v<MasterRecord>);

constexpr HandleState kStateLocked = 0x01;
constexpr HandleState kStatePurgeable = 0x02;
constexpr HandleState kStateResource = 0x04;
constexpr HandleState kStateMask = kStateLocked | kStatePurgeable | kStateResource;

constexpr std::int32_t kBlockGranule = 16;

thread_local ErrorCode gLastError = kNoError;
std::atomic<std::int64_t> gLiveBlocks{0};

MasterRecord* RecordOf(Handle handle)
{
    return reinterpret_cast<MasterRecord*>(handle);
}

bool IsValidSize(std::int32_t size)
{
    return size >= 0 && size <= kMaxMemoryBlockSize;
}

// Room for size bytes plus a little reserve, so small growth of a locked
// handle can stay in place.
std::int32_t CapacityFor(std::int32_t size)
{
    const std::int64_t wanted = std::int64_t{size} + size / 8 + kBlockGranule;
    return static_cast<std::int32_t>(wanted / kBlockGranule * kBlockGranule);
}

// Sets the last error and answers whether it is kNoError.
bool Report(ErrorCode error)
{
    gLastError = error;
    return error == kNoError;
}

MasterRecord* CheckedRecord(Handle handle)
{
    if (handle == nullptr) {
        Report(kErrNullHandle);
        return nullptr;
    }
    return RecordOf(handle);
}

// A zero-filled block of the given capacity, or null.
char* NewBlock(std::int32_t capacity)
{
    return static_cast<char*>(std::calloc(static_cast<std::size_t>(capacity), 1));
}

// Moves the record's contents to a new block of the given size; the old block
// is freed only once the new one exists.
bool MoveBlock(MasterRecord& record, std::int32_t size)
{
    const std::int32_t capacity = CapacityFor(size);
    char* block = NewBlock(capacity);
    if (block == nullptr) {
        return false;
    }
    std::memcpy(block, record.block, static_cast<std::size_t>(size < record.size ? size : record.size));
    std::free(record.block);
    record.block = block;
    record.size = size;
    record.capacity = capacity;
    return true;
}

void ResizeInPlace(MasterRecord& record, std::int32_t size)
{
    if (size > record.size) {
        std::memset(record.block + record.size, 0, static_cast<std::size_t>(size - record.size));
    }
    record.size = size;
}

} // namespace

ErrorCode LastMemoryError()
{
    return gLastError;
}

void ThrowMemoryError()
{
    ThrowCode(gLastError != kNoError ? gLastError : kErrOutOfMemory);
}

Handle AllocateHandle(std::int32_t size)
{
    if (!IsValidSize(size)) {
        Report(kErrOutOfMemory);
        return nullptr;
    }
    auto* record = new (std::nothrow) MasterRecord;
    if (record == nullptr) {
        Report(kErrOutOfMemory);
        return nullptr;
    }
    const std::int32_t capacity = CapacityFor(size);
    record->block = NewBlock(capacity);
    if (record->block == nullptr) {
        delete record;
        Report(kErrOutOfMemory);
        return nullptr;
    }
    record->size = size;
    record->capacity = capacity;
    ++gLiveBlocks;
    Report(kNoError);
    return &record->block;
}

void FreeHandle(Handle handle)
{
    if (handle != nullptr) {
        MasterRecord* record = RecordOf(handle);
        std::free(record->block);
        delete record;
        --gLiveBlocks;
    }
    Report(kNoError);
}

std::int32_t HandleSize(Handle handle)
{
    MasterRecord* record = CheckedRecord(handle);
    if (record == nullptr) {
        return 0;
    }
    Report(kNoError);
    return record->size;
}

bool ResizeHandle(Handle handle, std::int32_t size)
{
    MasterRecord* record = CheckedRecord(handle);
    if (record == nullptr) {
        return false;
    }
    if (record->block == nullptr) {
        return Report(kErrNullHandle); // an emptied handle needs ReallocateHandle
    }
    if (!IsValidSize(size)) {
        return Report(kErrOutOfMemory);
    }
    const bool fitsInPlace = size <= record->capacity;
    if ((record->state & kStateLocked) != 0) {
        if (!fitsInPlace) {
            return Report(kErrOutOfMemory);
        }
        ResizeInPlace(*record, size);
        return Report(kNoError);
    }
#ifdef ORVANTA_MOVE_ON_RESIZE
    // Every unlocked resize moves, so a stale item pointer is caught at once.
    const bool move = true;
#else
    // Move when the block is too small, or far too large for the new size.
    const bool move = !fitsInPlace || CapacityFor(size) < record->capacity / 2;
#endif
    if (!move) {
        ResizeInPlace(*record, size);
        return Report(kNoError);
    }
    if (MoveBlock(*record, size)) {
        return Report(kNoError);
    }
    if (fitsInPlace) {
        ResizeInPlace(*record, size);
        return Report(kNoError);
    }
    return Report(kErrOutOfMemory);
}

void LockHandle(Handle handle)
{
    if (MasterRecord* record = CheckedRecord(handle)) {
        record->state |= kStateLocked;
        Report(kNoError);
    }
}

void UnlockHandle(Handle handle)
{
    if (MasterRecord* record = CheckedRecord(handle)) {
        record->state &= static_cast<HandleState>(~kStateLocked);
        Report(kNoError);
    }
}

bool IsHandleLocked(Handle handle)
{
    MasterRecord* record = CheckedRecord(handle);
    if (record == nullptr) {
        return false;
    }
    Report(kNoError);
    return (record->state & kStateLocked) != 0;
}

HandleState GetHandleState(Handle handle)
{
    MasterRecord* record = CheckedRecord(handle);
    if (record == nullptr) {
        return 0;
    }
    Report(kNoError);
    return record->state;
}

void SetHandleState(Handle handle, HandleState state)
{
    if (MasterRecord* record = CheckedRecord(handle)) {
        record->state = state & kStateMask;
        Report(kNoError);
    }
}

void MarkPurgeable(Handle handle, bool purgeable)
{
    if (MasterRecord* record = CheckedRecord(handle)) {
        record->state = purgeable ? (record->state | kStatePurgeable)
                                  : (record->state & static_cast<HandleState>(~kStatePurgeable));
        Report(kNoError);
    }
}

bool IsHandlePurgeable(Handle handle)
{
    MasterRecord* record = CheckedRecord(handle);
    if (record == nullptr) {
        return false;
    }
    Report(kNoError);
    return (record->state & kStatePurgeable) != 0;
}

void MarkResource(Handle handle, bool resource)
{
    if (MasterRecord* record = CheckedRecord(handle)) {
        record->state = resource ? (record->state | kStateResource)
                                 : (record->state & static_cast<HandleState>(~kStateResource));
        Report(kNoError);
    }
}

bool IsResourceHandle(Handle handle)
{
    MasterRecord* record = CheckedRecord(handle);
    if (record == nullptr) {
        return false;
    }
    Report(kNoError);
    return (record->state & kStateResource) != 0;
}

Handle DuplicateHandle(Handle handle)
{
    MasterRecord* record = CheckedRecord(handle);
    if (record == nullptr) {
        return nullptr;
    }
    if (record->block == nullptr) {
        Report(kErrNullHandle);
        return nullptr;
    }
    Handle copy = AllocateHandle(record->size);
    if (copy != nullptr) {
        std::memcpy(*copy, record->block, static_cast<std::size_t>(record->size));
    }
    return copy;
}

void EmptyHandle(Handle handle)
{
    if (MasterRecord* record = CheckedRecord(handle)) {
        std::free(record->block);
        record->block = nullptr;
        record->size = 0;
        record->capacity = 0;
        Report(kNoError);
    }
}

bool IsHandleEmpty(Handle handle)
{
    MasterRecord* record = CheckedRecord(handle);
    if (record == nullptr) {
        return true;
    }
    Report(kNoError);
    return record->block == nullptr;
}

bool ReallocateHandle(Handle handle, std::int32_t size)
{
    MasterRecord* record = CheckedRecord(handle);
    if (record == nullptr) {
        return false;
    }
    if (!IsValidSize(size)) {
        return Report(kErrOutOfMemory);
    }
    if (record->block != nullptr && (record->state & kStateLocked) != 0) {
        return Report(kErrOutOfMemory); // a locked block must not move
    }
    const std::int32_t capacity = CapacityFor(size);
    char* block = NewBlock(capacity);
    if (block == nullptr) {
        return Report(kErrOutOfMemory);
    }
    std::free(record->block);
    record->block = block;
    record->size = size;
    record->capacity = capacity;
    return Report(kNoError);
}

char* AllocateBlock(std::int32_t size)
{
    if (!IsValidSize(size)) {
        Report(kErrOutOfMemory);
        return nullptr;
    }
    char* block = NewBlock(size > 0 ? size : 1);
    if (block == nullptr) {
        Report(kErrOutOfMemory);
        return nullptr;
    }
    ++gLiveBlocks;
    Report(kNoError);
    return block;
}

void FreeBlock(char* block)
{
    if (block != nullptr) {
        std::free(block);
        --gLiveBlocks;
    }
    Report(kNoError);
}

bool UnlockedResizeAlwaysMoves()
{
#ifdef ORVANTA_MOVE_ON_RESIZE
    return true;
#else
    return false;
#endif
}

std::int64_t LiveMemoryBlockCount()
{
    return gLiveBlocks.load();
}

} // namespace platform
