#pragma once

#include <cstdint>

#include "platform/four_cc.h"

// The resource type of layouts.
inline constexpr platform::FourCC kLayoutResourceType = platform::MakeFourCC("PPob");

// Whether a layout ('PPob') of that id is in the resource chain, looked up
// without reading its bytes. Windows whose layout a build does not carry
// are not made at all.
bool LayoutExists(std::int16_t layoutId);
