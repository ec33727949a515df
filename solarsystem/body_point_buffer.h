#pragma once

#include <cstdint>
#include <memory>

#include "astro/rect_geometry.h"

// One scenery object placed on the screen: the point its base stands on,
// its height in pixels and its type (5 draws nothing).
struct BodyPointEntry {
    Point16 point {};
    std::int16_t size = 0;
    std::int32_t type = 0;
};

// The scenery objects of one drawing, in the order they are to be drawn.
// Its storage is asked for without throwing: a buffer that did not get it
// holds nothing.
class TBodyPointBuffer {
public:
    static constexpr std::int32_t kCapacity = 100;

    TBodyPointBuffer();
    ~TBodyPointBuffer();
    TBodyPointBuffer(const TBodyPointBuffer&) = delete;
    TBodyPointBuffer& operator=(const TBodyPointBuffer&) = delete;

    bool HasStorage() const { return entries_ != nullptr; }
    // Appends the entry; nothing when the buffer is full or has no storage.
    void Add(const BodyPointEntry& entry);
    // The entry at the index; an index outside the capacity, or a buffer
    // without storage, reads (point 0, size 123, type 5).
    void Get(std::int32_t index, BodyPointEntry& entry) const;
    std::int32_t Count() const { return count_; }

private:
    std::unique_ptr<BodyPointEntry[]> entries_;
    std::int32_t count_ = 0;
};
