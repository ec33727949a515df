#pragma once

#include <cstdint>
#include <filesystem>

// The program's own failure codes for a file of a version it cannot read.
inline constexpr std::int32_t kErrOlderFileVersion = 10000;
inline constexpr std::int32_t kErrNewerFileVersion = 10001;
// Options files are small; a larger file is refused unread.
inline constexpr std::int32_t kMaxOptionsFileSize = 1 << 20;

// Shows the note that an options file could not be read, item of STR#
// 10030, as the program does.
void ShowOptionsFileAlert(std::int16_t item);

// The STR# 10030 item that reports a failure code of reading an options
// file: the file in use, an older or a newer version, or any other error.
std::int16_t OptionsFileAlertItem(std::int32_t code);

// "Default.ovo": the default options file's own name (UTF-8).
std::filesystem::path DefaultOptionsFileName();
