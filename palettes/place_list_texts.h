#pragma once

#include <cstdint>

// The tool tips of the location panels' list and buttons: string list
// 1000 + 3012 (STR# 4012).
inline constexpr std::int16_t kLocationTipsList = 3012;
inline constexpr std::int16_t kAddButtonTip = 4;
inline constexpr std::int16_t kAddButtonDisabledTip = 5;
inline constexpr std::int16_t kRemoveButtonTip = 6;
inline constexpr std::int16_t kRemoveButtonDisabledTip = 7;
inline constexpr std::int16_t kPlaceListTip = 8;

// STR# 10030: the notes of a place list that could not be read or saved.
inline constexpr std::int16_t kListUnreadableText = 8;
inline constexpr std::int16_t kListUnsavedText = 9;

// STR# 10005: the add dialog's label and the name it offers; STR# 10000:
// its OK button.
inline constexpr std::int16_t kAddDialogNameLabelText = 4;
inline constexpr std::int16_t kAddDialogOfferedNameText = 5;
inline constexpr std::int16_t kOkButtonText = 7;
