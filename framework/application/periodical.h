#pragma once

#include "platform/toolbox_event.h"

// An object that takes time from the message loop without a message of its
// own. Idlers run only in passes of the loop in which no message was
// waiting; repeaters run in every pass. A periodical is in each queue at
// most once, in the order it joined, and may be in both.
class LPeriodical {
public:
    LPeriodical() = default;
    LPeriodical(const LPeriodical&) = delete;
    LPeriodical& operator=(const LPeriodical&) = delete;
    // Leaves both queues, so a destroyed periodical is never called again.
    virtual ~LPeriodical();

    // Starting again while queued keeps the place; stopping while not
    // queued does nothing.
    virtual void StartIdling();
    virtual void StopIdling();
    virtual void StartRepeating();
    virtual void StopRepeating();

    // One pass of work; the event is the loop's current event record.
    virtual void SpendTime(const platform::ToolboxEvent& event) = 0;

    bool IsIdling() const;
    bool IsRepeating() const;

    // Call SpendTime of every entry of the queue in order. An entry removed
    // during the walk before its turn is not called; one appended during the
    // walk is called in the same walk. Walks may nest.
    static void DevoteTimeToIdlers(const platform::ToolboxEvent& event);
    static void DevoteTimeToRepeaters(const platform::ToolboxEvent& event);
};
