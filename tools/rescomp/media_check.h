#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

// Why WAV bytes are not a sound the program plays (platform::ReadWavSound),
// or an empty text when they are.
std::string WavProblem(const std::vector<std::uint8_t>& bytes);

} // namespace rescomp
