#pragma once

#include <filesystem>
#include <string>

// The "dump" subcommand: a catalogue data file read as the program reads it,
// described as text. A damaged file throws std::runtime_error with the
// reason.
std::string DumpCatalogue(const std::filesystem::path& path, bool withCells);
