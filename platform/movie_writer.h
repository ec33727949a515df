#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/error_codes.h"
#include "platform/movie_settings.h"

namespace platform {

// What a compressed frame needs to be decoded: codec, size and codec set-up
// data. Every sample of one sequence shares its description.
struct MovieSampleDescription;

struct MovieSample {
    std::vector<std::uint8_t> data;
    bool keyFrame = false;
    std::shared_ptr<const MovieSampleDescription> description;
};

// Compresses a sequence of 32-bit images (red in bits 16-23, green 8-15, blue
// 0-7 of each native 32-bit pixel) with the chosen settings. Encoders run
// with no delay, so each frame yields exactly its own sample. Compressors
// that need even sizes get the last column or row repeated; the description
// keeps the frame's own size.
class MovieEncoder {
public:
    MovieEncoder();
    ~MovieEncoder();
    MovieEncoder(const MovieEncoder&) = delete;
    MovieEncoder& operator=(const MovieEncoder&) = delete;

    ErrorCode Begin(const MovieSettings& settings, std::int32_t width, std::int32_t height);
    // `pixels` is the frame's top-left pixel, rows `rowBytes` apart.
    ErrorCode Encode(const std::uint8_t* pixels, std::int32_t rowBytes, MovieSample& sample);
    void End();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A .mov file with one video track, written through an atomic replacement:
// an existing file of that name survives until Finish succeeds, and a movie
// that ends unfinished or without a sample leaves nothing. The header is
// written with the first sample, from its description; a sample of another
// description fails with kErrBadParameter. Write errors come back as toolbox
// numbers (a full disk kErrDiskFull).
class MovieFile {
public:
    explicit MovieFile(const std::filesystem::path& path);
    ~MovieFile();   // abandons an unfinished movie
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    ErrorCode Status() const;
    // The track's frame size and the media's time scale (units per second):
    // kErrBadParameter for a size or scale that is not positive, or the
    // file's error when it could not be made.
    ErrorCode NewTrack(std::int32_t width, std::int32_t height);
    ErrorCode NewMedia(std::int32_t timeScale);
    ErrorCode AddSample(const MovieSample& sample, std::int32_t duration);
    std::int32_t SampleCount() const;
    std::int32_t Duration() const;    // in units of the time scale
    std::int32_t TimeScale() const;
    // Writes the trailer and puts the file in place; a movie without samples
    // writes nothing.
    ErrorCode Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// True when this installation can write .mov files: the movie module, which
// holds the codec libraries and is loaded at the first movie, is there.
bool MovieWritingAvailable();

// Test seam: hides the .mov muxer, as on a machine without it.
void SetMovieMuxerHiddenForTesting(bool hidden);

// Runs the movie settings dialog as a modal window over the program's
// windows: OK stores the choice in `settings` and answers true; Cancel and
// the close box answer false and change nothing. `previewPicture` is a PNG
// shown compressed with the chosen settings (may be empty).
bool RunMovieSettingsDialog(MovieSettings& settings, const std::vector<std::uint8_t>& previewPicture);

// Test seam: the dialog is answered by `answer` without a window; an empty
// function restores the dialog.
void SetMovieSettingsDialogAnswerForTesting(std::function<bool(MovieSettings&)> answer);

} // namespace platform
