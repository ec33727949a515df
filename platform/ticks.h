#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Ticks in one second.
inline constexpr std::int32_t kTicksPerSecond = 60;

// Ticks of 1/60 second since the platform layer started, from a monotonic
// clock (never the wall clock).
std::uint32_t Ticks();

// Test hook: replaces the clock with a manual source; an empty function
// restores the real clock.
void SetTickSourceForTesting(std::function<std::uint32_t()> source);

// Microseconds since the platform layer started, from the same monotonic
// clock.
std::uint64_t Microseconds();

// Test hook: replaces the microsecond clock; an empty function restores it.
void SetMicrosecondSourceForTesting(std::function<std::uint64_t()> source);

} // namespace platform
