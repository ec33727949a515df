#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The toolbox beep: the desktop's beep, silent where the desktop has none
// or no widget application runs. The duration is ignored.
void SysBeep(std::int16_t duration);

// Tests count beeps: while a hook is set it is called instead of the sound
// (empty: the desktop's beep again).
void SetBeepHookForTesting(std::function<void()> hook);

} // namespace platform
