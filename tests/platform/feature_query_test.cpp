/*
 * Each query returns an error code and writes its answer through a reference. A feature that is
 * present gives kNoError and a non-zero response, while an absent or unknown one gives -5551 and a
 * response reset to zero.
 */
#include "platform/feature_query.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/movie_writer.h"

namespace {

TEST(FeatureQuery, DrawingIsAlwaysThere)
{
    std::int32_t response = 0;
    EXPECT_EQ(platform::QueryFeature(platform::kFeatureDrawing, response), platform::kNoError);
    EXPECT_NE(response, 0);
}

TEST(FeatureQuery, MoviesArePresentExactlyWhenMovFilesCanBeWritten)
{
    std::int32_t response = 0;
    EXPECT_EQ(platform::QueryFeature(platform::kFeatureMovies, response), platform::kNoError);
    EXPECT_NE(response, 0);

    platform::SetMovieMuxerHiddenForTesting(true);
    // A non-zero start value makes the reset to 0 visible.
    response = 123;
    EXPECT_EQ(platform::QueryFeature(platform::kFeatureMovies, response), -5551);
    EXPECT_EQ(response, 0);
    platform::SetMovieMuxerHiddenForTesting(false);
}

TEST(FeatureQuery, UnknownSelectorsAreUnknown)
{
    for (const platform::FourCC selector : {platform::MakeFourCC("xyzw"), platform::FourCC{0}}) {
        std::int32_t response = 123;
        EXPECT_EQ(platform::QueryFeature(selector, response), -5551);
        EXPECT_EQ(response, 0);
    }
}

} // namespace
