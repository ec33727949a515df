#include <gtest/gtest.h>

#include "framework/application/movie_readiness.h"
#include "platform/feature_query.h"

namespace {

TEST(MovieReadiness, FollowsTheMovieServicesAnswer)
{
    EXPECT_EQ(InitQuickTimeMovies(), platform::kErrUnknownFeature);
    EXPECT_FALSE(IsQuickTimeReady());

    platform::SetFeatureAnswerForTesting(platform::kFeatureMovies, 1);
    EXPECT_EQ(InitQuickTimeMovies(), platform::kNoError);
    EXPECT_TRUE(IsQuickTimeReady());

    // Asking again after the service went starts from false.
    platform::SetFeatureAnswerForTesting(platform::kFeatureMovies, std::nullopt);
    EXPECT_EQ(InitQuickTimeMovies(), platform::kErrUnknownFeature);
    EXPECT_FALSE(IsQuickTimeReady());
}

} // namespace
