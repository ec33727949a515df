#pragma once

#include <functional>
#include <memory>

#include "platform/error_codes.h"
#include "platform/wav_sound.h"

namespace platform {

// One sound playing at a time. `Play` copies the samples it needs and starts
// at once; `onFinished` runs once, on the main thread, during a later event
// pass after the last sample has played (never from inside `Play`). `Stop`
// flushes and quiets the channel at once; no completion follows it, nor
// destruction.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual ErrorCode Play(const WavSound& sound, std::function<void()> onFinished) = 0;
    virtual void Stop() = 0;
};

// Where channels come from: the default audio output, or a test's sink. With
// no audio device a channel plays silently and completes on the next event
// pass.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual std::unique_ptr<SoundChannel> NewChannel(ErrorCode& error) = 0;
};

SoundOutput& CurrentSoundOutput();

// Test seam: channels come from `output` (not owned) until it is reset with
// null.
void SetSoundOutputForTesting(SoundOutput* output);

} // namespace platform
