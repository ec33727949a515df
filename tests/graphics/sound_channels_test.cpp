/*
 * Exercises the pool of sound channels against a sink that records sounds instead of playing them,
 * using sounds built in memory and added to a temporary resource file. InitSoundChannels comes
 * first in each test and is given the flag that a finished sound sets; IdleSoundChannels later
 * clears the flag and closes finished channels. Much of the checking concerns the resource handle,
 * which is locked while any channel plays it and must return to its former state afterwards.
 */
#include <cstring>
#include <optional>

#include <gtest/gtest.h>

#include "graphics/sound_channels.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "platform/temporary_resource_file.h"
#include "platform/ticks.h"
#include "tests/support/sound_sink.h"
#include "tests/support/wav_bytes.h"

namespace {

using platform::Handle;
using platform::MakeFourCC;

constexpr std::int16_t kChime = 9001;
constexpr std::int16_t kClick = 9002;
constexpr std::int16_t kDamaged = 9003;
// No sound is ever added under this id, and the ids given to damaged sounds start above it.
constexpr std::int16_t kMissing = 9099;

// A pool over the recording sink, with sounds in a temporary resource file.
class SoundChannelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(platform::OpenTemporaryResourceFile(file_), platform::kNoError);
        AddSound(kChime, wav_bytes::MakeWav());
        AddSound(kClick, wav_bytes::MakeWav({.rate = 11025}));
        // Added to the file without complaint; it is refused only when PlaySoundResource reads it.
        AddSound(kDamaged, wav_bytes::MakeWav({.bits = 24, .dataBytes = 6}));
    }

    void TearDown() override
    {
        // The channels go before the file is closed, since a sound still playing keeps a handle
        // from that file locked.
        ShutdownSoundChannels();
        platform::SetTickSourceForTesting(nullptr);
        platform::CloseTemporaryResourceFile(file_);
    }

    void AddSound(std::int16_t id, const std::vector<std::uint8_t>& wav)
    {
        Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(wav.size()));
        std::memcpy(*handle, wav.data(), wav.size());
        // Adding puts the resource in the current file, so the temporary file has to be made
        // current first.
        platform::UseResourceFile(file_);
        platform::AddResource(handle, MakeFourCC("snd "), id, std::nullopt);
    }

    // Gives the same handle that the pool locks, so tests can watch its state from outside.
    static Handle Sound(std::int16_t id) { return platform::LookUpResource(MakeFourCC("snd "), id); }

    RecordingSoundOutput sink_;
    // Raised to 1 when a sound completes and put back to 0 by IdleSoundChannels.
    std::uint8_t finished_ = 0;
    platform::FileRef file_ = 0;
};

TEST_F(SoundChannelsTest, FullPoolAnswersOneAndKeepsTheHandleState)
{
    ASSERT_EQ(InitSoundChannels(&finished_, 6), platform::kNoError);
    std::int32_t playId = -1;
    for (std::int32_t i = 0; i < 6; ++i) {
        ASSERT_EQ(PlaySoundResource(kChime, &playId), platform::kNoError);
        EXPECT_EQ(playId, i);
    }
    EXPECT_EQ(BusySoundChannelCount(), 6);

    const Handle click = Sound(kClick);
    // Makes the state differ from a fresh handle's, so a refused play that resets it instead of
    // restoring it is noticed.
    platform::MarkPurgeable(click, true);
    const platform::HandleState before = platform::GetHandleState(click);
    playId = -1;
    // A full pool answers 1, and leaves the play number as it was.
    EXPECT_EQ(PlaySoundResource(kClick, &playId), 1);
    EXPECT_EQ(playId, -1);
    EXPECT_EQ(platform::GetHandleState(click), before);
    EXPECT_EQ(sink_.played.size(), 6u);
}

TEST_F(SoundChannelsTest, SharedHandleStaysLockedUntilItsLastChannelCloses)
{
    ASSERT_EQ(InitSoundChannels(&finished_, 0), platform::kNoError);
    const Handle chime = Sound(kChime);
    platform::MarkPurgeable(chime, true);
    const platform::HandleState first = platform::GetHandleState(chime);

    ASSERT_EQ(PlaySoundResource(kChime, nullptr), platform::kNoError);
    ASSERT_EQ(PlaySoundResource(kChime, nullptr), platform::kNoError);
    EXPECT_TRUE(platform::IsHandleLocked(chime));
    EXPECT_FALSE(platform::IsHandlePurgeable(chime));

    // Completion raises the flag alone; the channel stays busy until the next IdleSoundChannels.
    sink_.Complete(0);
    EXPECT_EQ(finished_, 1);
    IdleSoundChannels();
    EXPECT_EQ(finished_, 0);
    EXPECT_EQ(BusySoundChannelCount(), 1);   // only the finished channel closed
    EXPECT_TRUE(platform::IsHandleLocked(chime));

    sink_.Complete(1);
    IdleSoundChannels();
    EXPECT_EQ(BusySoundChannelCount(), 0);
    // The state that comes back is the one from before the first play. The second play found the
    // handle already locked, so restoring what it saw would leave the sound locked for good.
    EXPECT_EQ(platform::GetHandleState(chime), first);
    EXPECT_EQ(sink_.OpenChannels(), 0u);
}

TEST_F(SoundChannelsTest, MissingOrDamagedSoundsLeaveThePoolAlone)
{
    ASSERT_EQ(InitSoundChannels(&finished_, 0), platform::kNoError);
    std::int32_t playId = -1;
    EXPECT_EQ(PlaySoundResource(kMissing, &playId), platform::kErrResourceNotFound);
    EXPECT_EQ(PlaySoundResource(kDamaged, &playId), platform::kErrBadSoundData);
    // Each damaged sound gets an id of its own, so a lookup cannot find the one added before it.
    std::int16_t id = 9100;
    for (const wav_bytes::DamagedWav& damaged : wav_bytes::DamagedWavs()) {
        SCOPED_TRACE(damaged.what);
        AddSound(id, damaged.bytes);
        EXPECT_EQ(PlaySoundResource(id++, &playId), platform::kErrBadSoundData);
    }
    EXPECT_EQ(playId, -1);
    EXPECT_TRUE(sink_.played.empty());
    ASSERT_EQ(PlaySoundResource(kChime, &playId), platform::kNoError);
    EXPECT_EQ(playId, 0);   // the refused sounds took no play number

    // A channel that cannot be made gives its error back and restores the handle.
    sink_.newChannelError = platform::kErrOutOfMemory;
    EXPECT_EQ(PlaySoundResource(kClick, nullptr), platform::kErrOutOfMemory);
    EXPECT_FALSE(platform::IsHandleLocked(Sound(kClick)));
    // The one busy channel is the chime started above; the failed click added none.
    EXPECT_EQ(BusySoundChannelCount(), 1);
}

TEST_F(SoundChannelsTest, DefaultPoolHasFourChannelsAndStopAllFreesThem)
{
    ASSERT_EQ(InitSoundChannels(&finished_, 0), platform::kNoError);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(PlaySoundResource(kClick, nullptr), platform::kNoError);
    }
    // A requested size of 0 gives four channels, so the fifth sound finds the pool full.
    EXPECT_EQ(PlaySoundResource(kClick, nullptr), 1);
    EXPECT_EQ(sink_.played[0].sampleRate, 11025);

    StopAllSounds();
    EXPECT_EQ(BusySoundChannelCount(), 0);
    EXPECT_TRUE(sink_.played[3].stopped);
    EXPECT_EQ(sink_.OpenChannels(), 0u);
    EXPECT_FALSE(platform::IsHandleLocked(Sound(kClick)));
    // Stopping everything leaves the pool ready, with no new InitSoundChannels.
    EXPECT_EQ(PlaySoundResource(kClick, nullptr), platform::kNoError);
}

TEST_F(SoundChannelsTest, ShutdownEndsWithinItsTicksWhenNothingCompletes)
{
    std::uint32_t now = 1000;
    // Each reading moves the clock on by 7 ticks, so a wait loop that reads it must come to an end
    // without real time passing.
    platform::SetTickSourceForTesting([&now] { return now += 7; });
    ASSERT_EQ(InitSoundChannels(&finished_, 2), platform::kNoError);
    ASSERT_EQ(PlaySoundResource(kChime, nullptr), platform::kNoError);
    ShutdownSoundChannels();
    // At 7 ticks a reading, this allows at most 11 readings from start to end, although the chime
    // never completes.
    EXPECT_LE(now - 1000, 7u * 11);
    EXPECT_EQ(sink_.OpenChannels(), 0u);
    EXPECT_EQ(BusySoundChannelCount(), 0);
}

} // namespace
