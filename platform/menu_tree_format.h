#pragma once

#include <cstdint>

// The stored menu tree ('MENB'), shared by the resource compiler that writes
// it and the menu model that reads it: item count (16-bit), then per item
// the command (32-bit), a flags byte and the text; a submenu's items follow
// its item.
namespace platform::menu_tree {

// Bits of an item's flags byte.
inline constexpr std::uint8_t kSubmenuFollows = 0x01;
inline constexpr std::uint8_t kSeparator = 0x02;
inline constexpr std::uint8_t kGrayed = 0x04;
inline constexpr std::uint8_t kChecked = 0x08;

// Nesting deeper than this is refused: surely a mistake, or a damaged file.
inline constexpr int kDeepestNesting = 16;

} // namespace platform::menu_tree
