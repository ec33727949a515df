#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/error_codes.h"
#include "platform/movie_settings.h"
#include "platform/movie_writer.h"

// The movie writer's work lives in a module of its own, loaded at the first
// movie: the codec libraries it links are many, and loading them with the
// program would lengthen every start. These are the module's interfaces, as
// the program's movie writer calls them.

namespace platform {

// One compression sequence: MovieEncoder's work.
class MovieEncoderWork {
public:
    virtual ~MovieEncoderWork() = default;
    virtual ErrorCode Begin(const MovieSettings& settings, std::int32_t width, std::int32_t height) = 0;
    virtual ErrorCode Encode(const std::uint8_t* pixels, std::int32_t rowBytes, MovieSample& sample) = 0;
};

// Where a movie file's bytes go: the program's atomic replacement of the
// file, which keeps the first error it meets.
class MovieOutput {
public:
    virtual ~MovieOutput() = default;
    virtual ErrorCode Status() const = 0;
    virtual ErrorCode Write(const void* bytes, std::int64_t size) = 0;
    virtual ErrorCode Seek(std::int64_t offset) = 0;
    virtual ErrorCode Commit() = 0;
};

// One .mov file being written: MovieFile's work.
class MovieFileWork {
public:
    virtual ~MovieFileWork() = default;
    virtual ErrorCode Status() const = 0;
    virtual ErrorCode NewTrack(std::int32_t width, std::int32_t height) = 0;
    virtual ErrorCode NewMedia(std::int32_t timeScale) = 0;
    virtual ErrorCode AddSample(const MovieSample& sample, std::int32_t duration) = 0;
    virtual std::int32_t SampleCount() const = 0;
    virtual std::int32_t Duration() const = 0;
    virtual std::int32_t TimeScale() const = 0;
    virtual ErrorCode Finish() = 0;
};

// What the module offers. muxerHidden hides the .mov muxer, as on a machine
// without it.
class MovieModule {
public:
    virtual ~MovieModule() = default;
    virtual std::unique_ptr<MovieEncoderWork> NewEncoder() const = 0;
    virtual std::unique_ptr<MovieFileWork> NewFile(std::unique_ptr<MovieOutput> output, bool muxerHidden) const = 0;
    virtual std::vector<std::uint32_t> CompressedPreview(const MovieSettings& settings,
                                                         const std::vector<std::uint32_t>& pixels,
                                                         std::int32_t width, std::int32_t height) const = 0;
};

// The name of the module's one exported function, which answers its
// MovieModule (kept for the process).
constexpr const char* kMovieModuleEntry = "OrvantaMovieModule";
using MovieModuleEntry = const MovieModule* (*)();

} // namespace platform
