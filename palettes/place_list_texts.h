#pragma once

#include <cstdint>

// The tool tips of the location panels' list and buttons, items of the
// panels' help list.
inline constexpr std::int16_t kAddButtonTip = 4;
inline constexpr std::int16_t kAddButtonDisabledTip = 5;
inline constexpr std::int16_t kRemoveButtonTip = 6;
inline constexpr std::int16_t kRemoveButtonDisabledTip = 7;
inline constexpr std::int16_t kPlaceListTip = 8;

// STR# 10030: the notes of a place list that could not be read or saved.
inline constexpr std::int16_t kListUnreadableText = 8;
inline constexpr std::int16_t kListUnsavedText = 9;
