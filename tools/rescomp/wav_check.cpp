#include "platform/wav_sound.h"
#include "tools/rescomp/media_check.h"

namespace rescomp {

// The player's own reader decides, so the compiler admits exactly the sounds
// the program can play.
std::string WavProblem(const std::vector<std::uint8_t>& bytes)
{
    platform::WavSound sound;
    return platform::ReadWavSound(bytes.data(), bytes.size(), sound);
}

} // namespace rescomp
