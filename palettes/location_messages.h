#pragma once

#include <cstdint>

#include "platform/four_cc.h"

// Messages the parts of a location panel (editor, place list, surface map)
// exchange. Every parameter points at a 32-bit value.

// A part changed the location: the others reload from it. Parameter 1 asks
// the surface editor to redraw at once, 0 (or none) lets the update wait.
inline constexpr std::int32_t kMsgPanelLocationChanged = 8000;
// An editor's control changed (or the dialog is about to close): the editor
// writes its fields into the location.
inline constexpr std::int32_t kMsgWriteLocationFields = 9000;
// "-" was typed in a degree or minute field: the parameter is its pane id.
inline constexpr std::int32_t kMsgSwitchHemisphere = platform::MakeFourCC("nega");

// The location panels' tool tips: items of STR# 4012, the list named 3012
// for the panes' help-text mechanism.
inline constexpr std::int16_t kLocationHelpList = 3012;
