#include "palettes/paced_press.h"

void TPressPace::Start(std::uint32_t now)
{
    nextStep_ = now + kFirstRepeatDelay;
    firstStepDue_ = true;
}

bool TPressPace::TakeStep(std::uint32_t now, bool inside)
{
    if (firstStepDue_) {
        firstStepDue_ = false;
        return true;
    }
    // Signed difference, so that the comparison holds across the tick
    // counter's wrap.
    const auto early = static_cast<std::int32_t>(now - nextStep_);
    if (early < 0) {
        return false;
    }
    const std::uint32_t missed = static_cast<std::uint32_t>(early) / kRepeatInterval;
    nextStep_ += (missed + 1) * kRepeatInterval;
    return inside;
}
