// The WAV reader that decides which sounds are played and compiled.

#include "fuzz/fuzz_support.h"
#include "platform/wav_sound.h"

FUZZ_INITIALISE(wav)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(wav)
{
    platform::WavSound sound;
    if (platform::ReadWavSound(data, size, sound).empty() && sound.sampleBytes > 0) {
        // Touch the first and last sample bytes: the view must lie inside the input.
        volatile std::uint8_t edge = sound.samples[0] ^ sound.samples[sound.sampleBytes - 1];
        (void)edge;
    }
    return 0;
}
