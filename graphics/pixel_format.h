#pragma once

#include <cstdint>

#include "platform/four_cc.h"

// Pixel format codes: a depth of 8 (colour-table indices) or a four-character
// code of a direct 16- or 32-bit layout.
using PixelFormat = std::uint32_t;

constexpr PixelFormat kPixelFormatIndexed8 = 8;
// 32-bit: red in bits 16-23, green 8-15, blue 0-7; bits 24-31 are zero in
// every value the program makes.
constexpr PixelFormat kPixelFormatBGRA = platform::MakeFourCC("BGRA");
// 16-bit 5-5-5 (bit 15 zero) and 5-6-5, little-endian.
constexpr PixelFormat kPixelFormatL555 = platform::MakeFourCC("L555");
constexpr PixelFormat kPixelFormatL565 = platform::MakeFourCC("L565");
// Big-endian 5-6-5: accepted as a depth, never made.
constexpr PixelFormat kPixelFormatB565 = platform::MakeFourCC("B565");

// True for the formats images are made in and addressed by.
bool PixelFormatIsDirect(PixelFormat format);
// The direct format for a depth or format code: the indexed and grey depths
// give 8, the 16-bit codes 'L555', everything else 'BGRA'.
PixelFormat PixelFormatFromDepth(PixelFormat depth);
// The screen's format, probed on first use and kept until reset.
PixelFormat GetScreenPixelFormat();
void ResetScreenPixelFormat();
// The format a new offscreen world is made in for a requested one: 0 means
// the screen's (0 again when the screen's is direct).
PixelFormat ChooseGWorldFormat(PixelFormat requested);
