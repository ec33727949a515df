#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Whole-row work on 32-bit pixels (colour channels in bits 0-23, a top byte
// that each pixel keeps or is given), done four pixels at a time so that a
// full-window clear or copy runs at the speed of memory rather than of a
// pixel loop.

// Sets the colour channels of `count` pixels to `channels`; each pixel keeps
// its own top byte.
void FillRowChannels(std::uint32_t* row, int count, std::uint32_t channels);

// Copies `count` pixels with their top byte set to 0xFF (opaque).
void CopyRowOpaque(std::uint32_t* to, const std::uint32_t* from, int count);

// Calls rows(first, last) for bands of the rows top to bottom (both
// included) that together cover each row once. A large area (rows times
// `rowPixels`) is split into one band per thread of the drawing pool and the
// bands run on the pool; a small one, one on a pool thread, or one while
// another thread splits an area runs as one band on the calling thread.
// `rows` must only touch its own rows.
void ForRowBands(int top, int bottom, int rowPixels, const std::function<void(int first, int last)>& rows);

} // namespace platform
