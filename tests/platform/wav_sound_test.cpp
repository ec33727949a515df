/*
 * Checks ReadWavSound on generated WAV bytes: the format and frame count of good sounds, an
 * unknown chunk ahead of the known ones, and a set of damaged files. The reader points samples
 * into the caller's buffer, so that buffer must outlive the sound. A refused file must leave the
 * channel count as it was.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "platform/wav_sound.h"
#include "tests/support/wav_bytes.h"

namespace {

using platform::ReadWavSound;
using platform::WavSound;

TEST(WavSound, ReadsFormatAndSamplesOfGoodSounds)
{
    struct Case {
        wav_bytes::WavShape shape;
        std::size_t frames;
    };
    // A frame is one sample per channel: 8 bytes of 16-bit stereo make 8 / (2 * 2) = 2 frames.
    const Case cases[] = {
        {{.channels = 1, .rate = 8000, .bits = 8, .dataBytes = 5}, 5},   // odd length, padded
        {{.channels = 2, .rate = 96000, .bits = 16, .dataBytes = 8}, 2},
        {{.channels = 1, .rate = 22050, .bits = 16, .dataBytes = 0}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = wav_bytes::MakeWav(c.shape);
        WavSound sound;
        ASSERT_EQ(ReadWavSound(bytes.data(), bytes.size(), sound), "");
        EXPECT_EQ(sound.channels, c.shape.channels);
        EXPECT_EQ(sound.bitsPerSample, c.shape.bits);
        EXPECT_EQ(sound.sampleRate, static_cast<std::int32_t>(c.shape.rate));
        EXPECT_EQ(sound.samples, bytes.data() + 44);
        EXPECT_EQ(sound.FrameCount(), c.frames);
    }
}

TEST(WavSound, SkipsUnknownChunksAndRefusesDamagedFiles)
{
    std::vector<std::uint8_t> withList = wav_bytes::MakeWav();
    // Three data bytes need a pad byte, since chunks start on even offsets. The chunk takes 12
    // bytes in all and goes in right after the 12-byte RIFF header.
    const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    withList.insert(withList.begin() + 12, std::begin(list), std::end(list));
    // The RIFF size must grow with the inserted chunk; changing its low byte is enough while the
    // sum does not pass 255.
    withList[4] = static_cast<std::uint8_t>(withList[4] + sizeof list);
    WavSound sound;
    EXPECT_EQ(ReadWavSound(withList.data(), withList.size(), sound), "");
    EXPECT_EQ(sound.sampleBytes, 2u * 441);

    for (const wav_bytes::DamagedWav& damaged : wav_bytes::DamagedWavs()) {
        SCOPED_TRACE(damaged.what);
        // An exact-size copy, so the address sanitizer sees any read past the end.
        const auto exact = std::make_unique<std::uint8_t[]>(damaged.bytes.size());
        std::copy(damaged.bytes.begin(), damaged.bytes.end(), exact.get());
        WavSound untouched;
        untouched.channels = 7;
        EXPECT_NE(ReadWavSound(exact.get(), damaged.bytes.size(), untouched), "");
        EXPECT_EQ(untouched.channels, 7);
    }
}

} // namespace
