#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/movie_settings.h"
#include "platform/movie_writer.h"

// The codec libraries come with the movie module, loaded at the first movie
// and not at the start. The suite runs alone, in a process of its own, so
// that no other test has loaded the module before it.

namespace {

bool CodecLibraryLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libavcodec") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(MovieModuleLoading, AskingForMoviesLoadsNothingAndTheFirstMovieLoadsTheCodecs)
{
    ASSERT_TRUE(platform::MovieWritingAvailable());
    EXPECT_FALSE(CodecLibraryLoaded());

    platform::MovieEncoder encoder;
    ASSERT_EQ(encoder.Begin(platform::MovieSettings{}, 4, 2), platform::kNoError);
    const std::uint32_t pixels[8] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00FFFFFFu,
                                     0x00000000u, 0x00808080u, 0x00FF00FFu, 0x0000FFFFu};
    platform::MovieSample sample;
    EXPECT_EQ(encoder.Encode(reinterpret_cast<const std::uint8_t*>(pixels), 16, sample), platform::kNoError);
    EXPECT_FALSE(sample.data.empty());
    EXPECT_TRUE(CodecLibraryLoaded());
}

} // namespace
