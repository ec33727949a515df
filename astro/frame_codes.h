#pragma once

#include <cstdint>

// Codes of the reference frames a sky vector is given in: the frames of the
// sky state, the projection's view frame and the frame stored with a gaze.
inline constexpr std::int16_t kFrameLocal = 1;
inline constexpr std::int16_t kFrameGalactic = 2;
inline constexpr std::int16_t kFrameEclipticOfDate = 3;
inline constexpr std::int16_t kFrameEquatorJ2000 = 4;
inline constexpr std::int16_t kFrameEquatorOfDate = 5;
inline constexpr std::int16_t kFrameOrientation = 6;
