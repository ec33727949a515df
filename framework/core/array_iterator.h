#pragma once

#include <cstdint>

class LArray;

// Walks an array while items are inserted or removed. Any number of
// iterators may be attached to one array; an iterator may outlive its array,
// after which every call answers false.
class LArrayIterator {
public:
    // Start 0 begins before the first item; -1 begins after the last item,
    // for walking backwards with Previous.
    explicit LArrayIterator(LArray& array, std::int32_t start = 0);
    LArrayIterator(const LArrayIterator&) = delete;
    LArrayIterator& operator=(const LArrayIterator&) = delete;
    virtual ~LArrayIterator();

    void ResetTo(std::int32_t position);
    bool Current(void* out);
    bool Next(void* out);
    bool Previous(void* out);

    // Markers the two index fields take besides real item numbers.
    static constexpr std::int32_t kPastEnd = -2;
    static constexpr std::int32_t kCurrentRemoved = -4;
    static constexpr std::int32_t kArrayDestroyed = -6;

private:
    friend class LArray;

    void ComputeNext();
    void ItemsInserted(std::int32_t count, std::int32_t index);
    void ItemsRemoved(std::int32_t count, std::int32_t index);
    void ArrayDestroyed();

    LArrayIterator* nextIterator_ = nullptr;
    LArray* array_;
    std::int32_t current_ = 0;
    std::int32_t next_ = 0;
};
