#pragma once

#include <cstdint>

// Commands a sky view obeys from its menus, its toolbar, its keys and the
// Tools palette's buttons.
inline constexpr std::int32_t kCmdCopy = 113;
inline constexpr std::int32_t kCmdGetInfo = 4003;
inline constexpr std::int32_t kCmdFind = 4004;
inline constexpr std::int32_t kCmdFindAgain = 4005;
inline constexpr std::int32_t kCmdCentreSelection = 4008;
inline constexpr std::int32_t kCmdLockOnSelection = 4009;
inline constexpr std::int32_t kCmdSelectNone = 4014;
inline constexpr std::int32_t kCmdGoTo = 4015;
// The projection submenu and its items: the view enables them, and only
// 4802, the standard projection, makes a projection of its own.
inline constexpr std::int32_t kCmdProjectionSubmenu = 4800;
inline constexpr std::int32_t kCmdFirstProjection = 4801;
inline constexpr std::int32_t kCmdLastProjection = 4803;
// The Flip submenu (its items are the flip modes, kCmdFlipHorizontal to
// kCmdFlipNone) and the toolbar's two flip toggles.
inline constexpr std::int32_t kCmdFlipSubmenu = 5813;
inline constexpr std::int32_t kCmdToggleHorizontalFlip = 5814;
inline constexpr std::int32_t kCmdToggleVerticalFlip = 5815;
inline constexpr std::int32_t kCmdZoomIn = 6100;
inline constexpr std::int32_t kCmdZoomOut = 6101;
inline constexpr std::int32_t kCmdStandardFieldOfView = 6102;
inline constexpr std::int32_t kCmdLowerElevation = 6103;
inline constexpr std::int32_t kCmdRaiseElevation = 6104;
inline constexpr std::int32_t kCmdReturnHomeView = 6106;
inline constexpr std::int32_t kCmdMoveUp = 6107;
inline constexpr std::int32_t kCmdMoveDown = 6108;
inline constexpr std::int32_t kCmdMoveRight = 6109;
inline constexpr std::int32_t kCmdMoveLeft = 6110;
inline constexpr std::int32_t kCmdLookNorth = 6111;
inline constexpr std::int32_t kCmdLookSouth = 6112;
inline constexpr std::int32_t kCmdLookEast = 6113;
inline constexpr std::int32_t kCmdLookWest = 6114;
inline constexpr std::int32_t kCmdSolarSystemView = 6119;
inline constexpr std::int32_t kCmdLookAtZenith = 6124;
inline constexpr std::int32_t kCmdDigitizedSkySurvey = 8002;
// The telescope commands the plug-in host carries out for the view.
inline constexpr std::int32_t kCmdTelescopeUpdateTime = 8201;
inline constexpr std::int32_t kCmdTelescopeUpdateLocation = 8202;
inline constexpr std::int32_t kCmdTelescopeSlew = 8206;
inline constexpr std::int32_t kCmdTelescopeSync = 8207;
