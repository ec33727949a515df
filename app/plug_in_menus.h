#pragma once

#include <cstdint>

class LMenuBarRegistry;

// The submenus of the menu bar by the serial numbers the registry gives
// them in depth-first order.
inline constexpr std::int16_t kPlugInMenuId = 6;
inline constexpr std::int16_t kOrbilinkMenuId = 9;
inline constexpr std::int16_t kTelescopeMenuId = 10;
inline constexpr std::int16_t kWindowMenuId = 11;
inline constexpr std::int16_t kAboutPlugInMenuId = 13;

// The menus once the plug-ins have added their items: the placeholder item
// of the Plug-in and About Plug-in submenus goes, and each submenu left empty
// leaves the bar; the Window menu gets the separator after the plug-in
// window items; the Telescope menu stays only while a plug-in drives a
// telescope. Without plug-ins the same call leaves none of their menus.
void SetUpPlugInMenus(LMenuBarRegistry& registry, bool telescopeRoleHeld);
