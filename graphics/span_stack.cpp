/*
 * Stores the seed fill's pending spans last in, first out, and turns a failed allocation into a
 * platform exception code.
 */
#include "graphics/span_stack.h"

#include <algorithm>
#include <new>

#include "platform/code_exception.h"
#include "platform/error_codes.h"

TSpanStack::TSpanStack(std::int32_t capacity)
{
    try {
        spans_.reserve(static_cast<std::size_t>(std::max(capacity, 1)));
    } catch (const std::bad_alloc&) {
        platform::ThrowCode(platform::kCodeOutOfResources);
    }
}

void TSpanStack::Push(const GridSpan& span)
{
    try {
        spans_.push_back(span);
    } catch (const std::bad_alloc&) {
        platform::ThrowCode(platform::kCodeOutOfResources);
    }
}

bool TSpanStack::Pop(GridSpan& span)
{
    if (spans_.empty()) {
        return false;
    }
    span = spans_.back();
    spans_.pop_back();
    return true;
}

// The span 5 ... 8 on row 3 going +1, with a run 3 ... 10, pushes 3 ... 10 on row 4, then 3 ... 4
// and 9 ... 10 on row 2 going -1. Columns 5 ... 8 of row 2 were dealt with before. Rows aren't
// checked here; the fill skips those outside the grid.
void TSpanStack::PushSpans(const GridSpan& from, std::int16_t left, std::int16_t right)
{
    const auto onward = static_cast<std::int16_t>(from.row + from.direction);
    const auto back = static_cast<std::int16_t>(from.row - from.direction);
    const auto backDirection = static_cast<std::int16_t>(-from.direction);
    Push({left, right, onward, from.direction});
    if (left < from.left) {
        Push({left, static_cast<std::int16_t>(from.left - 1), back, backDirection});
    }
    if (right > from.right) {
        Push({static_cast<std::int16_t>(from.right + 1), right, back, backDirection});
    }
}
