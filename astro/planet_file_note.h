#pragma once

#include <cstdint>

// The note that a planet file holds damaged data: string list 10030, item
// 14. Posting hands it to the installed note poster; while none is installed
// the note is dropped.
inline constexpr std::int16_t kPlanetFileNoteList = 10030;
inline constexpr std::int16_t kPlanetFileNoteIndex = 14;

void PostPlanetFileNote();
