#pragma once

#include <cstdint>

#include "platform/error_codes.h"
#include "platform/four_cc.h"

// The pool of channels that plays the program's short event sounds ('snd '
// resources) asynchronously. A finished sound only sets the caller's
// completion flag; the caller's idle time then closes the finished channels
// with IdleSoundChannels.

// The resource type of a sound (a WAV file).
inline constexpr platform::FourCC kSoundResourceType = platform::MakeFourCC("snd ");

// Makes the pool: `count` channels (0 means 4). The completion flag, owned by
// the caller, becomes 1 whenever a sound has finished.
platform::ErrorCode InitSoundChannels(std::uint8_t* completionFlag, std::int16_t count);

// Starts the 'snd ' resource `id` on the first free channel: 0 and its play
// number through `playId` (when not null); 1 when every channel is busy; the
// resource error (-192 when none) for a missing sound; -206 for a sound that
// is not a playable WAV.
platform::ErrorCode PlaySoundResource(std::int16_t id, std::int32_t* playId);

// Closes the channels whose sound has finished and clears the completion flag.
void IdleSoundChannels();

// Stops and closes every busy channel.
void StopAllSounds();

// Stops everything, waits at most 60 ticks for the channels, frees the pool.
void ShutdownSoundChannels();

// Channels playing now (for tests and the idle time).
std::int16_t BusySoundChannelCount();
