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

// Whether ForRowBands splits rows top to bottom of `rowPixels` pixels each
// into bands: a large area, when the drawing pool has more than one thread,
// the calling thread is not running a band itself and no other thread is
// splitting an area.
bool SplitsIntoRowBands(int top, int bottom, int rowPixels);

// Calls rows(first, last) once for each band of rows from top to bottom
// (both included), on the threads of the drawing pool, the bands covering
// each row once.
void RunRowBands(int top, int bottom, const std::function<void(int first, int last)>& rows);

// Calls rows(first, last) for bands of the rows top to bottom (both
// included) that together cover each row once: split on the drawing pool
// when SplitsIntoRowBands says so, otherwise as one band on the calling
// thread without wrapping `rows`. `rows` must only touch its own rows.
template <typename Rows>
void ForRowBands(int top, int bottom, int rowPixels, const Rows& rows)
{
    if (bottom < top) {
        return;
    }
    if (SplitsIntoRowBands(top, bottom, rowPixels)) {
        RunRowBands(top, bottom, std::cref(rows));
        return;
    }
    rows(top, bottom);
}

} // namespace platform
