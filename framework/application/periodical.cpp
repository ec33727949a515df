/*
 * Keeps two queues of periodicals, one for idle passes and one for every pass, and calls SpendTime
 * along a queue when the message loop asks. The queues hold plain pointers and own nothing, so
 * each object takes itself out on destruction.
 */
#include "framework/application/periodical.h"

#include "framework/core/array_iterator.h"
#include "framework/core/pointer_array.h"

namespace {

// Both queues are created on first use and never freed, so periodicals that
// outlive static destruction can still leave them.
LPointerArray* gIdlerQueue = nullptr;
LPointerArray* gRepeaterQueue = nullptr;

// Takes the queue pointer by reference so that the first caller can create the queue. IndexOf
// answers 0 for an absent entry, which keeps duplicates out.
void Enqueue(LPointerArray*& queue, LPeriodical* periodical)
{
    if (queue == nullptr) {
        queue = new LPointerArray;
    }
    if (queue->IndexOf(&periodical) == 0) {
        queue->InsertAt(1, kArrayIndexLast, &periodical);
    }
}

void Dequeue(LPointerArray* queue, LPeriodical* periodical)
{
    if (queue != nullptr) {
        queue->RemoveItem(&periodical);
    }
}

bool IsQueued(const LPointerArray* queue, const LPeriodical* periodical)
{
    return queue != nullptr && queue->IndexOf(&periodical) != 0;
}

void Walk(LPointerArray* queue, const platform::ToolboxEvent& event)
{
    if (queue == nullptr) {
        return;
    }
    LArrayIterator iterator(*queue);
    LPeriodical* periodical = nullptr;
    // SpendTime may change the queue or delete the periodical, so the pointer is not used again
    // after the call.
    while (iterator.Next(&periodical)) {
        periodical->SpendTime(event);
    }
}

} // namespace

LPeriodical::~LPeriodical()
{
    // The qualified names bind to this class's own versions; overrides in derived classes do not
    // run during destruction.
    LPeriodical::StopIdling();
    LPeriodical::StopRepeating();
}

void LPeriodical::StartIdling()
{
    Enqueue(gIdlerQueue, this);
}

void LPeriodical::StopIdling()
{
    Dequeue(gIdlerQueue, this);
}

void LPeriodical::StartRepeating()
{
    Enqueue(gRepeaterQueue, this);
}

void LPeriodical::StopRepeating()
{
    Dequeue(gRepeaterQueue, this);
}

bool LPeriodical::IsIdling() const
{
    return IsQueued(gIdlerQueue, this);
}

bool LPeriodical::IsRepeating() const
{
    return IsQueued(gRepeaterQueue, this);
}

void LPeriodical::DevoteTimeToIdlers(const platform::ToolboxEvent& event)
{
    Walk(gIdlerQueue, event);
}

void LPeriodical::DevoteTimeToRepeaters(const platform::ToolboxEvent& event)
{
    Walk(gRepeaterQueue, event);
}
