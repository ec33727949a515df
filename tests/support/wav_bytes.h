#pragma once

#include <cstdint>
#include <string>
#include <vector>

// WAV files for the sound tests: good ones of a chosen shape and the damaged
// ones that the reader, the player and the resource compiler all refuse.
namespace wav_bytes {

struct WavShape {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t dataBytes = 2 * 441;   // 20 ms of 16-bit mono
};

inline void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void PutText(std::vector<std::uint8_t>& out, const char* text)
{
    out.insert(out.end(), text, text + 4);
}

// A RIFF/WAVE file of the shape, its samples a quiet ramp.
inline std::vector<std::uint8_t> MakeWav(const WavShape& shape = {})
{
    std::vector<std::uint8_t> out;
    PutText(out, "RIFF");
    PutLittle(out, 4 + 24 + 8 + shape.dataBytes + (shape.dataBytes & 1), 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, shape.formatTag, 2);
    PutLittle(out, shape.channels, 2);
    PutLittle(out, shape.rate, 4);
    PutLittle(out, shape.rate * shape.channels * shape.bits / 8, 4);
    PutLittle(out, shape.channels * shape.bits / 8u, 2);
    PutLittle(out, shape.bits, 2);
    PutText(out, "data");
    PutLittle(out, shape.dataBytes, 4);
    for (std::uint32_t i = 0; i < shape.dataBytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(i & 0x1F));
    }
    if (shape.dataBytes & 1) {
        out.push_back(0);
    }
    return out;
}

struct DamagedWav {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

inline std::vector<DamagedWav> DamagedWavs()
{
    std::vector<std::uint8_t> longChunk = MakeWav();
    longChunk[40] = 0xFF;   // the data chunk claims more bytes than follow
    longChunk[41] = 0xFF;
    std::vector<std::uint8_t> longRiff = MakeWav();
    longRiff[4] = 0xFF;
    std::vector<std::uint8_t> truncated = MakeWav();
    truncated.resize(10);
    std::vector<std::uint8_t> noData = MakeWav();
    noData.resize(36);
    noData[4] = 28;
    return {
        {"truncated header", truncated},
        {"not RIFF", std::vector<std::uint8_t>(20, 'x')},
        {"chunk longer than the data", longChunk},
        {"RIFF longer than the file", longRiff},
        {"format tag 3", MakeWav({.formatTag = 3, .bits = 32, .dataBytes = 8})},
        {"24 bits", MakeWav({.bits = 24, .dataBytes = 6})},
        {"three channels", MakeWav({.channels = 3, .dataBytes = 6})},
        {"0 Hz", MakeWav({.rate = 0})},
        {"200 kHz", MakeWav({.rate = 200000})},
        {"odd byte count for 16-bit stereo", MakeWav({.channels = 2, .dataBytes = 6})},
        {"no data chunk", noData},
    };
}

} // namespace wav_bytes
