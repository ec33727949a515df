#include <gtest/gtest.h>

#include "framework/application/movie_readiness.h"
#include "platform/feature_query.h"
#include "platform/movie_writer.h"

namespace {

TEST(MovieReadiness, FollowsTheMovieServicesAnswer)
{
    // This build writes .mov files.
    EXPECT_EQ(InitQuickTimeMovies(), platform::kNoError);
    EXPECT_TRUE(IsQuickTimeReady());

    // Without the muxer movies are unknown, and asking again starts from false.
    platform::SetMovieMuxerHiddenForTesting(true);
    EXPECT_EQ(InitQuickTimeMovies(), platform::kErrUnknownFeature);
    EXPECT_FALSE(IsQuickTimeReady());

    platform::SetFeatureAnswerForTesting(platform::kFeatureMovies, 1);
    EXPECT_EQ(InitQuickTimeMovies(), platform::kNoError);
    EXPECT_TRUE(IsQuickTimeReady());
    platform::SetFeatureAnswerForTesting(platform::kFeatureMovies, std::nullopt);
    platform::SetMovieMuxerHiddenForTesting(false);
}

} // namespace
