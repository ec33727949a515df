#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/error_codes.h"
#include "platform/toolbox_geometry.h"

class TOffscreenImage;

// The movie a sky view records into: one video track whose media receives a
// frame for each full drawing of the sky. The file of the chosen name is
// replaced only when Finish completes with at least one frame; a media
// destroyed unfinished leaves nothing behind.
class TMovieMedia {
public:
    virtual ~TMovieMedia() = default;

    // The track of the recording rectangle's size.
    virtual platform::ErrorCode NewTrack(std::int32_t width, std::int32_t height) = 0;
    // The media, timeScale units to the second.
    virtual platform::ErrorCode NewMedia(std::int32_t timeScale) = 0;
    // Compresses the pixels within rect (local coordinates) of the image
    // through the current compression settings and adds them as one frame
    // lasting duration units: -34 for a full disk, -36 for a failed
    // compression, another code for another failure.
    virtual platform::ErrorCode AddFrame(TOffscreenImage& image, const platform::ToolboxRect& rect,
                                         std::int32_t duration) = 0;
    virtual std::int32_t SampleCount() const = 0;
    virtual std::int32_t Duration() const = 0;
    virtual std::int32_t TimeScale() const = 0;
    // Completes the movie and puts the file in place; with no frame nothing
    // is written.
    virtual platform::ErrorCode Finish() = 0;
};

// The media of a new movie file at that path; throws the file's error code
// when it cannot be made.
std::unique_ptr<TMovieMedia> MakeMovieFileMedia(const std::filesystem::path& path);
// The media a recording writes: a movie file, unless a test made another.
std::unique_ptr<TMovieMedia> MakeMovieMedia(const std::filesystem::path& path);

// Test seam: movies are made by maker instead (it may throw as making a
// file would); an empty function restores movie files.
using MovieMediaMaker = std::function<std::unique_ptr<TMovieMedia>(const std::filesystem::path& path)>;
void SetMovieMediaMakerForTesting(MovieMediaMaker maker);
