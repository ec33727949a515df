/*
 * Holds a place in an array as two item numbers, the current one and the one Next goes to, and
 * corrects them when items are inserted or removed. ItemsInserted and ItemsRemoved read the
 * array's count, so they must be called after it has changed. Once the current item itself is
 * removed, only the next number is left to go on.
 */
#include "framework/core/array_iterator.h"

#include "framework/core/array.h"

LArrayIterator::LArrayIterator(LArray& array, std::int32_t start) : array_(&array)
{
    array.AttachIterator(this);
    ResetTo(start);
}

LArrayIterator::~LArrayIterator()
{
    if (array_ != nullptr) {
        array_->DetachIterator(this);
    }
}

void LArrayIterator::ResetTo(std::int32_t position)
{
    if (array_ == nullptr) {
        return;
    }
    if (position == -1 || position > array_->Count()) {
        current_ = kPastEnd;
    } else if (position <= 0) {
        current_ = 0;
    } else {
        current_ = position;
    }
    ComputeNext();
}

bool LArrayIterator::Current(void* out)
{
    if (array_ == nullptr) {
        return false;
    }
    return array_->GetItem(current_, out);
}

bool LArrayIterator::Next(void* out)
{
    if (array_ == nullptr) {
        return false;
    }
    current_ = next_;
    ComputeNext();
    return Current(out);
}

bool LArrayIterator::Previous(void* out)
{
    if (array_ == nullptr) {
        return false;
    }
    // After a removal next_ names the item that closed the gap, so the one before the gap is next_
    // - 1: with item 3 of 5 removed, next_ is 3 and this steps to 2.
    if (current_ == kCurrentRemoved) {
        current_ = next_ == kPastEnd ? array_->Count() : next_ - 1;
    } else if (current_ == kPastEnd) {
        current_ = array_->Count();
    } else if (current_ > 0) {
        --current_;
    }
    ComputeNext();
    return Current(out);
}

void LArrayIterator::ComputeNext()
{
    if (current_ == kPastEnd) {
        next_ = kPastEnd;
        return;
    }
    next_ = current_ + 1;
    if (static_cast<std::uint32_t>(next_) > static_cast<std::uint32_t>(array_->Count())) {
        next_ = kPastEnd;
    }
}

void LArrayIterator::ItemsInserted(std::int32_t count, std::int32_t index)
{
    if (current_ == kCurrentRemoved) {
        if (next_ >= index) {
            next_ += count;
        }
        return;
    }
    // An insertion at the current place pushes the current item up: current 3 with two items
    // inserted at 3 becomes 5. An item inserted at 4 leaves current at 3 and is the one Next
    // reaches.
    if (current_ >= index) {
        current_ += count;
    }
    ComputeNext();
}

void LArrayIterator::ItemsRemoved(std::int32_t count, std::int32_t index)
{
    if (current_ == kCurrentRemoved) {
        // Only the next item is known; keep it on the same item, or on the
        // item that now follows the removed block.
        if (next_ >= index + count) {
            next_ -= count;
        } else if (next_ >= index) {
            next_ = index;
        }
        if (next_ > array_->Count()) {
            next_ = kPastEnd;
        }
        return;
    }
    if (current_ < index) {
        return;
    }
    if (current_ < index + count) {
        next_ = array_->Count() < index ? kPastEnd : index;
        current_ = kCurrentRemoved;
    } else {
        current_ -= count;
        ComputeNext();
    }
}

void LArrayIterator::ArrayDestroyed()
{
    // The public calls and the destructor test array_ for null, so nothing reaches into the dead
    // array.
    array_ = nullptr;
    current_ = kArrayDestroyed;
    next_ = kArrayDestroyed;
}
