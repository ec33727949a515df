#pragma once

#include <QRgb>

// The plain colours the render tests look for in an image's pixels, without
// the alpha byte.
inline constexpr QRgb kPixelWhite = 0xFFFFFF;
inline constexpr QRgb kPixelBlack = 0x000000;
inline constexpr QRgb kPixelRed = 0xFF0000;
inline constexpr QRgb kPixelGreen = 0x00FF00;
inline constexpr QRgb kPixelBlue = 0x0000FF;
