#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/movies/movie_work.h"

// The movie module's work over FFmpeg's libraries.

namespace platform {

std::unique_ptr<MovieEncoderWork> NewFfmpegMovieEncoder();
std::unique_ptr<MovieFileWork> NewFfmpegMovieFile(std::unique_ptr<MovieOutput> output, bool muxerHidden);
// A 32-bit image compressed with the settings and decoded again; empty when
// either step fails.
std::vector<std::uint32_t> FfmpegCompressedPreview(const MovieSettings& settings,
                                                   const std::vector<std::uint32_t>& pixels, std::int32_t width,
                                                   std::int32_t height);

} // namespace platform
