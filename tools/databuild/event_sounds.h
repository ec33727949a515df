#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The program's own event sounds, synthesised from a committed table of
// notes: 16-bit mono PCM at 22,050 Hz, each note a sine or triangle tone
// with 5 ms ramps at both edges, peaks about -6 dBFS. Everything is integer
// arithmetic, so the bytes are the same on every machine.

constexpr std::int32_t kEventSoundRate = 22050;

struct EventSound {
    std::int16_t id = 0;
    std::string name;
    std::vector<std::uint8_t> wav;   // a RIFF/WAVE file
};

// Reads the table (JSON: "sounds", each with "id", "name" and "notes" of
// "hz", "ms", "wave" and "level" in percent) and renders every sound.
// Throws std::runtime_error naming the sound and the fault.
std::vector<EventSound> RenderEventSounds(const std::filesystem::path& table);

// Writes the sound set: `setFile` (an empty data file whose ".sss" name
// gives its type) and its companion resource file `setFile` + ".qtr" with
// one 'snd ' resource per sound.
void WriteSoundSet(const std::filesystem::path& table, const std::filesystem::path& setFile);
