/*
 * Plays sound resources on a fixed pool of channels held in one file-wide variable.
 * PlaySoundResource pins the resource's handle in memory and starts the first free record's
 * channel. When the sound ends, a callback marks the record and raises the caller's flag, and
 * IdleSoundChannels later closes the marked records and puts the handle state back.
 * InitSoundChannels has to run first: until then the pool is empty and a valid sound gets the same
 * answer as when every channel is busy.
 */
#include "graphics/sound_channels.h"

#include <memory>
#include <new>
#include <vector>

#include "platform/event_pump.h"
#include "platform/four_cc.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "platform/sound_channel.h"
#include "platform/ticks.h"
#include "platform/wav_sound.h"

namespace {

constexpr platform::FourCC kChannelFinishedMark = platform::MakeFourCC("SHcp");
constexpr std::int16_t kDefaultChannelCount = 4;
constexpr std::uint32_t kShutdownWaitTicks = 60;
constexpr platform::ErrorCode kAllChannelsBusy = 1;

struct SoundChannelRecord {
    std::unique_ptr<platform::SoundChannel> channel;
    // Holds kChannelFinishedMark once the sound is over; the record stays busy until
    // IdleSoundChannels sees the mark.
    platform::FourCC userInfo = 0;
    std::int32_t playId = 0;
    platform::Handle sound = nullptr;
    // The handle's state from before the first of the channels now sharing it pinned the sound.
    platform::HandleState savedState = 0;
    bool busy = false;
};

struct SoundChannelPool {
    std::vector<SoundChannelRecord> channels;
    // Borrowed from the caller and may be null; it has to outlive the pool's use of it.
    std::uint8_t* completionFlag = nullptr;
    bool initialised = false;
    std::int32_t playCounter = 0;
};

SoundChannelPool gSoundPool;

// Passing null for except searches every record; CloseChannel passes the record being closed, so
// that it doesn't count itself as another user of the handle.
const SoundChannelRecord* BusyChannelPlaying(platform::Handle sound, const SoundChannelRecord* except)
{
    for (const SoundChannelRecord& record : gSoundPool.channels) {
        if (&record != except && record.busy && record.sound == sound) {
            return &record;
        }
    }
    return nullptr;
}

// The channel is destroyed before the handle state is restored, because restoring may unlock the
// samples it plays from. With two channels on one sound, closing the first leaves the handle alone
// and closing the second restores it.
void CloseChannel(SoundChannelRecord& record)
{
    if (record.busy) {
        record.channel.reset();
    }
    if (record.sound != nullptr && BusyChannelPlaying(record.sound, &record) == nullptr) {
        platform::SetHandleState(record.sound, record.savedState);
    }
    record.sound = nullptr;
    record.busy = false;
}

void StopChannel(SoundChannelRecord& record)
{
    if (record.channel != nullptr) {
        record.channel->Stop();
    }
    CloseChannel(record);
}

// What the platform channel calls on the main thread once the sound is over:
// it marks the channel and raises the caller's flag, nothing more.
void NoteSoundFinished(SoundChannelRecord& record)
{
    record.userInfo = kChannelFinishedMark;
    if (gSoundPool.completionFlag != nullptr) {
        *gSoundPool.completionFlag = 1;
    }
}

bool AnyChannelBusy()
{
    for (const SoundChannelRecord& record : gSoundPool.channels) {
        if (record.busy) {
            return true;
        }
    }
    return false;
}

} // namespace

platform::ErrorCode InitSoundChannels(std::uint8_t* completionFlag, std::int16_t count)
{
    if (count < 0) {
        return platform::kErrBadParameter;
    }
    try {
        // The new vector is built before it replaces the old one, so running out of memory leaves
        // the previous pool as it was.
        gSoundPool.channels = std::vector<SoundChannelRecord>(count == 0 ? kDefaultChannelCount : count);
    } catch (const std::bad_alloc&) {
        return platform::kErrOutOfMemory;
    }
    gSoundPool.completionFlag = completionFlag;
    gSoundPool.initialised = true;
    return platform::kNoError;
}

platform::ErrorCode PlaySoundResource(std::int16_t id, std::int32_t* playId)
{
    const platform::Handle sound = platform::LookUpResource(kSoundResourceType, id);
    if (sound == nullptr || *sound == nullptr) {
        const platform::ErrorCode error = platform::LastResourceError();
        return error != platform::kNoError ? error : platform::kErrResourceNotFound;
    }
    platform::WavSound wav;
    // This first read only checks the data: an empty result means that the WAV was accepted. It
    // comes before any change to the handle or the play counter, so a bad sound leaves both
    // untouched.
    if (!platform::ReadWavSound(reinterpret_cast<const std::uint8_t*>(*sound),
                                static_cast<std::size_t>(platform::HandleSize(sound)), wav)
             .empty()) {
        return platform::kErrBadSoundData;
    }

    // If another channel already plays this sound, the handle is pinned by now and its present
    // state is not the one to go back to, so the state saved by that channel is carried over.
    const SoundChannelRecord* sharing = BusyChannelPlaying(sound, nullptr);
    const platform::HandleState savedState = sharing != nullptr ? sharing->savedState : platform::GetHandleState(sound);
    platform::MarkPurgeable(sound, false);
    // A number is used up even if the play fails further down: when play 5 finds every channel
    // busy, the next one is 6.
    const std::int32_t thisPlay = gSoundPool.playCounter++;

    SoundChannelRecord* record = nullptr;
    for (SoundChannelRecord& candidate : gSoundPool.channels) {
        if (!candidate.busy) {
            record = &candidate;
            break;
        }
    }
    if (record == nullptr) {
        platform::SetHandleState(sound, savedState);
        return kAllChannelsBusy;
    }

    // Resetting the record also wipes the finished mark of its previous sound; with the mark left
    // in place, IdleSoundChannels would close the new sound at its next call.
    platform::ErrorCode error = platform::kNoError;
    *record = SoundChannelRecord {};
    record->channel = platform::CurrentSoundOutput().NewChannel(error);
    if (error != platform::kNoError || record->channel == nullptr) {
        platform::SetHandleState(sound, savedState);
        CloseChannel(*record);
        return error != platform::kNoError ? error : platform::kErrOutOfMemory;
    }
    record->playId = thisPlay;
    record->sound = sound;
    record->savedState = savedState;
    record->busy = true;
    if (!platform::IsHandleLocked(sound)) {
        platform::LockHandle(sound);
    }

    // The samples are read again from the locked handle, where they stay put.
    platform::ReadWavSound(reinterpret_cast<const std::uint8_t*>(*sound),
                           static_cast<std::size_t>(platform::HandleSize(sound)), wav);
    // The callback keeps a pointer into the pool's vector, so the records must not move while a
    // sound plays.
    error = record->channel->Play(wav, [record] { NoteSoundFinished(*record); });
    if (error != platform::kNoError) {
        StopChannel(*record);
        return error;
    }
    if (playId != nullptr) {
        *playId = thisPlay;
    }
    return platform::kNoError;
}

void IdleSoundChannels()
{
    // The flag is lowered before the scan, so a sound that finishes while channels are being
    // closed leaves it raised for the next call.
    if (gSoundPool.completionFlag != nullptr) {
        *gSoundPool.completionFlag = 0;
    }
    for (SoundChannelRecord& record : gSoundPool.channels) {
        if (record.busy && record.userInfo == kChannelFinishedMark) {
            CloseChannel(record);
        }
    }
}

void StopAllSounds()
{
    for (SoundChannelRecord& record : gSoundPool.channels) {
        if (record.busy) {
            StopChannel(record);
        }
    }
}

void ShutdownSoundChannels()
{
    if (!gSoundPool.initialised) {
        return;
    }
    StopAllSounds();
    const std::uint32_t start = platform::Ticks();
    while (AnyChannelBusy() && platform::Ticks() - start < kShutdownWaitTicks) {
        platform::PumpPendingEvents();
        if (gSoundPool.completionFlag != nullptr && *gSoundPool.completionFlag != 0) {
            IdleSoundChannels();
        }
    }
    // The fresh pool also forgets the caller's flag and restarts the play numbers at 0; with
    // initialised false again, a second shutdown returns at once.
    gSoundPool = SoundChannelPool {};
}

// A finished sound still counts here until IdleSoundChannels closes its channel.
std::int16_t BusySoundChannelCount()
{
    std::int16_t busy = 0;
    for (const SoundChannelRecord& record : gSoundPool.channels) {
        busy = static_cast<std::int16_t>(busy + (record.busy ? 1 : 0));
    }
    return busy;
}
