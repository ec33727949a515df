// The stored movie settings block, read back from the preferences.

#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "platform/movie_settings.h"

FUZZ_INITIALISE(movie_settings)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(movie_settings)
{
    const auto settings = platform::DecodeMovieSettings(data, size);
    if (settings) {
        // A block that is taken is exactly the block its settings write.
        const platform::MovieSettingsBlock block = platform::EncodeMovieSettings(*settings);
        if (size != block.size() || std::memcmp(block.data(), data, size) != 0) {
            std::abort();
        }
    }
    return 0;
}
