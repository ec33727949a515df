/*
 * Implements strings that keep their length in the first byte of a fixed buffer and the characters
 * after it. LPascalString works on storage handed to it, while LPascalString255 supplies its own.
 * Assignments go through CopyChars and insertions through Insert, and both cut text to maxLength_
 * instead of failing. Positions count from 1, and a search returns 0 when it finds nothing.
 * Searches and comparisons use the string's compare_ function, so what counts as equal is decided
 * there and not by the bytes alone.
 */
#include "framework/core/pascal_string.h"

#include <algorithm>
#include <cstring>

#include "framework/core/raw_pascal_string.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/number_text.h"
#include "platform/text_encoding.h"

namespace {

std::int32_t NotNegative(std::int32_t value)
{
    return std::max<std::int32_t>(value, 0);
}

const unsigned char* Bytes(const void* text)
{
    return static_cast<const unsigned char*>(text);
}

} // namespace

// The capacity includes the length byte, so 32 bytes hold 31 characters, and 255 is the most a
// length byte can express. The constructor does not write to the storage: its length byte must
// already be valid or be set by the caller before the string is read.
LPascalString::LPascalString(std::uint16_t capacity, unsigned char* storage)
    : storage_(storage)
    , compare_(PascalStringCompareLocale)
    , capacity_(capacity)
    , maxLength_(static_cast<std::uint8_t>(std::min<int>(capacity - 1, 255)))
{
    if (storage == nullptr || capacity == 0) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
}

LPascalString& LPascalString::operator=(const LPascalString& other)
{
    // Only the characters are copied; this string keeps its own storage, capacity and comparison.
    return CopyChars(other.TextPtr(), other.Length());
}

LPascalString& LPascalString::operator=(const char* cString)
{
    return CopyChars(cString, CStringLength255(cString));
}

LPascalString& LPascalString::operator=(const unsigned char* rawString)
{
    if (rawString == nullptr) {
        return CopyChars(nullptr, 0);
    }
    return CopyChars(rawString + 1, rawString[0]);
}

std::string_view LPascalString::Text() const
{
    return {reinterpret_cast<const char*>(TextPtr()), Length()};
}

int LPascalString::Compare(const LPascalString& other) const
{
    return compare_(TextPtr(), other.TextPtr(), Length(), other.Length());
}

LPascalString& LPascalString::CopyChars(const void* text, std::int32_t length)
{
    // Null text and negative lengths give an empty string, and text that is too long loses its
    // end.
    const std::int32_t count = text == nullptr ? 0 : std::min<std::int32_t>(NotNegative(length), maxLength_);
    if (count > 0) {
        // The source may be part of this same string, as when AssignSubstring is given the string
        // itself, so the copy must allow overlap.
        std::memmove(TextPtr(), text, static_cast<std::size_t>(count));
    }
    SetLength(count);
    return *this;
}

LPascalString& LPascalString::Assign(const void* text, std::int32_t length)
{
    return CopyChars(text, length);
}

LPascalString& LPascalString::AssignChar(char character)
{
    return CopyChars(&character, 1);
}

LPascalString& LPascalString::AssignSubstring(const LPascalString& source, std::int32_t start, std::int32_t count)
{
    // Position 0 is the length byte, not a character.
    start = std::max<std::int32_t>(start, 1);
    if (source.Length() < start || count <= 0) {
        return CopyChars(nullptr, 0);
    }
    // From "framework", start 6 and count 20 leave min(20, 9 - 6 + 1) = 4 characters, "work".
    count = std::min<std::int32_t>(count, source.Length() - start + 1);
    return CopyChars(source.TextPtr() + start - 1, count);
}

LPascalString& LPascalString::AssignNumber(std::int32_t number)
{
    const std::string text = platform::NumberToText(number);
    return CopyChars(text.data(), static_cast<std::int32_t>(text.size()));
}

// When the string is full the character is dropped without notice.
LPascalString& LPascalString::AppendChar(char character)
{
    if (Length() < maxLength_) {
        storage_[Length() + 1] = static_cast<unsigned char>(character);
        SetLength(Length() + 1);
    }
    return *this;
}

LPascalString& LPascalString::Append(const void* text, std::int32_t count)
{
    return Insert(text, count, Length() + 1);
}

LPascalString& LPascalString::Append(const LPascalString& other)
{
    return Insert(other.TextPtr(), other.Length(), Length() + 1);
}

// Existing characters are never pushed out; the new text is cut to the room left. A string of 250
// characters with a limit of 255 takes 5 of 10 new ones. A position outside the string is moved to
// its nearest end, so Append can pass Length() + 1.
LPascalString& LPascalString::Insert(const void* text, std::int32_t count, std::int32_t position)
{
    const std::int32_t length = Length();
    position = std::clamp<std::int32_t>(position, 1, length + 1);
    count = text == nullptr ? 0 : std::min<std::int32_t>(NotNegative(count), maxLength_ - length);
    if (count <= 0) {
        return *this;
    }
    // The text may lie inside this string's own storage: take it first.
    unsigned char inserted[255];
    std::memcpy(inserted, text, static_cast<std::size_t>(count));
    unsigned char* at = TextPtr() + position - 1;
    // The tail must move up before the gap is filled, or its first characters would be
    // overwritten. When appending, the tail is empty and nothing moves.
    std::memmove(at + count, at, static_cast<std::size_t>(length - position + 1));
    std::memcpy(at, inserted, static_cast<std::size_t>(count));
    SetLength(length + count);
    return *this;
}

LPascalString& LPascalString::Remove(std::int32_t start, std::int32_t count)
{
    const std::int32_t length = Length();
    if (start > length || count <= 0) {
        return *this;
    }
    // A start below 1 moves to 1 without shortening the count, so start -2 with count 3 removes
    // the first three characters.
    start = std::max<std::int32_t>(start, 1);
    count = std::min<std::int32_t>(count, length - start + 1);
    unsigned char* at = TextPtr() + start - 1;
    // Removing 3 characters from position 2 of "abcdef" moves the last 6 - 2 + 1 - 3 = 2 down and
    // leaves "aef".
    std::memmove(at, at + count, static_cast<std::size_t>(length - start + 1 - count));
    SetLength(length - count);
    return *this;
}

LPascalString& LPascalString::Replace(std::int32_t start, std::int32_t count, const void* text, std::int32_t length)
{
    // The new text may lie inside the part being removed: take it first.
    const LPascalString255 replacement(text, length);
    // Removing first frees room that Insert can then use. With a start beyond the end nothing is
    // removed, and Insert adds the replacement at the end.
    Remove(start, count);
    return Insert(replacement.TextPtr(), replacement.Length(), start);
}

LPascalString& LPascalString::ToUpper()
{
    platform::UpperCase1252(reinterpret_cast<char*>(TextPtr()), Length());
    return *this;
}

// Replaces single bytes in place, so the length stays the same. None of the replacement values is
// itself replaced, so a second call changes nothing.
LPascalString& LPascalString::ConvertMacCharacters()
{
    unsigned char* text = TextPtr();
    for (std::int32_t i = 0; i < Length(); ++i) {
        switch (text[i]) {
        case 210:
        case 211:
            text[i] = 34;
            break;
        case 212:
        case 213:
            text[i] = 39;
            break;
        case 161:
            text[i] = 176;
            break;
        case 13:
            text[i] = 32;
            break;
        default:
            break;
        }
    }
    return *this;
}

std::int32_t LPascalString::Find(const void* pattern, std::int32_t patternLength, std::int32_t start) const
{
    patternLength = NotNegative(patternLength);
    if (pattern == nullptr || patternLength > Length()) {
        return 0;
    }
    // Position 0 is the length byte, not a character.
    start = std::max<std::int32_t>(start, 1);
    // The pattern is no longer than this string here, so its length fits in 8 bits.
    const auto length8 = static_cast<std::uint8_t>(patternLength);
    // The last position tried is the last one where the whole pattern fits: with 9 characters and
    // a pattern of 4 that is 6. A start beyond it gives 0.
    for (std::int32_t position = start; position <= Length() - patternLength + 1; ++position) {
        if (compare_(TextPtr() + position - 1, Bytes(pattern), length8, length8) == 0) {
            return position;
        }
    }
    return 0;
}

// Walks down and returns the last match that begins at or before from. A from that is too large is
// lowered to the last position where the pattern fits; one below 1 gives 0.
std::int32_t LPascalString::ReverseFind(const void* pattern, std::int32_t patternLength, std::int32_t from) const
{
    patternLength = NotNegative(patternLength);
    if (pattern == nullptr || patternLength > Length()) {
        return 0;
    }
    const auto length8 = static_cast<std::uint8_t>(patternLength);
    for (std::int32_t position = std::min(from, Length() - patternLength + 1); position >= 1; --position) {
        if (compare_(TextPtr() + position - 1, Bytes(pattern), length8, length8) == 0) {
            return position;
        }
    }
    return 0;
}

bool LPascalString::BeginsWith(const void* pattern, std::int32_t patternLength) const
{
    patternLength = NotNegative(patternLength);
    if (pattern == nullptr || Length() < patternLength) {
        return false;
    }
    const auto length8 = static_cast<std::uint8_t>(patternLength);
    return compare_(TextPtr(), Bytes(pattern), length8, length8) == 0;
}

// The roles are reversed compared with Find: this string is the pattern, and the result is a
// position in the given text, which may be longer than 255 characters. A start of 0 or less gives
// 0 here, whereas Find raises it to 1.
std::int32_t LPascalString::FindIn(const void* text, std::int32_t textLength, std::int32_t start) const
{
    if (text == nullptr || start <= 0 || textLength < Length()) {
        return 0;
    }
    for (std::int32_t position = start; position <= textLength - Length() + 1; ++position) {
        if (compare_(Bytes(text) + position - 1, TextPtr(), Length(), Length()) == 0) {
            return position;
        }
    }
    return 0;
}

std::int32_t LPascalString::FindWord(const unsigned char* rawText) const
{
    if (rawText == nullptr) {
        return 0;
    }
    const unsigned char* text = rawText + 1;
    const std::int32_t textLength = rawText[0];
    const std::int32_t position = FindIn(text, textLength, 1);
    if (position == 0) {
        return 0;
    }
    const std::int32_t after = position + Length();   // 1-based position of the character after
    // Positions count from 1 and the array from 0, so text[position - 2] is the character before
    // the match and text[after - 1] the one following it. Either end of the text counts as a
    // space, but punctuation does not. For "cat" in "a cat", position is 3 and after is 6, beyond
    // the 5 characters, so 3 is returned.
    const bool spaceBefore = position == 1 || text[position - 2] == ' ';
    const bool spaceAfter = after > textLength || text[after - 1] == ' ';
    return spaceBefore && spaceAfter ? position : 0;
}

LPascalString255 LPascalString::Substring(std::int32_t start, std::int32_t count) const
{
    LPascalString255 result;
    result.AssignSubstring(*this, start, count);
    return result;
}

std::int32_t LPascalString::ToLong() const
{
    return platform::TextToNumber(Text());
}

// The base class receives only the address of ownStorage_, whose lifetime has not begun at that
// point, so the length byte is set afterwards in the body. The other constructors delegate to this
// one, directly or in steps, to start from a valid empty string.
LPascalString255::LPascalString255()
    : LPascalString(sizeof ownStorage_, ownStorage_)
{
    ownStorage_[0] = 0;
}

// A memberwise copy would leave storage_ pointing into the other object. Delegating ties the copy
// to its own buffer; it also starts with the default comparison and not the one other uses.
LPascalString255::LPascalString255(const LPascalString255& other)
    : LPascalString255(other.TextPtr(), other.Length())
{
}

LPascalString255::LPascalString255(const LPascalString& other)
    : LPascalString255(other.TextPtr(), other.Length())
{
}

LPascalString255::LPascalString255(const unsigned char* rawString)
    : LPascalString255()
{
    // The qualified call picks the base class assignment, which turns a null pointer into an empty
    // string.
    LPascalString::operator=(rawString);
}

LPascalString255::LPascalString255(const char* cString)
    : LPascalString255()
{
    LPascalString::operator=(cString);
}

LPascalString255::LPascalString255(const void* text, std::int32_t length)
    : LPascalString255()
{
    CopyChars(text, length);
}

LPascalString255::LPascalString255(char character)
    : LPascalString255(&character, 1)
{
}

LPascalString255::LPascalString255(unsigned char character)
    : LPascalString255(&character, 1)
{
}

// An integer becomes its decimal text, while the character constructors store the character
// itself: 65 gives "65" but 'A' gives "A".
LPascalString255::LPascalString255(std::int32_t number)
    : LPascalString255()
{
    AssignNumber(number);
}

// Written out because a memberwise assignment would also copy the base's storage pointer and tie
// this string to the other's buffer.
LPascalString255& LPascalString255::operator=(const LPascalString255& other)
{
    CopyChars(other.TextPtr(), other.Length());
    return *this;
}
