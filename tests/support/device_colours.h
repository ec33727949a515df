#pragma once

#include "platform/toolbox_geometry.h"

// The plain colours the drawing tests paint with, as the drawing layer takes them.
inline constexpr platform::DeviceColour kDeviceWhite = platform::MakeDeviceColour(0xFF, 0xFF, 0xFF);
inline constexpr platform::DeviceColour kDeviceBlack = platform::MakeDeviceColour(0, 0, 0);
inline constexpr platform::DeviceColour kDeviceRed = platform::MakeDeviceColour(0xFF, 0, 0);
inline constexpr platform::DeviceColour kDeviceGreen = platform::MakeDeviceColour(0, 0xFF, 0);
inline constexpr platform::DeviceColour kDeviceBlue = platform::MakeDeviceColour(0, 0, 0xFF);
inline constexpr platform::DeviceColour kDeviceYellow = platform::MakeDeviceColour(0xFF, 0xFF, 0);
