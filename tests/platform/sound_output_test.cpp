#include <gtest/gtest.h>

#include "platform/event_pump.h"
#include "platform/sound_channel.h"
#include "platform/ticks.h"
#include "tests/support/wav_bytes.h"

namespace {

// The real output: with an audio device or without one, a short sound plays
// and its completion arrives in a later event pass, never inside Play.
TEST(SoundOutput, RealChannelPlaysAndCompletes)
{
    const std::vector<std::uint8_t> bytes = wav_bytes::MakeWav();
    platform::WavSound sound;
    ASSERT_EQ(platform::ReadWavSound(bytes.data(), bytes.size(), sound), "");
    platform::ErrorCode error = -1;
    std::unique_ptr<platform::SoundChannel> channel = platform::CurrentSoundOutput().NewChannel(error);
    ASSERT_EQ(error, platform::kNoError);
    int completions = 0;
    ASSERT_EQ(channel->Play(sound, [&completions] { ++completions; }), platform::kNoError);
    EXPECT_EQ(completions, 0);
    const std::uint32_t start = platform::Ticks();
    while (completions == 0 && platform::Ticks() - start < 600) {
        platform::PumpWaitForEvents(10);
    }
    EXPECT_EQ(completions, 1);

    // A stopped channel never completes.
    ASSERT_EQ(channel->Play(sound, [&completions] { ++completions; }), platform::kNoError);
    channel->Stop();
    for (int pass = 0; pass < 10; ++pass) {
        platform::PumpWaitForEvents(10);
    }
    EXPECT_EQ(completions, 1);
}

} // namespace
