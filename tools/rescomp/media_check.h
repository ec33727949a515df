#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

// Why WAV bytes are not a RIFF/WAVE PCM sound of 1 or 2 channels and 8 or 16
// bits with its sample data, or an empty text when they are.
std::string WavProblem(const std::vector<std::uint8_t>& bytes);

} // namespace rescomp
