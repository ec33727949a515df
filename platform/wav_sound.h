#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A PCM sound read from WAV bytes: its format and a view of its sample bytes
// inside the bytes read (valid while they are).
struct WavSound {
    std::int32_t channels = 0;
    std::int32_t bitsPerSample = 0;
    std::int32_t sampleRate = 0;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;

    std::int32_t FrameBytes() const { return channels * bitsPerSample / 8; }
    std::size_t FrameCount() const { return sampleBytes / static_cast<std::size_t>(FrameBytes()); }
};

constexpr std::int32_t kLowestSoundRate = 8000;
constexpr std::int32_t kHighestSoundRate = 96000;

// Reads a RIFF/WAVE file of PCM samples, 1 or 2 channels, 8 or 16 bits, at
// 8,000-96,000 Hz, with a whole number of frames. Every length is checked
// against the bytes that remain; nothing outside them is read. Answers an
// empty text and fills `sound`, or says why the bytes are not such a sound
// (and leaves `sound` as it was).
std::string ReadWavSound(const std::uint8_t* bytes, std::size_t size, WavSound& sound);

} // namespace platform
