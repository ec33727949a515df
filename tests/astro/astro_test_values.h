#pragma once

#include <cstdint>

#include "platform/error_codes.h"
#include "platform/four_cc.h"

// Values the astronomy tests compare with, written out here rather than
// taken from the code under test.
inline constexpr double kJ2000 = 2451545.0;          // Julian day of J2000.0
inline constexpr double kAu = 149597870660.0;        // metres
// The code a reader throws on bad stream data.
inline constexpr std::int32_t kStreamDataError = static_cast<std::int32_t>(platform::kCodeAssertion);
inline constexpr platform::FourCC kPict = platform::MakeFourCC("PICT");
