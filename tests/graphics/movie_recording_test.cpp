/*
 * Records short movies from a painted image and reads them back to check frame count, length, size
 * and codec. Saved settings are put in place first, then a settings object and a movie file are
 * made, the track and media are added, frames are compressed from the image, and the movie is
 * finished. Other tests leave recordings empty, make them fail or drop them, and check that an
 * existing file at the same path keeps its bytes and that no dot file is left behind.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/compression_settings.h"
#include "graphics/ports/saved_compression_settings.h"
#include "platform/memory.h"
#include "platform/movie_writer.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/movie_read_back.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int16_t kSkyWidth = 320;
constexpr std::int16_t kSkyHeight = 241;   // odd, for the compressors that need even sizes
// In media time units; StartMedia makes a second 100 times the frame rate, so one frame lasts
// exactly this long.
constexpr std::int32_t kFrameDuration = 100;

// Paints frame `n` of a sky whose stars drift and whose horizon brightens.
void PaintSky(TOffscreenImage& image, std::int32_t n, bool noisy = false)
{
    std::uint8_t* base = image.GetBaseAddress();
    for (std::int32_t v = 0; v < image.Height(); ++v) {
        // Rows are found through the image's row size, which need not equal width times four.
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(v) * image.RowBytes());
        // Row 100 of frame 5 gives 50 + 20 = 70, and the channels become 23, 35 and 70. The
        // minimum keeps the value within one byte.
        const std::uint32_t glow = static_cast<std::uint32_t>(std::min(255, v / 2 + n * 4));
        for (std::int32_t h = 0; h < image.Width(); ++h) {
            // A fixed hash of position and frame, so a frame looks the same on each run.
            const std::uint32_t hash = static_cast<std::uint32_t>(h * 7919 + v * 104729 + n * 31) * 2654435761u;
            // About 3 pixels in 256 become stars. With `noisy` all of them do, which leaves a
            // compressor little to save.
            const bool star = (hash >> 24) < 3 || noisy;
            row[h] = star ? (hash >> 8) & 0x00FFFFFFu : (glow / 3) << 16 | (glow / 2) << 8 | glow;
        }
    }
}

std::string ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, which the comparisons with the old
    // movie's text would catch.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HasHiddenEntries(const fs::path& folder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The iterator skips the folder's own dot entries, so a match is a real leftover, such as
        // the working file of an unfinished movie.
        if (entry.path().filename().string().starts_with(".")) {
            return true;
        }
    }
    return false;
}

// A recording as the sky view makes it: settings, a movie file with a track
// and media, frames added from the image, then finished.
class MovieRecordingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The saved block is global and would otherwise set the compressor of the next test.
        platform::FreeHandle(gSavedCompressionSettings);
        gSavedCompressionSettings = nullptr;
    }

    // Has to run before the settings object is made, because the object takes its values from the
    // saved block when it is constructed.
    static void UseSettings(const platform::MovieSettings& settings)
    {
        const platform::MovieSettingsBlock block = platform::EncodeMovieSettings(settings);
        platform::FreeHandle(gSavedCompressionSettings);
        gSavedCompressionSettings = platform::AllocateHandle(static_cast<std::int32_t>(block.size()));
        std::copy(block.begin(), block.end(), *gSavedCompressionSettings);
    }

    static void StartMedia(platform::MovieFile& movie, const TCompressionSettings& settings)
    {
        movie.NewTrack(kSkyWidth, kSkyHeight);
        // 15 frames a second give 1500 units a second, so frames of 100 units last 1/15 second.
        // Rounding absorbs any error in the floating-point rate.
        movie.NewMedia(static_cast<std::int32_t>(std::lround(settings.GetFrameRate() * 100.0)));
    }

    ScratchFolder scratch_;
};

TEST_F(MovieRecordingTest, EachCompressorWritesEveryFrameAtItsRate)
{
    struct Case {
        platform::FourCC compressor;
        AVCodecID codec;
        std::int32_t framesPerSecond;
    };
    const Case cases[] = {
        {platform::kCompressorAnimation, AV_CODEC_ID_QTRLE, 15},
        {platform::kCompressorPng, AV_CODEC_ID_PNG, 10},
        {platform::kCompressorPhotoJpeg, AV_CODEC_ID_MJPEG, 20},
        {platform::kCompressorH264, AV_CODEC_ID_H264, 25},
    };
    // One image serves all compressors; the frames are painted anew for each.
    image_test::SmallImage sky(kSkyWidth, kSkyHeight);
    ASSERT_TRUE(sky.ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codec);
        UseSettings({c.compressor, 600, c.framesPerSecond * platform::kFixedOne, 5});
        const fs::path path = scratch_ / "sky.mov";
        {
            // AddMovieFrame is not handed these settings, so the object has to stay alive while
            // frames are added.
            TCompressionSettings settings;
            platform::MovieFile movie(path);
            StartMedia(movie, settings);
            for (std::int32_t n = 0; n < 20; ++n) {
                PaintSky(sky.image, n);
                // The rectangle is top, left, bottom, right, so the height comes before the width.
                ASSERT_EQ(sky.image.AddMovieFrame(movie, {0, 0, kSkyHeight, kSkyWidth}, kFrameDuration),
                          platform::kNoError);
            }
            EXPECT_EQ(movie.SampleCount(), 20);
            EXPECT_EQ(movie.Duration(), 20 * kFrameDuration);
            ASSERT_EQ(movie.Finish(), platform::kNoError);
            settings.Close();
        }
        if (c.compressor == platform::kCompressorAnimation) {
            // Kept outside the scratch folder for a person to play.
            fs::create_directories(ORVANTA_TEST_OUTPUT_DIR);
            fs::copy_file(path, fs::path(ORVANTA_TEST_OUTPUT_DIR) / "sky.mov", fs::copy_options::overwrite_existing);
        }
        // Read only after the movie object is gone, so the file is seen as a later reader would
        // find it.
        const MovieReadBack back = ReadMovieBack(path);
        EXPECT_EQ(back.frames, 20);
        // Twenty frames at 15 a second last 1.333 seconds; the tolerance is far below one frame.
        EXPECT_NEAR(back.seconds, 20.0 / c.framesPerSecond, 1e-6);
        EXPECT_EQ(back.width, kSkyWidth);
        // The odd height must come back as 241 from all four compressors.
        EXPECT_EQ(back.height, kSkyHeight);
        EXPECT_EQ(back.codec, c.codec);
    }
    EXPECT_FALSE(HasHiddenEntries(scratch_.Path()));
}

TEST_F(MovieRecordingTest, EmptyOrFailedRecordingsKeepTheOldFile)
{
    const fs::path path = scratch_ / "Space Movie.mov";
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the first movie opens.
        std::ofstream(path, std::ios::binary) << "an older movie";
    }
    image_test::SmallImage sky(kSkyWidth, kSkyHeight);
    ASSERT_TRUE(sky.ok);

    // Finished with no frame: nothing written, the old file untouched.
    {
        TCompressionSettings settings;
        platform::MovieFile movie(path);
        StartMedia(movie, settings);
        // Finishing without samples counts as success, not as an error.
        EXPECT_EQ(movie.Finish(), platform::kNoError);
    }
    EXPECT_EQ(ReadFileBytes(path), "an older movie");

    // A failed compression is reported and adds no frame.
    {
        TCompressionSettings settings;
        platform::MovieFile movie(path);
        StartMedia(movie, settings);
        PaintSky(sky.image, 0);
        // Arms a failure for the next compression only. AddMovieFrame has to turn it into an error
        // code.
        TCompressionSettings::FailNextCompressionForTesting();
        EXPECT_EQ(sky.image.AddMovieFrame(movie, {0, 0, kSkyHeight, kSkyWidth}, kFrameDuration), platform::kErrIo);
        EXPECT_EQ(movie.SampleCount(), 0);
        // A frame outside the image is skipped quietly.
        EXPECT_EQ(sky.image.AddMovieFrame(movie, {0, 0, kSkyHeight + 1, kSkyWidth}, kFrameDuration),
                  platform::kNoError);
        EXPECT_EQ(movie.SampleCount(), 0);
    }
    EXPECT_EQ(ReadFileBytes(path), "an older movie");

    // A movie dropped before it is finished leaves nothing of itself.
    {
        TCompressionSettings settings;
        platform::MovieFile movie(path);
        StartMedia(movie, settings);
        PaintSky(sky.image, 2);
        ASSERT_EQ(sky.image.AddMovieFrame(movie, {0, 0, kSkyHeight, kSkyWidth}, kFrameDuration), platform::kNoError);
        // The frame was accepted, so leaving the scope without Finish drops a movie that really
        // had content.
        EXPECT_EQ(movie.SampleCount(), 1);
    }
    EXPECT_EQ(ReadFileBytes(path), "an older movie");
    EXPECT_FALSE(HasHiddenEntries(scratch_.Path()));

    // A write refused by a file-size limit fails the frame, in a child
    // process so the limit ends with it.
    const pid_t child = ::fork();
    // The size limit would also bind the test runner if it were set in this process. Exceeding it
    // normally kills a process through SIGXFSZ; with the signal ignored, the write fails with an
    // error instead.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        TCompressionSettings settings;
        platform::MovieFile movie(path);
        StartMedia(movie, settings);
        // A noisy frame, so that its compressed data outgrows the 8192 bytes allowed.
        PaintSky(sky.image, 1, true);
        // The child reports 0 only if both adding the frame and finishing fail. Leaving through
        // _exit skips destructors and the test runner's exit work, so the check for leftovers
        // depends on what those two calls leave behind.
        const platform::ErrorCode added = sky.image.AddMovieFrame(movie, {0, 0, kSkyHeight, kSkyWidth}, kFrameDuration);
        ::_exit(added != platform::kNoError && movie.Finish() != platform::kNoError ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFileBytes(path), "an older movie");
    EXPECT_FALSE(HasHiddenEntries(scratch_.Path()));
}

// One movie holds samples of one description: a sample of another size is
// refused and the movie goes on.
TEST_F(MovieRecordingTest, SampleOfAnotherDescriptionIsRefused)
{
    const std::vector<std::uint32_t> pixels(32 * 16, 0x00336699);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
    platform::MovieEncoder wide;
    platform::MovieEncoder narrow;
    platform::MovieSample first;
    platform::MovieSample other;
    ASSERT_EQ(wide.Begin({}, 32, 16), platform::kNoError);
    ASSERT_EQ(narrow.Begin({}, 16, 16), platform::kNoError);
    ASSERT_EQ(wide.Encode(bytes, 32 * 4, first), platform::kNoError);
    // Both encoders read the same pixels; the narrow one keeps the row size of 32 pixels and so
    // takes the left half of each row.
    ASSERT_EQ(narrow.Encode(bytes, 32 * 4, other), platform::kNoError);

    const fs::path path = scratch_ / "mixed.mov";
    platform::MovieFile movie(path);
    movie.NewTrack(32, 16);
    movie.NewMedia(1500);
    ASSERT_EQ(movie.AddSample(first, kFrameDuration), platform::kNoError);
    EXPECT_EQ(movie.AddSample(other, kFrameDuration), platform::kErrBadParameter);
    // Encoded again after the refusal to show that neither the encoder nor the movie was harmed;
    // the file ends up with the two wide samples.
    ASSERT_EQ(wide.Encode(bytes, 32 * 4, first), platform::kNoError);
    EXPECT_EQ(movie.AddSample(first, kFrameDuration), platform::kNoError);
    ASSERT_EQ(movie.Finish(), platform::kNoError);
    EXPECT_EQ(ReadMovieBack(path).frames, 2);
}

TEST_F(MovieRecordingTest, TrackAndMediaRefuseWhatCannotBeRecorded)
{
    platform::MovieFile movie(scratch_ / "refused.mov");
    EXPECT_EQ(movie.NewTrack(0, 16), platform::kErrBadParameter);
    EXPECT_EQ(movie.NewTrack(16, -1), platform::kErrBadParameter);
    EXPECT_EQ(movie.NewTrack(2, 2), platform::kNoError) << "the smallest area a recording makes";
    EXPECT_EQ(movie.NewMedia(0), platform::kErrBadParameter);
    // Frames last 100 units, so 100 units a second is one frame a second.
    EXPECT_EQ(movie.NewMedia(100), platform::kNoError) << "one frame a second";

    // The parent folder does not exist, so opening fails in the constructor. The arguments that
    // follow are valid, which leaves the stored error as the only reason to refuse them.
    platform::MovieFile unmade(scratch_ / "no such folder" / "movie.mov");
    ASSERT_NE(unmade.Status(), platform::kNoError);
    EXPECT_EQ(unmade.NewTrack(32, 16), unmade.Status()) << "the file's own error comes first";
    EXPECT_EQ(unmade.NewMedia(1500), unmade.Status());
}

} // namespace
