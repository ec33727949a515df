#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rescomp {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Decodes PNG bytes once to make sure they are a whole, valid PNG image;
// its size, or nothing when the bytes are not one.
std::optional<ImageSize> DecodePng(const std::vector<std::uint8_t>& bytes);

// Why WAV bytes are not a RIFF/WAVE PCM sound of 1 or 2 channels and 8 or 16
// bits with its sample data, or an empty text when they are.
std::string WavProblem(const std::vector<std::uint8_t>& bytes);

} // namespace rescomp
