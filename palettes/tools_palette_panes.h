#pragma once

#include <array>
#include <cstdint>

#include "palettes/pane_tool_tips.h"
#include "platform/four_cc.h"

// The panes of the Tools palette's layout by id, with the item of each one's
// tool tip in the palette's help list.

// A tool's button, its tool tip, its cursor and the sound of its selection,
// in tool-number order.
struct ToolPane {
    platform::FourCC paneID;
    std::int16_t toolTip;
    std::int16_t cursor;
    std::int16_t sound;
};

// The magnification tool's cursors, by what a click with it would do.
inline constexpr std::int16_t kZoomInCursor = 300;
inline constexpr std::int16_t kZoomOutCursor = 301;
inline constexpr std::int16_t kCannotZoomCursor = 307;
// Played for a tool whose own sound the sound set lacks.
inline constexpr std::int16_t kToolFallbackSound = 9005;
// Played when a switch shows or hides its palette.
inline constexpr std::int16_t kPaletteSwitchSound = 9024;

inline constexpr std::array<ToolPane, 8> kToolPanes {{
    {platform::MakeFourCC("Arro"), 1, 312, 9073},
    {platform::MakeFourCC("cSel"), 33, 311, 9057},
    {platform::MakeFourCC("Hand"), 2, 303, 9081},
    {platform::MakeFourCC("lScr"), 34, 310, 9077},
    {platform::MakeFourCC("Magn"), 3, kZoomInCursor, 9076},
    {platform::MakeFourCC("AngS"), 4, 304, kToolFallbackSound},
    {platform::MakeFourCC("Pict"), 6, 302, kToolFallbackSound},
    {platform::MakeFourCC("Movi"), 8, 302, 9056},
}};

inline constexpr platform::FourCC kTimeSwitchPane = platform::MakeFourCC("Time");
inline constexpr platform::FourCC kPlanetsSwitchPane = platform::MakeFourCC("Plan");
inline constexpr platform::FourCC kMouseInfoSwitchPane = platform::MakeFourCC("Coor");
inline constexpr platform::FourCC kTogglerSwitchPane = platform::MakeFourCC("Togl");
inline constexpr platform::FourCC kHomePane = platform::MakeFourCC("Home");
inline constexpr platform::FourCC kLocationButtonPane = platform::MakeFourCC("LocB");
inline constexpr platform::FourCC kLocationAreaPane = platform::MakeFourCC("LocC");
inline constexpr platform::FourCC kElevationUpPane = platform::MakeFourCC("UpUp");
inline constexpr platform::FourCC kElevationDownPane = platform::MakeFourCC("Down");
inline constexpr platform::FourCC kElevationIndicatorPane = platform::MakeFourCC("EleV");
inline constexpr platform::FourCC kZoomInPane = platform::MakeFourCC("ZoIn");
inline constexpr platform::FourCC kZoomOutPane = platform::MakeFourCC("ZoOu");
inline constexpr platform::FourCC kStandardFieldPane = platform::MakeFourCC("SFOV");
inline constexpr platform::FourCC kFieldOfViewIndicatorPane = platform::MakeFourCC("ZSta");
inline constexpr platform::FourCC kScreenAreaPane = platform::MakeFourCC("Scre");
// The screen-mode buttons by mode: a window, full screen with the menu bar,
// full screen.
inline constexpr std::array<platform::FourCC, 3> kScreenModePanes {
    platform::MakeFourCC("Norm"), platform::MakeFourCC("Menu"), platform::MakeFourCC("Full")};

// The tool tips of the other panes; 'Togl' has none.
inline constexpr std::array<PaneToolTip, 15> kPaneToolTips {{
    {kTimeSwitchPane, 10},
    {kPlanetsSwitchPane, 11},
    {kMouseInfoSwitchPane, 12},
    {kLocationButtonPane, 13},
    {kElevationDownPane, 15},
    {kElevationUpPane, 17},
    {kHomePane, 19},
    {kElevationIndicatorPane, 20},
    {kZoomOutPane, 21},
    {kZoomInPane, 23},
    {kStandardFieldPane, 25},
    {kFieldOfViewIndicatorPane, 26},
    {kScreenModePanes[0], 27},
    {kScreenModePanes[1], 28},
    {kScreenModePanes[2], 29},
}};
