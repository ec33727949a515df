#pragma once

#include <cstdint>
#include <string_view>

class LPascalString;
class LStream;

// Appends the text (Windows-1252 bytes) with & < > " and ' replaced by
// entities.
void WriteHtmlEscaped(LStream& stream, const LPascalString& text);
void WriteHtmlEscaped(LStream& stream, std::string_view text);

// Appends a text piece of a string list as it stands.
void WriteStringItem(LStream& stream, std::int16_t list, std::int16_t item);
