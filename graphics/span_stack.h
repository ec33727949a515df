#pragma once

#include <cstdint>
#include <vector>

// A run of grid columns still to be examined by the seed fill of the sky
// grid: the columns left ... right (both included) of one row, and the way
// the fill was going (+1 southward, -1 northward) when it pushed the span.
struct GridSpan {
    std::int16_t left = 0;
    std::int16_t right = 0;
    std::int16_t row = 0;
    std::int16_t direction = 1;

    friend bool operator==(const GridSpan&, const GridSpan&) = default;
};

// The stack of spans of the seed fill. It starts with room for the spans it
// usually holds and grows when a fill needs more, so that no span, and no
// cell that only it would reach, is ever dropped.
class TSpanStack {
public:
    explicit TSpanStack(std::int32_t capacity);

    void Push(const GridSpan& span);
    // Copies the top span out and removes it; false when the stack is empty.
    bool Pop(GridSpan& span);
    void Clear() { spans_.clear(); }

    // After a run left ... right was found on the span's row: the next row
    // in the span's direction over the whole run, and, for each part of the
    // run that reaches beyond the span on the left or on the right, the row
    // the span came from (going back) over that part.
    void PushSpans(const GridSpan& from, std::int16_t left, std::int16_t right);

    std::int32_t Count() const { return static_cast<std::int32_t>(spans_.size()); }
    // The room the stack has now: its first capacity, or more once it grew.
    std::int32_t Capacity() const { return static_cast<std::int32_t>(spans_.capacity()); }

private:
    std::vector<GridSpan> spans_;
};
