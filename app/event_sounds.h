#pragma once

#include <cstdint>
#include <optional>

#include "app/event_sound_pool.h"
#include "platform/error_codes.h"

// The short sounds that acknowledge the user's actions. Each is a 'snd '
// resource of the open sound set, found through the resource chain and
// played asynchronously by the channel pool. Sounds play only while sounds
// are available (the start-up scan found a set and channels could be made)
// and a sound set is loaded; nothing here ever waits for a sound to end.
class TEventSounds {
public:
    // `soundSetLoaded` is the preference record's "sound-set loaded" flag,
    // 1 while a set's resource file is open; the application sets and clears
    // it, this class only reads it.
    explicit TEventSounds(std::uint8_t& soundSetLoaded, TEventSoundPool& pool = SoundChannelPool());
    TEventSounds(const TEventSounds&) = delete;
    TEventSounds& operator=(const TEventSounds&) = delete;
    // Frees the channels that OpenChannels made.
    ~TEventSounds();

    // Makes the pool's channels. When that fails, sounds become unavailable.
    platform::ErrorCode OpenChannels(std::int16_t channelCount);

    void SetSoundsAvailable(bool available) { soundsAvailable_ = available; }
    bool SoundsAvailable() const { return soundsAvailable_; }
    // The play number of the last sound started; none after a call that
    // played nothing.
    std::optional<std::int32_t> CurrentSound() const { return currentSound_; }

    // Starts the sound of `id` and keeps its play number: 0, or the pool's
    // error (-192 when the set has no such sound, 1 when every channel is
    // busy), which leaves the current sound as it was. With sounds off it
    // plays nothing, clears the current sound and answers 0.
    platform::ErrorCode PlayEventSound(std::int16_t id);
    // Whether the open set has a sound of `id`, looked up without loading
    // it; false for id 0 and whenever sounds are off.
    bool HasEventSound(std::int16_t id) const;
    // Stops every sound still playing and frees its channel.
    void ServiceSoundChannels();
    // The idle task's part: once the pool has reported a finished sound,
    // lets it close the finished channels.
    void SpendTime();

private:
    bool SoundsOn() const { return soundsAvailable_ && soundSetLoaded_ != 0; }

    std::uint8_t& soundSetLoaded_;
    TEventSoundPool& pool_;
    bool soundsAvailable_ = false;
    bool channelsOpen_ = false;
    std::uint8_t soundFinished_ = 0;
    std::optional<std::int32_t> currentSound_;
};
