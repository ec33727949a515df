#pragma once

#include <cstdint>

#include "framework/ports/program_values.h"

// The note that a planet file holds damaged data: item 14 of the program's
// notes. Posting hands it to the installed note poster; while none is installed
// the note is dropped.
inline constexpr std::int16_t kPlanetFileNoteIndex = 14;

void PostPlanetFileNote();
