#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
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

} // namespace platform
