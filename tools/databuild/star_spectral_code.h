#pragma once

#include <cstdint>
#include <string_view>

// The spectral code of a star's type text: class x 10 + subclass for O to
// M (the class alone without a digit), 80 + digit for S, 90 + digit for
// carbon stars, 120 + digit for N, 130 + digit for R, 100 for WN, 100 +
// digit for WC (101 without one), the digit for other Wolf-Rayet stars and
// kUnknownSpectralCode for anything else (white dwarfs, empty texts).
inline constexpr std::uint8_t kUnknownSpectralCode = 200;

std::uint8_t SpectralCodeOfType(std::string_view type);
