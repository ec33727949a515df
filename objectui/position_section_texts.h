#pragma once

#include <cstdint>

// The information windows' texts (STR# 10007) that the position section
// shows.
inline constexpr std::int16_t kInfoWindowTextList = 10007;
inline constexpr std::int16_t kAsSeenAtText = 1;
inline constexpr std::int16_t kFromText = 2;
inline constexpr std::int16_t kInConstellationText = 3;
inline constexpr std::int16_t kRightAscensionText = 4;
inline constexpr std::int16_t kDeclinationText = 5;
inline constexpr std::int16_t kRisesText = 6;
inline constexpr std::int16_t kHighestPointText = 7;
inline constexpr std::int16_t kSetsText = 8;
inline constexpr std::int16_t kAltitudeText = 9;
inline constexpr std::int16_t kAzimuthText = 10;
inline constexpr std::int16_t kCircumpolarText = 16;
inline constexpr std::int16_t kUnknownTimeText = 17;
inline constexpr std::int16_t kNotApplicableText = 22;
inline constexpr std::int16_t kUnknownValueText = 28;

// The position section's tool tips (STR# 4022), as panes name the list.
inline constexpr std::int16_t kInfoWindowHelpList = 3022;
inline constexpr std::int16_t kInformationTimeHelp = 2;
inline constexpr std::int16_t kRiseHelp = 3;
inline constexpr std::int16_t kRiseDisabledHelp = 4;
inline constexpr std::int16_t kHighestPointHelp = 5;
inline constexpr std::int16_t kHighestPointDisabledHelp = 6;
inline constexpr std::int16_t kSetHelp = 7;
inline constexpr std::int16_t kSetDisabledHelp = 8;
inline constexpr std::int16_t kLocationHelp = 9;
inline constexpr std::int16_t kViewportHelp = 10;
