#pragma once

#include <cstdint>

// The pace of a held zoom or elevation button: the first step when the press
// starts, then steps 20, 24, 28, ... ticks after it, at most one per pass. A
// step time that passes while the pointer is outside the button is skipped,
// not made up later.
class TPressPace {
public:
    static constexpr std::uint32_t kFirstRepeatDelay = 20;
    static constexpr std::uint32_t kRepeatInterval = 4;

    // The press starts at that tick; its first step is due at once.
    void Start(std::uint32_t now);
    // Whether a pass at that tick makes a step. Every step time reached is
    // used up, whether or not the pointer is inside.
    bool TakeStep(std::uint32_t now, bool inside);

private:
    std::uint32_t nextStep_ = 0;
    bool firstStepDue_ = false;
};
