#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/event_sounds.h"
#include "astro/event_sound_ids.h"
#include "graphics/sound_channels.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "platform/temporary_resource_file.h"
#include "tests/support/sound_sink.h"
#include "tests/support/wav_bytes.h"

namespace {

constexpr std::int16_t kEventSoundOK = kSoundConfirm;
constexpr std::int16_t kEventSoundCancel = kSoundCancel;
constexpr std::int16_t kEventSoundStartUp = kSoundProgramStarted;   // not in the fixture set
constexpr std::int16_t kEventSoundCount = 6;

// A pool that records what the event sounds ask of it and answers as the
// test says: each play gets the next play number unless `results` names an
// error for its id.
class EventSoundRecordingPool : public TEventSoundPool {
public:
    platform::ErrorCode Open(std::uint8_t* completionFlag, std::int16_t channelCount) override
    {
        flag = completionFlag;
        channels = channelCount;
        return openError;
    }
    platform::ErrorCode Play(std::int16_t id, std::int32_t& playNumber) override
    {
        played.push_back(id);
        if (const auto result = results.find(id); result != results.end()) {
            return result->second;
        }
        playNumber = nextPlayNumber++;
        return platform::kNoError;
    }
    void ReleaseFinished() override { ++releases; }
    void StopAll() override { ++stops; }
    void Close() override { ++closes; }

    std::uint8_t* flag = nullptr;
    std::int16_t channels = 0;
    platform::ErrorCode openError = platform::kNoError;
    std::map<std::int16_t, platform::ErrorCode> results;
    std::int32_t nextPlayNumber = 40;
    std::vector<std::int16_t> played;
    int releases = 0;
    int stops = 0;
    int closes = 0;
};

// A sound set of three sounds (id 0 among them) open in the resource chain.
class EventSoundFixtureSet {
public:
    EventSoundFixtureSet()
    {
        EXPECT_EQ(platform::OpenTemporaryResourceFile(file_), platform::kNoError);
        for (const std::int16_t id : {std::int16_t {0}, kEventSoundOK, kEventSoundCancel}) {
            const std::vector<std::uint8_t> wav = wav_bytes::MakeWav();
            platform::Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(wav.size()));
            std::memcpy(*handle, wav.data(), wav.size());
            platform::UseResourceFile(file_);
            platform::AddResource(handle, kSoundResourceType, id, std::nullopt);
        }
    }
    EventSoundFixtureSet(const EventSoundFixtureSet&) = delete;
    EventSoundFixtureSet& operator=(const EventSoundFixtureSet&) = delete;
    ~EventSoundFixtureSet() { platform::CloseTemporaryResourceFile(file_); }

private:
    platform::FileRef file_ = 0;
};

struct EventSoundGate {
    const char* what;
    bool available;
    std::uint8_t loaded;
};

// With sounds unavailable or no set loaded nothing plays, the current sound
// is cleared, no sound is found and the idle time leaves the pool alone.
TEST(EventSounds, NothingPlaysUnlessSoundsAreAvailableAndASetIsLoaded)
{
    const EventSoundFixtureSet set;
    for (const EventSoundGate& gate : {EventSoundGate {"\"None\" chosen", true, 0},
                                       EventSoundGate {"no channels", false, 1},
                                       EventSoundGate {"neither", false, 0}}) {
        SCOPED_TRACE(gate.what);
        EventSoundRecordingPool pool;
        std::uint8_t loaded = 1;
        TEventSounds sounds(loaded, pool);
        ASSERT_EQ(sounds.OpenChannels(kEventSoundCount), platform::kNoError);
        sounds.SetSoundsAvailable(true);
        ASSERT_EQ(sounds.PlayEventSound(kEventSoundOK), platform::kNoError);
        ASSERT_EQ(sounds.CurrentSound(), 40);

        sounds.SetSoundsAvailable(gate.available);
        loaded = gate.loaded;
        EXPECT_EQ(sounds.PlayEventSound(kEventSoundCancel), platform::kNoError);
        EXPECT_EQ(sounds.CurrentSound(), std::nullopt);
        EXPECT_EQ(pool.played, std::vector<std::int16_t> {kEventSoundOK});
        for (const std::int16_t id : {std::int16_t {0}, kEventSoundOK, kEventSoundCancel, kEventSoundStartUp}) {
            EXPECT_FALSE(sounds.HasEventSound(id)) << id;
        }
        *pool.flag = 1;
        sounds.SpendTime();
        EXPECT_EQ(pool.releases, 0);
    }
}

TEST(EventSounds, PlaysTheOpenSetsSoundsAndKeepsTheLastPlayNumber)
{
    const EventSoundFixtureSet set;
    EventSoundRecordingPool pool;
    pool.results[kEventSoundStartUp] = platform::kErrResourceNotFound;
    std::uint8_t loaded = 1;
    TEventSounds sounds(loaded, pool);
    ASSERT_EQ(sounds.OpenChannels(kEventSoundCount), platform::kNoError);
    EXPECT_EQ(pool.channels, kEventSoundCount);
    sounds.SetSoundsAvailable(true);

    EXPECT_TRUE(sounds.HasEventSound(kEventSoundOK));
    EXPECT_TRUE(sounds.HasEventSound(kEventSoundCancel));
    EXPECT_FALSE(sounds.HasEventSound(kEventSoundStartUp));
    EXPECT_FALSE(sounds.HasEventSound(0));   // the set has a sound 0, but 0 means none
    EXPECT_TRUE(platform::ResourceLoading());

    EXPECT_EQ(sounds.PlayEventSound(kEventSoundOK), platform::kNoError);
    EXPECT_EQ(sounds.CurrentSound(), 40);
    EXPECT_EQ(sounds.PlayEventSound(kEventSoundStartUp), platform::kErrResourceNotFound);
    EXPECT_EQ(sounds.CurrentSound(), 40);
    EXPECT_EQ(sounds.PlayEventSound(kEventSoundCancel), platform::kNoError);
    EXPECT_EQ(sounds.CurrentSound(), 41);
    EXPECT_EQ(pool.played, (std::vector<std::int16_t> {kEventSoundOK, kEventSoundStartUp, kEventSoundCancel}));
    EXPECT_EQ(pool.releases, 0);
    EXPECT_EQ(pool.stops, 0);
}

// The idle time lets the pool close channels only once it has raised the
// completion flag it was given; stopping every sound is never gated.
TEST(EventSounds, IdleTimeReleasesChannelsOnlyAfterASoundFinished)
{
    EventSoundRecordingPool pool;
    std::uint8_t loaded = 1;
    {
        TEventSounds sounds(loaded, pool);
        ASSERT_EQ(sounds.OpenChannels(kEventSoundCount), platform::kNoError);
        sounds.SetSoundsAvailable(true);
        ASSERT_NE(pool.flag, nullptr);
        sounds.SpendTime();
        EXPECT_EQ(pool.releases, 0);
        *pool.flag = 1;
        sounds.SpendTime();
        EXPECT_EQ(pool.releases, 1);

        loaded = 0;
        sounds.ServiceSoundChannels();
        EXPECT_EQ(pool.stops, 1);
        EXPECT_EQ(pool.closes, 0);
    }
    EXPECT_EQ(pool.closes, 1);
}

// Channels made again replace the first ones; when that fails, sounds are
// unavailable and nothing is left to free.
TEST(EventSounds, ChannelsThatCannotBeMadeLeaveSoundsUnavailable)
{
    EventSoundRecordingPool pool;
    std::uint8_t loaded = 1;
    {
        TEventSounds sounds(loaded, pool);
        ASSERT_EQ(sounds.OpenChannels(kEventSoundCount), platform::kNoError);
        sounds.SetSoundsAvailable(true);
        pool.openError = platform::kErrOutOfMemory;
        EXPECT_EQ(sounds.OpenChannels(kEventSoundCount), platform::kErrOutOfMemory);
        EXPECT_EQ(pool.closes, 1);
        EXPECT_FALSE(sounds.SoundsAvailable());
        EXPECT_EQ(sounds.PlayEventSound(kEventSoundOK), platform::kNoError);
        EXPECT_TRUE(pool.played.empty());
    }
    EXPECT_EQ(pool.closes, 1);
}

// The program's own pool over a recording output: two sounds started in
// quick succession play together on separate channels, the idle time closes
// the one that finished, and stopping silences the rest.
TEST(EventSounds, ProgramPoolPlaysTogetherAndStopsEverything)
{
    const EventSoundFixtureSet set;
    RecordingSoundOutput output;
    std::uint8_t loaded = 1;
    TEventSounds sounds(loaded);
    ASSERT_EQ(sounds.OpenChannels(kEventSoundCount), platform::kNoError);
    sounds.SetSoundsAvailable(true);

    EXPECT_EQ(sounds.PlayEventSound(kEventSoundOK), platform::kNoError);
    EXPECT_EQ(sounds.CurrentSound(), 0);
    EXPECT_EQ(sounds.PlayEventSound(kEventSoundCancel), platform::kNoError);
    EXPECT_EQ(sounds.CurrentSound(), 1);
    EXPECT_EQ(sounds.PlayEventSound(kEventSoundStartUp), platform::kErrResourceNotFound);
    EXPECT_EQ(sounds.PlayEventSound(kEventSoundOK), platform::kNoError);
    EXPECT_EQ(BusySoundChannelCount(), 3);
    ASSERT_EQ(output.played.size(), 3u);

    sounds.SpendTime();
    EXPECT_EQ(BusySoundChannelCount(), 3);
    output.Complete(0);
    sounds.SpendTime();
    EXPECT_EQ(BusySoundChannelCount(), 2);

    sounds.ServiceSoundChannels();
    EXPECT_EQ(BusySoundChannelCount(), 0);
    EXPECT_TRUE(output.played[1].stopped);
    EXPECT_TRUE(output.played[2].stopped);
    EXPECT_EQ(output.OpenChannels(), 0u);
}

} // namespace
