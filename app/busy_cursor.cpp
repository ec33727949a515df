/*
 * Measures time in whole periods and pushes one process-wide wait cursor once an armed wait has
 * lasted long enough. Start sets the mark, Check compares against it, and Stop pops the cursor.
 * The flag gWaitCursorShown pairs each push with one pop.
 */
#include "app/busy_cursor.h"

#include "platform/ticks.h"
#include "platform/wait_cursor.h"

namespace {

bool gWaitCursorShown = false;

} // namespace

std::uint32_t TBusyCursor::CurrentPeriod()
{
    return platform::Ticks() / kTicksPerPeriod;
}

void TBusyCursor::Start()
{
    if (armed_) {
        return;
    }
    armed_ = true;
    // One period later than now: the wait needs a whole period to pass.
    lastPeriod_ = CurrentPeriod() + 1;
}

void TBusyCursor::Stop()
{
    armed_ = false;
    RestoreCursor();
}

void TBusyCursor::Check()
{
    if (!armed_) {
        return;
    }
    const std::uint32_t now = CurrentPeriod();
    // Armed at tick 20 (period 1), the mark is 2, so the first check that shows the cursor comes
    // at tick 48 (period 3).
    if (now > lastPeriod_) {
        lastPeriod_ = now;
        ShowWaitCursor();
    }
}

void TBusyCursor::Restart()
{
    lastPeriod_ = CurrentPeriod();
    Check();
}

void TBusyCursor::SetLayerName(std::string_view /*name*/)
{
}

void ShowWaitCursor()
{
    if (gWaitCursorShown) {
        return;
    }
    gWaitCursorShown = true;
    platform::PushWaitCursor();
}

void RestoreCursor()
{
    if (!gWaitCursorShown) {
        return;
    }
    gWaitCursorShown = false;
    platform::PopWaitCursor();
}

bool IsWaitCursorShown()
{
    return gWaitCursorShown;
}
