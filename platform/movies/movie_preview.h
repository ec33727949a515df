#pragma once

#include <cstdint>
#include <vector>

#include "platform/movie_settings.h"

namespace platform {

// A 32-bit image (pixels as MovieEncoder takes them, rows packed) compressed
// with the settings and decoded again, as a movie would show it; empty when
// either step fails.
std::vector<std::uint32_t> CompressedPreview(const MovieSettings& settings, const std::vector<std::uint32_t>& pixels,
                                             std::int32_t width, std::int32_t height);

} // namespace platform
