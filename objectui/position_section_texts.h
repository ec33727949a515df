#pragma once

#include <cstdint>

#include "objectui/info_window_texts.h"

// The items of the information windows' texts that the position section
// shows.
inline constexpr std::int16_t kAsSeenAtItem = 1;
inline constexpr std::int16_t kFromItem = 2;
inline constexpr std::int16_t kInConstellationItem = 3;
inline constexpr std::int16_t kRightAscensionItem = 4;
inline constexpr std::int16_t kDeclinationItem = 5;
inline constexpr std::int16_t kRisesItem = 6;
inline constexpr std::int16_t kHighestPointItem = 7;
inline constexpr std::int16_t kSetsItem = 8;
inline constexpr std::int16_t kAltitudeItem = 9;
inline constexpr std::int16_t kAzimuthItem = 10;
inline constexpr std::int16_t kCircumpolarItem = 16;
inline constexpr std::int16_t kUnknownTimeItem = 17;
inline constexpr std::int16_t kNotApplicableItem = 22;
inline constexpr std::int16_t kUnknownValueItem = 28;

// The position section's items of the help list.
inline constexpr std::int16_t kInformationTimeTipItem = 2;
inline constexpr std::int16_t kRiseTipItem = 3;
inline constexpr std::int16_t kRiseDisabledTipItem = 4;
inline constexpr std::int16_t kHighestPointTipItem = 5;
inline constexpr std::int16_t kHighestPointDisabledTipItem = 6;
inline constexpr std::int16_t kSetTipItem = 7;
inline constexpr std::int16_t kSetDisabledTipItem = 8;
inline constexpr std::int16_t kLocationTipItem = 9;
inline constexpr std::int16_t kViewportTipItem = 10;
