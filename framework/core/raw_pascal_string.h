#pragma once

#include <cstdint>

#include "platform/memory.h"

class LPascalString;

// Helpers on raw length-prefixed strings (length byte, then characters) and
// on C strings. A destination holds 256 bytes unless a size says otherwise.

// Copies the length byte and every character.
void CopyPString(unsigned char* destination, const unsigned char* source);

// Copies min(length + 1, size) bytes and sets the destination's length to
// that count - 1; a size of 0 or less writes nothing.
void CopyPascalString(const unsigned char* source, unsigned char* destination, std::int32_t destinationSize);

// Appends every character of the source, cutting the result at 255.
void AppendPString(unsigned char* destination, const unsigned char* source);

// Appends the string's characters, cut so that the destination's length stays
// below its size (and at most 255).
void AppendPascalString(unsigned char* destination, const LPascalString& source, std::int32_t destinationSize);

// Inserts the source before position (1-based; below 1 taken as 1, beyond
// length + 1 as length + 1). The inserted text is cut to end at maxLength,
// then the moved tail is cut at maxLength. A string already at maxLength is
// left unchanged. maxLength is at most 255.
void InsertPString(unsigned char* destination, const unsigned char* source, std::int32_t position,
                   std::int32_t maxLength);
void AppendPString255(unsigned char* destination, const unsigned char* source);

// out = first + second, cut at 255. out may be one of the inputs.
void ConcatPStrings(unsigned char* out, const unsigned char* first, const unsigned char* second);

// Length bytes first, then characters; -1, 0 or 1, and 0 only for identical
// strings. Reads no further than the shorter string.
int ComparePStringsExact(const unsigned char* first, const unsigned char* second);

// Copies up to 255 (or 31) characters; a null C string gives the empty string.
void CStringToPString(unsigned char* destination, const char* cString);
void CStringToPString31(unsigned char* destination, const char* cString);

// Copies the characters into the next of eight 256-byte buffers used in turn
// and NUL-terminates them; a returned buffer is overwritten by the eighth call
// after it.
char* PStringToTempCString(const unsigned char* source);

// Length up to the first NUL, at most 255; 0 for a null pointer.
std::int32_t CStringLength255(const char* cString);

// 'a' to 'z' become 'A' to 'Z'; every other code is returned unchanged.
char ToUpperASCII(char code);

// Overlap-safe move; a count of 0 or less moves nothing.
void BlockMoveData(const void* source, void* destination, std::int32_t count);

// Locks a relocatable block so that pointers into it stay valid.
void LockHandle(platform::Handle handle);
