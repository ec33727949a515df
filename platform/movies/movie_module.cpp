/*
 * Ties the program's module interface to the FFmpeg-based encoder, file writer and preview. The
 * module object only forwards calls and holds no state, so one instance serves any number of
 * movies.
 */
#include <utility>

#include "platform/movies/ffmpeg_movie_work.h"

namespace {

class FfmpegMovieModule final : public platform::MovieModule {
public:
    std::unique_ptr<platform::MovieEncoderWork> NewEncoder() const override { return platform::NewFfmpegMovieEncoder(); }

    std::unique_ptr<platform::MovieFileWork> NewFile(std::unique_ptr<platform::MovieOutput> output,
                                                     bool muxerHidden) const override
    {
        // Ownership of the output passes on to the movie file, which commits it in Finish.
        return platform::NewFfmpegMovieFile(std::move(output), muxerHidden);
    }

    std::vector<std::uint32_t> CompressedPreview(const platform::MovieSettings& settings,
                                                 const std::vector<std::uint32_t>& pixels, std::int32_t width,
                                                 std::int32_t height) const override
    {
        return platform::FfmpegCompressedPreview(settings, pixels, width, height);
    }
};

} // namespace

// The module's one entry, looked up by name when the program loads it.
extern "C" __attribute__((visibility("default"))) const platform::MovieModule* OrvantaMovieModule()
{
    // Built at the first call and shared by later ones; the caller gets a plain pointer and must
    // not delete it.
    static const FfmpegMovieModule module;
    return &module;
}
