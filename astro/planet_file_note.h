#pragma once

#include <cstdint>

// The note that a planet file holds damaged data: string list 10030, item
// 14. It is never shown inside a computation: posting hands it to the
// poster the application installs, which shows it once the current event
// is done (and may fold identical pending notes into one). While no poster
// is installed the note is dropped.
using NotePoster = void (*)(std::int16_t stringListId, std::int16_t index);
inline NotePoster gNotePoster = nullptr;

inline constexpr std::int16_t kPlanetFileNoteList = 10030;
inline constexpr std::int16_t kPlanetFileNoteIndex = 14;

void PostPlanetFileNote();
