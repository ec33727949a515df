#pragma once

#include <cstdint>

// The frame the frame benchmarks draw: a full-HD screen.
inline constexpr std::int16_t kBenchFrameWidth = 1920;
inline constexpr std::int16_t kBenchFrameHeight = 1080;
