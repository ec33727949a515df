#pragma once

#include <cstdint>

#include "platform/four_cc.h"

// The information windows' texts: STR# 10007, and the tool tips of STR#
// 4022 (named by their help list, 1000 less).
inline constexpr std::int16_t kInfoWindowTexts = 10007;
inline constexpr std::int16_t kInfoWindowHelpList = 3022;

// Items of kInfoWindowTexts.
inline constexpr std::int16_t kInfoTitleSuffixItem = 15;

// Items of the help list.
inline constexpr std::int16_t kCentreButtonTipItem = 1;

// The caption with the object's name.
inline constexpr platform::FourCC kInfoNamePaneID = platform::MakeFourCC("Name");
