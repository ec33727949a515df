/*
 * Reads the built sound set back through the platform's resource and WAV decoders and checks each
 * sound's format, length, loudness and ends. The ids are collected on the way and compared at the
 * end with the list that the program uses. Samples are measured from the decoded bytes, so the
 * checks apply to the data that was built, not to the settings it was made from.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "astro/event_sound_ids.h"
#include "platform/resource_image.h"
#include "platform/wav_sound.h"

namespace {

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> ReadBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Samples are little-endian, and the two-byte step per frame holds only for 16-bit mono.
std::int16_t SampleAt(const platform::WavSound& sound, std::size_t frame)
{
    return static_cast<std::int16_t>(sound.samples[2 * frame] | (sound.samples[2 * frame + 1] << 8));
}

// The built standard set: the event ids the program plays, each a short
// 16-bit mono tone that the player accepts, at about -6 dBFS, starting and
// ending at silence.
TEST(EventSounds, StandardSetHoldsEveryEventSound)
{
    const std::vector<std::int16_t> expectedIds(kEventSoundIds.begin(), kEventSoundIds.end());
    const std::vector<std::uint8_t> bytes = ReadBytes(ORVANTA_BUILT_SOUND_SET ".qtr");
    std::vector<platform::ResourceEntry> entries;
    ASSERT_EQ(platform::DecodeResourceFile(bytes.data(), bytes.size(), entries), platform::kNoError);
    std::vector<std::int16_t> ids;
    for (const platform::ResourceEntry& entry : entries) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(entry.type, platform::MakeFourCC("snd "));
        ids.push_back(entry.id);
        platform::WavSound sound;
        ASSERT_EQ(platform::ReadWavSound(entry.data.data(), entry.data.size(), sound), "");
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.bitsPerSample, 16);
        EXPECT_EQ(sound.sampleRate, 22050);
        const std::size_t frames = sound.FrameCount();
        // From 50 to 400 ms: integer division gives 1102 to 8820 frames.
        EXPECT_GE(frames, 22050u * 50 / 1000);
        EXPECT_LE(frames, 22050u * 400 / 1000);
        int peak = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(SampleAt(sound, i))));
        }
        // 16384 is half of full scale, about -6 dBFS; the lower bound of 5461 catches a tone that
        // is nearly silent.
        EXPECT_LE(peak, 16384);
        EXPECT_GE(peak, 16384 / 3);
        EXPECT_EQ(SampleAt(sound, 0), 0);
        EXPECT_LE(std::abs(static_cast<int>(SampleAt(sound, frames - 1))), 200);
    }
    // Comparing vectors also fixes the order of the entries and rules out duplicates.
    EXPECT_EQ(ids, expectedIds);
    EXPECT_TRUE(ReadBytes(ORVANTA_BUILT_SOUND_SET).empty());
}

} // namespace
