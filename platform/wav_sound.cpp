/*
 * Turns the bytes of a WAV file in memory into a WavSound without copying a sample. ReadWavSound
 * checks the RIFF header and walks the chunks in one pass; FormatProblem judges a format chunk,
 * and the first data chunk supplies the sample view. The results gather in a local object that
 * reaches the caller's only after the last check.
 */
#include "platform/wav_sound.h"

#include <cstring>

namespace platform {

namespace {

std::uint32_t LittleEndian32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before its shift, because a byte of 128 or more shifted by
    // 24 does not fit a signed int. The bytes 44 AC 00 00 (hex) give 44100.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t LittleEndian16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint16_t kPcmFormatTag = 1;
constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kPcmFormatBytes = 16;

// Needs 16 readable bytes at body, which the caller checks first. Writes to format only once all
// four values have passed.
std::string FormatProblem(const std::uint8_t* body, WavSound& format)
{
    const std::uint16_t tag = LittleEndian16(body);
    const std::uint16_t channels = LittleEndian16(body + 2);
    const std::uint32_t rate = LittleEndian32(body + 4);
    const std::uint16_t bits = LittleEndian16(body + 14);
    if (tag != kPcmFormatTag) {
        return "the sound is not PCM (format " + std::to_string(tag) + ")";
    }
    if (channels != 1 && channels != 2) {
        return "the sound has " + std::to_string(channels) + " channels (1 or 2 allowed)";
    }
    if (bits != 8 && bits != 16) {
        return "the sound has " + std::to_string(bits) + " bits per sample (8 or 16 allowed)";
    }
    if (rate < static_cast<std::uint32_t>(kLowestSoundRate) || rate > static_cast<std::uint32_t>(kHighestSoundRate)) {
        return "the sound's rate of " + std::to_string(rate) + " Hz is outside 8000-96000 Hz";
    }
    format.channels = channels;
    format.bitsPerSample = bits;
    format.sampleRate = static_cast<std::int32_t>(rate);
    return {};
}

} // namespace

std::string ReadWavSound(const std::uint8_t* bytes, std::size_t size, WavSound& sound)
{
    if (bytes == nullptr || size < kRiffHeaderBytes || std::memcmp(bytes, "RIFF", 4) != 0
        || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return "not a RIFF/WAVE file";
    }
    // Added in 64 bits, so that a length near the 32-bit limit cannot wrap round to a small sum.
    if (std::uint64_t{LittleEndian32(bytes + 4)} + 8 > size) {
        return "the RIFF length runs past the end of the file";
    }
    WavSound found;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = kRiffHeaderBytes;
    // at never exceeds size, so this unsigned subtraction cannot wrap. A tail shorter than a chunk
    // header is ignored.
    while (size - at >= kChunkHeaderBytes) {
        const std::uint64_t length = LittleEndian32(bytes + at + 4);
        const std::size_t body = at + kChunkHeaderBytes;
        if (length > size - body) {
            return "a chunk runs past the end of the file";
        }
        if (std::memcmp(bytes + at, "fmt ", 4) == 0) {
            if (length < kPcmFormatBytes) {
                return "the format chunk is too short";
            }
            if (std::string problem = FormatProblem(bytes + body, found); !problem.empty()) {
                return problem;
            }
            haveFormat = true;
        } else if (std::memcmp(bytes + at, "data", 4) == 0 && !haveData) {
            found.samples = bytes + body;
            found.sampleBytes = static_cast<std::size_t>(length);
            haveData = true;
        }
        // Chunks are padded to an even length: a body at 44 with length 5 puts the next header at
        // 50. A last odd chunk may lack its pad byte.
        const std::uint64_t next = body + length + (length & 1);
        if (next >= size) {
            break;
        }
        at = static_cast<std::size_t>(next);
    }
    if (!haveFormat) {
        return "no format chunk";
    }
    if (!haveData) {
        return "no data chunk";
    }
    // Must follow the format check, which guarantees frames of 1 to 4 bytes and so a divisor above
    // zero. An empty data chunk passes.
    if (found.sampleBytes % static_cast<std::size_t>(found.FrameBytes()) != 0) {
        return "the sample data is not a whole number of frames";
    }
    sound = found;
    return {};
}

} // namespace platform
