#pragma once

#include <cstdint>

class LPascalString;
class LStream;

// Appends the text (Windows-1252 bytes) with & < > " and ' replaced by
// entities.
void WriteHtmlEscaped(LStream& stream, const LPascalString& text);

// Appends a text piece of a string list as it stands.
void WriteStringItem(LStream& stream, std::int16_t list, std::int16_t item);
