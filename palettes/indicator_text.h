#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/toolbox_geometry.h"

class LMenu;
class LPane;
class LPascalString;

// The text traits of the indicators' texts.
inline constexpr std::int16_t kIndicatorTextTraits = 130;

// Where an indicator's text starts: a little right of the frame's middle,
// its baseline 4 pixels above the bottom.
platform::ToolboxPoint IndicatorTextOrigin(const platform::ToolboxRect& frame, std::int16_t textWidth);

// The first submenu of the named menu tree, wrapped; null when the resource
// file holds no such tree or its root opens no submenu.
std::unique_ptr<LMenu> LoadFirstSubmenu(std::string_view treeName);

// Shows the menu above the pane, bottom-aligned at the pane's top-left
// corner, and answers the chosen item (its command), or 0 when dismissed.
std::int32_t PopUpAbovePane(LMenu& menu, const LPane& pane);
