/*
 * Copies, joins, inserts, compares and converts length-prefixed strings held in plain byte
 * buffers. The editing functions work out the final length first, move the characters and store
 * the length byte last. Moves that may overlap use memmove or a temporary copy. The temporary C
 * strings come from static buffers shared by all callers, so they are valid for a short time only.
 */
#include "framework/core/raw_pascal_string.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "framework/core/pascal_string.h"

void CopyPString(unsigned char* destination, const unsigned char* source)
{
    std::memmove(destination, source, static_cast<std::size_t>(source[0]) + 1);
}

void CopyPascalString(const unsigned char* source, unsigned char* destination, std::int32_t destinationSize)
{
    // With no room even for the length byte there is nothing to write.
    if (destinationSize <= 0) {
        return;
    }
    // The count includes the length byte: a source of 10 characters and a size of 5 give 5 bytes,
    // that is 4 characters and a length byte of 4.
    const std::int32_t count = std::min<std::int32_t>(source[0] + 1, destinationSize);
    std::memmove(destination + 1, source + 1, static_cast<std::size_t>(count - 1));
    destination[0] = static_cast<unsigned char>(count - 1);
}

void AppendPString(unsigned char* destination, const unsigned char* source)
{
    // A sum beyond 255 would write past the 256-byte destination.
    const std::int32_t length = destination[0];
    const std::int32_t count = std::min<std::int32_t>(source[0], 255 - length);
    std::memmove(destination + 1 + length, source + 1, static_cast<std::size_t>(count));
    destination[0] = static_cast<unsigned char>(length + count);
}

void AppendPascalString(unsigned char* destination, const LPascalString& source, std::int32_t destinationSize)
{
    const std::int32_t length = destination[0];
    // One byte of the size goes to the length byte. A size of 32 with 30 characters present leaves
    // room for 1; a full destination gives 0 or less and stays untouched.
    const std::int32_t room = std::min<std::int32_t>(destinationSize - 1, 255) - length;
    const std::int32_t count = std::min<std::int32_t>(source.Length(), room);
    if (count <= 0) {
        return;
    }
    std::memmove(destination + 1 + length, source.TextPtr(), static_cast<std::size_t>(count));
    destination[0] = static_cast<unsigned char>(length + count);
}

void InsertPString(unsigned char* destination, const unsigned char* source, std::int32_t position,
                   std::int32_t maxLength)
{
    maxLength = std::min<std::int32_t>(maxLength, 255);
    const std::int32_t length = destination[0];
    if (length >= maxLength) {
        return;
    }
    // Position 0 would be the length byte.
    position = std::clamp<std::int32_t>(position, 1, length + 1);
    const std::int32_t before = position - 1;
    const std::int32_t inserted = std::min<std::int32_t>(source[0], maxLength - before);
    // With 8 characters, maxLength 10 and 5 characters inserted at position 3, before is 2,
    // inserted is 5 and tail is min(6, 3) = 3, so the result has 10 characters and loses the last
    // 3 old ones. Since length is below maxLength here, none of these counts can be negative.
    const std::int32_t tail = std::min<std::int32_t>(length - before, maxLength - before - inserted);
    // The source may be the destination itself, so its characters are saved before the tail moves
    // over them.
    unsigned char copy[255];
    std::memcpy(copy, source + 1, static_cast<std::size_t>(inserted));
    // The 1-based position is also the byte offset, because byte 0 holds the length.
    unsigned char* at = destination + position;
    std::memmove(at + inserted, at, static_cast<std::size_t>(tail));
    std::memcpy(at, copy, static_cast<std::size_t>(inserted));
    destination[0] = static_cast<unsigned char>(before + inserted + tail);
}

void AppendPString255(unsigned char* destination, const unsigned char* source)
{
    InsertPString(destination, source, destination[0] + 1, 255);
}

void ConcatPStrings(unsigned char* out, const unsigned char* first, const unsigned char* second)
{
    // Joining in a local buffer lets out be the second input, which copying first straight into
    // out would overwrite.
    unsigned char result[256];
    CopyPString(result, first);
    AppendPString(result, second);
    CopyPString(out, result);
}

int ComparePStringsExact(const unsigned char* first, const unsigned char* second)
{
    // The length decides before any character does, so "b" comes before "aa"; this is not
    // alphabetical order.
    if (first[0] != second[0]) {
        return first[0] < second[0] ? -1 : 1;
    }
    const int characters = std::memcmp(first + 1, second + 1, first[0]);
    return characters < 0 ? -1 : (characters > 0 ? 1 : 0);
}

namespace {

void CStringToPStringMax(unsigned char* destination, const char* cString, std::int32_t maxLength)
{
    const std::int32_t length = std::min(CStringLength255(cString), maxLength);
    if (length > 0) {
        std::memmove(destination + 1, cString, static_cast<std::size_t>(length));
    }
    // Writing the length last allows conversion in place: the characters have already moved up by
    // one byte when the first one is overwritten.
    destination[0] = static_cast<unsigned char>(length);
}

} // namespace

void CStringToPString(unsigned char* destination, const char* cString)
{
    CStringToPStringMax(destination, cString, 255);
}

void CStringToPString31(unsigned char* destination, const char* cString)
{
    CStringToPStringMax(destination, cString, 31);
}

char* PStringToTempCString(const unsigned char* source)
{
    static std::array<std::array<char, 256>, 8> buffers;
    static std::size_t next = 0;
    char* buffer = buffers[next].data();
    next = (next + 1) % buffers.size();
    std::memcpy(buffer, source + 1, source[0]);
    // A source of 255 characters puts the NUL at index 255, the buffer's last byte.
    buffer[source[0]] = '\0';
    return buffer;
}

std::int32_t CStringLength255(const char* cString)
{
    std::int32_t length = 0;
    if (cString != nullptr) {
        while (length < 255 && cString[length] != '\0') {
            ++length;
        }
    }
    return length;
}

char ToUpperASCII(char code)
{
    return code >= 'a' && code <= 'z' ? static_cast<char>(code - 'a' + 'A') : code;
}

void BlockMoveData(const void* source, void* destination, std::int32_t count)
{
    if (count > 0) {
        std::memmove(destination, source, static_cast<std::size_t>(count));
    }
}

void LockHandle(platform::Handle handle)
{
    platform::LockHandle(handle);
}
