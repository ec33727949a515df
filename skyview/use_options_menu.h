#pragma once

#include <cstdint>

#include "skyview/sky_state.h"

class LPascalString;

// The Use Options submenu: menu 3 of the program's menu bar, "Default",
// a separator and "Other..." until options files are listed between them.
inline constexpr std::int16_t kUseOptionsMenuId = 3;
// At most this many options files are listed (commands 4701 to 4749).
inline constexpr std::int32_t kMaxUseOptionsFiles = kCmdLastOptionsFile - kCmdFirstOptionsFile + 1;

// An item text that shows the name exactly: '&' doubled, tabs made spaces.
void MakeLiteralMenuText(const LPascalString& name, LPascalString& text);
