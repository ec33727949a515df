#include <cstring>

#include "tools/rescomp/media_check.h"

namespace rescomp {

namespace {

std::uint32_t Little32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Little16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint16_t kPcmFormat = 1;

} // namespace

std::string WavProblem(const std::vector<std::uint8_t>& bytes)
{
    const std::uint8_t* p = bytes.data();
    if (bytes.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        return "not a RIFF/WAVE file";
    }
    if (std::uint64_t{Little32(p + 4)} + 8 > bytes.size()) {
        return "the RIFF length runs past the end of the file";
    }
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint64_t length = Little32(p + at + 4);
        const std::size_t body = at + 8;
        if (body + length > bytes.size()) {
            return "a chunk runs past the end of the file";
        }
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            if (length < 16) {
                return "the format chunk is too short";
            }
            const std::uint16_t format = Little16(p + body);
            const std::uint16_t channels = Little16(p + body + 2);
            const std::uint16_t bits = Little16(p + body + 14);
            if (format != kPcmFormat) {
                return "the sound is not PCM (format " + std::to_string(format) + ")";
            }
            if (channels != 1 && channels != 2) {
                return "the sound has " + std::to_string(channels) + " channels (1 or 2 allowed)";
            }
            if (bits != 8 && bits != 16) {
                return "the sound has " + std::to_string(bits) + " bits per sample (8 or 16 allowed)";
            }
            haveFormat = true;
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            haveData = true;
        }
        at = body + static_cast<std::size_t>(length) + (length & 1);
    }
    if (!haveFormat) {
        return "no format chunk";
    }
    return haveData ? std::string() : "no data chunk";
}

} // namespace rescomp
