#pragma once

#include "astro/sky_clock.h"
#include "framework/application/periodical.h"

// Lands a sky clock's deferred changes in the message loop's idle time. It
// joins the idle queue when made, so its owner makes it together with the
// clock it serves, and it must not outlive that clock.
class TSkyClockIdler : public LPeriodical {
public:
    explicit TSkyClockIdler(TSkyClock& clock) : clock_(clock) { StartIdling(); }

    void SpendTime(const platform::ToolboxEvent& /*event*/) override { clock_.Idle(); }

private:
    TSkyClock& clock_;
};
