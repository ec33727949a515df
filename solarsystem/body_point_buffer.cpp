/*
 * A fixed-capacity list that drops what doesn't fit and answers bad reads with a default entry, so
 * callers need no error path.
 */
#include "solarsystem/body_point_buffer.h"

#include <new>

#include "solarsystem/scenery_scatter.h"

namespace {

constexpr BodyPointEntry kDefaultEntry {{0, 0}, 123, kNoSceneryObject};

} // namespace

TBodyPointBuffer::TBodyPointBuffer() : entries_(new (std::nothrow) BodyPointEntry[kCapacity]()) {}

TBodyPointBuffer::~TBodyPointBuffer() = default;

void TBodyPointBuffer::Add(const BodyPointEntry& entry)
{
    if (!HasStorage() || count_ >= kCapacity) {
        return;
    }
    entries_[static_cast<std::size_t>(count_)] = entry;
    ++count_;
}

void TBodyPointBuffer::Get(std::int32_t index, BodyPointEntry& entry) const
{
    // Checked against the capacity, not the count: slots not yet added read as zeroes, because the
    // array is value-initialised.
    if (!HasStorage() || index < 0 || index >= kCapacity) {
        entry = kDefaultEntry;
        return;
    }
    entry = entries_[static_cast<std::size_t>(index)];
}
