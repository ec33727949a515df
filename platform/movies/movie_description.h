#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include "platform/movie_writer.h"

namespace platform {

// The codec parameters of a compression sequence, as the muxer takes them.
struct MovieSampleDescription {
    AVCodecParameters* parameters = nullptr;

    MovieSampleDescription() : parameters(avcodec_parameters_alloc()) {}
    ~MovieSampleDescription() { avcodec_parameters_free(&parameters); }
    MovieSampleDescription(const MovieSampleDescription&) = delete;
    MovieSampleDescription& operator=(const MovieSampleDescription&) = delete;

    bool SameAs(const MovieSampleDescription& other) const;
};

// The libraries report on standard error by default; the program logs
// nothing, failures come back as error numbers.
inline void SilenceMovieLibraries()
{
    av_log_set_level(AV_LOG_QUIET);
}

} // namespace platform
