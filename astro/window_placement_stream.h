#pragma once

#include <cstdint>

#include "astro/ports/preference_records.h"

class LStream;

// The stored size of a window placement, in bytes.
inline constexpr std::int32_t kWindowPlacementSize = 10;

// A window placement as the preferences file and the sky documents store
// it: top, left, bottom and right as big-endian 16-bit values, then the
// shown and state bytes, each as stored. Reading past the stream's end
// gives what the stream gives: callers check the length first.
void ReadWindowPlacement(LStream& stream, WindowPlacement& placement);
void WriteWindowPlacement(LStream& stream, const WindowPlacement& placement);
