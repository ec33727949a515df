#include "framework/application/movie_readiness.h"

#include <cstdint>

#include "platform/feature_query.h"

namespace {
bool gMoviesReady = false;
}

platform::ErrorCode InitQuickTimeMovies()
{
    gMoviesReady = false;
    std::int32_t version = 0;
    const platform::ErrorCode error = platform::QueryFeature(platform::kFeatureMovies, version);
    if (error != platform::kNoError) {
        return error;
    }
    // The movie writer keeps no state of its own between movies: there is
    // nothing to start before the first one.
    gMoviesReady = true;
    return platform::kNoError;
}

bool IsQuickTimeReady()
{
    return gMoviesReady;
}
