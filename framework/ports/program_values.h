#pragma once

#include <cstdint>

#include "platform/four_cc.h"

// The creator code of the files the program makes.
inline constexpr platform::FourCC kProgramCreator = platform::MakeFourCC("xSKY");

// STR# 10030: the program's questions and error reports.
inline constexpr std::int16_t kProgramNotesList = 10030;

// Bits per pixel of the main screen, set at start-up and when the display
// changes.
inline std::int16_t gScreenDepth = 32;

// The version of the document or option stream being read (20 is the
// current one); it stays at the last value read.
inline constexpr std::int32_t kCurrentStreamVersion = 20;
inline std::int32_t gOptionsStreamVersion = kCurrentStreamVersion;
