/*
 * Builds new strings by concatenation and edits existing ones at their ends. The concatenations
 * copy the first part into an LPascalString255 and append the second, so the inputs stay unchanged
 * and the cut falls on the second part. The trimming functions count spaces first and then take
 * them out with one Remove call.
 */
#include <string>

#include "framework/core/pascal_string.h"

LPascalString255 ConcatStrings(const LPascalString& first, const LPascalString& second)
{
    LPascalString255 result(first);
    result.Append(second);
    return result;
}

LPascalString255 ConcatRawAndString(const unsigned char* rawString, const LPascalString& second)
{
    LPascalString255 result(rawString);
    result.Append(second);
    return result;
}

LPascalString255 ConcatStringAndChar(const LPascalString& first, char character)
{
    LPascalString255 result(first);
    result.AppendChar(character);
    return result;
}

LPascalString255 ConcatCharAndString(char character, const LPascalString& second)
{
    LPascalString255 result(character);
    result.Append(second);
    return result;
}

std::int32_t DigitsToLong(const LPascalString& text)
{
    std::string digits;
    for (const char character : text.Text()) {
        if (character >= '0' && character <= '9') {
            digits.push_back(character);
        }
    }
    // The source has at most 255 characters, so its digits fit the temporary string whole.
    return LPascalString255(digits.data(), static_cast<std::int32_t>(digits.size())).ToLong();
}

void AppendEllipsis(LPascalString& text)
{
    if (text.Length() <= 249) {
        text.Append("...", 3);
    }
}

std::int32_t TrimLeadingBlanks(LPascalString& text)
{
    std::int32_t blanks = 0;
    while (blanks < text.Length() && text.TextPtr()[blanks] == ' ') {
        ++blanks;
    }
    text.Remove(1, blanks);
    return blanks;
}

void TrimTrailingBlanks(LPascalString& text)
{
    std::int32_t length = text.Length();
    while (length > 0 && text.TextPtr()[length - 1] == ' ') {
        --length;
    }
    // For "ab" followed by two spaces the loop stops at length 2, and Remove(3, 2) takes out the
    // rest.
    text.Remove(length + 1, text.Length() - length);
}
