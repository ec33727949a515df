#pragma once

#include <cstdint>

namespace platform {

// The toolbox beep: the desktop's beep, silent where the desktop has none
// or no widget application runs. The duration is ignored.
void SysBeep(std::int16_t duration);

} // namespace platform
