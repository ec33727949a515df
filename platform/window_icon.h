#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The largest PNG data and image side that the window icon takes.
inline constexpr std::size_t kWindowIconByteLimit = 1024 * 1024;
inline constexpr int kWindowIconSideLimit = 1024;

// Gives every window of the program (those without an icon of their own)
// the icon made of two PNG images, a large and a small one. Needs the Qt
// application. An image that is empty, does not decode or exceeds the
// limits is left out; answers whether either image was taken (otherwise the
// icon stays as it was).
bool SetProgramWindowIcon(std::span<const std::uint8_t> largePng, std::span<const std::uint8_t> smallPng);

} // namespace platform
