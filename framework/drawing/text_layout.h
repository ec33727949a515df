#pragma once

#include <cstdint>

#include "framework/core/pascal_string.h"
#include "platform/toolbox_geometry.h"

// Text placement helpers in the current font of gDrawContext.

// DrawPStringAligned's alignments: the text starts at h, ends at h, or is
// centred on h (any other value starts it at h). v is the baseline.
inline constexpr std::int16_t kTextStartsAtPoint = 0;
inline constexpr std::int16_t kTextEndsAtPoint = 1;
inline constexpr std::int16_t kTextCentredOnPoint = 2;

void DrawPStringAligned(std::int16_t h, std::int16_t v, const LPascalString& string, std::int16_t alignment);

// Shortens the string to fit maxWidth, ending it in "...". Answers 0 when it
// already fitted (narrower than maxWidth), 1 when characters remain before
// the "...", -1 when only "..." is left.
std::int16_t TruncatePStringToWidth(std::int16_t maxWidth, LPascalString& string);

// Line-break kinds of FindLineBreak.
constexpr std::int16_t kLineBreakAtWord = 0;
constexpr std::int16_t kLineBreakInWord = 1;
constexpr std::int16_t kLineBreakAllFits = 2;

// How many of the first `count` bytes of text go on one line of widthLimit
// (16.16 fixed point): all of them when they are narrower (kind 2); else up to
// and including the last space whose preceding text is narrower (kind 0);
// else the most bytes whose width does not exceed the limit, at least 1 and
// at most 255 (kind 1).
std::int16_t FindLineBreak(const unsigned char* text, std::int32_t length, std::int32_t widthLimit,
                           std::int32_t count, std::int32_t& breakCount);

// Wraps text into rect line by line, breaking after blanks where it can,
// until the text ends or the next baseline would fall below the rectangle.
// Justification: 0 and -2 left, -1 right, 1 centred (by the line's width,
// trailing blanks included).
void DrawTextBox(const void* text, std::int32_t length, const platform::ToolboxRect& rect, std::int16_t justification);
