/*
 * Numbers the texts that describe undoable view actions, so that one constant picks the redo text
 * from the first list and the undo text from the second. Each value is a position in both lists,
 * so constants and lists have to change together. Item 1 is not for actions: it holds the "Can't"
 * text.
 */
#pragma once

#include <cstdint>

// Items of the undo texts (STR# 11000/11001) of the view actions that the
// sky view and the palettes post.
inline constexpr std::int16_t kLocationChangeItem = 3;
inline constexpr std::int16_t kSelectionItem = 4;
inline constexpr std::int16_t kElevationChangeItem = 5;
inline constexpr std::int16_t kMagnificationChangeItem = 6;
inline constexpr std::int16_t kFindItem = 7;
inline constexpr std::int16_t kFindAndLockItem = 8;
// Locking, centring and going to share the order Sun, planet, satellite, so the planet is the
// middle item each time: 10, 14 and 17.
inline constexpr std::int16_t kLockSunItem = 9;
inline constexpr std::int16_t kLockPlanetItem = 10;
inline constexpr std::int16_t kLockSatelliteItem = 11;
inline constexpr std::int16_t kCancelLockItem = 12;
inline constexpr std::int16_t kCentreSunItem = 13;
inline constexpr std::int16_t kCentrePlanetItem = 14;
inline constexpr std::int16_t kCentreSatelliteItem = 15;
inline constexpr std::int16_t kGoToSunItem = 16;
inline constexpr std::int16_t kGoToPlanetItem = 17;
inline constexpr std::int16_t kGoToSatelliteItem = 18;
inline constexpr std::int16_t kTimeChangeItem = 19;
inline constexpr std::int16_t kTimeStepItem = 20;
inline constexpr std::int16_t kTimeFlowItem = 21;
inline constexpr std::int16_t kTimeStopItem = 22;
inline constexpr std::int16_t kRealTimeItem = 23;
inline constexpr std::int16_t kTimeStepChangeItem = 24;
inline constexpr std::int16_t kMagnitudeChangeItem = 25;
inline constexpr std::int16_t kDeselectionItem = 26;
inline constexpr std::int16_t kLatLongChangeItem = 27;
// The numbers jump from here on, so a new item cannot simply take the next one.
inline constexpr std::int16_t kReturnHomeItem = 46;
// A change of a sky's options: "Options".
inline constexpr std::int16_t kOptionsChangeItem = 49;
inline constexpr std::int16_t kCentreObjectItem = 50;
inline constexpr std::int16_t kGotoPositionItem = 53;
