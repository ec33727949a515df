#pragma once

#include <cstdint>

#include "platform/error_codes.h"

// The channel pool as the event sounds use it. The program plays through the
// graphics library's pool; a test may put a recording pool in its place.
class TEventSoundPool {
public:
    virtual ~TEventSoundPool() = default;

    // Makes `channelCount` channels; `completionFlag` becomes 1 whenever a
    // sound has finished.
    virtual platform::ErrorCode Open(std::uint8_t* completionFlag, std::int16_t channelCount) = 0;
    // Starts the 'snd ' resource `id`: 0 and its play number, or the pool's
    // error.
    virtual platform::ErrorCode Play(std::int16_t id, std::int32_t& playNumber) = 0;
    // Closes the channels whose sound has finished and clears the flag.
    virtual void ReleaseFinished() = 0;
    // Stops and closes every busy channel.
    virtual void StopAll() = 0;
    // Stops everything and frees the channels.
    virtual void Close() = 0;
};

// The program's one pool of sound channels.
TEventSoundPool& SoundChannelPool();
