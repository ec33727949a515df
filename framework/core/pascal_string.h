#pragma once

#include <cstdint>
#include <string_view>

// Length-prefixed strings: byte 0 holds the length (0 to 255), bytes 1 to n
// the characters, in Windows-1252. Character positions are 1-based.

// Compares two texts; lengths are 8-bit. Answers -1, 0 or 1.
using PascalStringCompareFunction = int (*)(const unsigned char* textA, const unsigned char* textB,
                                            std::uint8_t lengthA, std::uint8_t lengthB);

// The default comparison: locale order, case-sensitive; 0 only for identical
// texts.
int PascalStringCompareLocale(const unsigned char* textA, const unsigned char* textB,
                              std::uint8_t lengthA, std::uint8_t lengthB);

// Unsigned byte order; on an equal prefix the shorter text is the smaller.
int PascalStringCompareBytes(const unsigned char* textA, const unsigned char* textB,
                             std::uint8_t lengthA, std::uint8_t lengthB);

// Upper-cases copies of both texts, then compares them in locale order.
int PascalStringCompareNoCase(const unsigned char* textA, const unsigned char* textB,
                              std::uint8_t lengthA, std::uint8_t lengthB);

// The locale comparison on two texts of any length (a negative length counts
// as 0).
int CompareTextLocale(const void* textA, std::int32_t lengthA, const void* textB, std::int32_t lengthB);

class LPascalString255;

// A string object over storage that its owner provides and frees. The
// storage holds capacity bytes including the length byte, so the longest
// text is capacity - 1 characters (never more than 255). Every operation
// clamps lengths and positions; none reports an error.
class LPascalString {
public:
    // Wraps the storage as it is; the text already there is kept. Throws
    // the assertion code for null storage or a capacity of 0.
    LPascalString(std::uint16_t capacity, unsigned char* storage);
    LPascalString(const LPascalString&) = delete;
    ~LPascalString() = default;

    // Assignments copy characters, never the storage pointer.
    LPascalString& operator=(const LPascalString& other);
    LPascalString& operator=(const char* cString);
    LPascalString& operator=(const unsigned char* rawString);

    std::uint8_t Length() const { return storage_[0]; }
    std::uint16_t Capacity() const { return capacity_; }
    std::uint8_t MaxLength() const { return maxLength_; }
    unsigned char* RawString() { return storage_; }
    const unsigned char* RawString() const { return storage_; }
    unsigned char* TextPtr() { return storage_ + 1; }
    const unsigned char* TextPtr() const { return storage_ + 1; }
    std::string_view Text() const;

    PascalStringCompareFunction CompareFunction() const { return compare_; }
    void SetCompareFunction(PascalStringCompareFunction compare) { compare_ = compare; }

    // The instance's comparison function applied to this text and another.
    int Compare(const LPascalString& other) const;
    bool operator==(const LPascalString& other) const { return Compare(other) == 0; }
    bool operator<(const LPascalString& other) const { return Compare(other) < 0; }

    // Assignment. Copies min(length, capacity - 1) characters.
    LPascalString& CopyChars(const void* text, std::int32_t length);
    LPascalString& Assign(const void* text, std::int32_t length);
    LPascalString& AssignChar(char character);
    // Characters start .. start + count - 1 of the source (start below 1 is
    // taken as 1, count clamped to the source's end); empty when the source
    // is shorter than start or count is not positive.
    LPascalString& AssignSubstring(const LPascalString& source, std::int32_t start, std::int32_t count);
    LPascalString& AssignNumber(std::int32_t number);
    // Decimal text of a real number; style 0 floating (digits significant),
    // 1 fixed (digits after the point).
    LPascalString& AssignReal(double value, std::uint8_t style, std::int16_t digits);
    // Resource texts, found through the chain of open resource files: item
    // `index` of the 'STR#' list `listId` when index > 0, else the whole
    // 'STR ' resource `listId`. Missing texts give the empty string.
    LPascalString& AssignFromResource(std::int16_t listId, std::int16_t index);
    LPascalString& AssignIndexedString(std::int16_t listId, std::int16_t index);
    LPascalString& AssignStringResource(std::int16_t resourceId);

    // Editing. The appended or inserted text is cut, never the existing one.
    LPascalString& AppendChar(char character);
    LPascalString& Append(const void* text, std::int32_t count);
    LPascalString& Append(const LPascalString& other);
    LPascalString& Insert(const void* text, std::int32_t count, std::int32_t position);
    LPascalString& Remove(std::int32_t start, std::int32_t count);
    LPascalString& Replace(std::int32_t start, std::int32_t count, const void* text, std::int32_t length);
    LPascalString& ToUpper();
    // Turns the resource-text characters that differ into their Windows
    // forms: 210 and 211 to '"', 212 and 213 to '\'', 161 to the degree
    // sign, carriage return to a space.
    LPascalString& ConvertMacCharacters();

    // Searching, through the instance's comparison function. Positions are
    // 1-based; 0 means not found.
    std::int32_t Find(const void* pattern, std::int32_t patternLength, std::int32_t start = 1) const;
    std::int32_t ReverseFind(const void* pattern, std::int32_t patternLength, std::int32_t from = 255) const;
    bool BeginsWith(const void* pattern, std::int32_t patternLength) const;
    // Where this string occurs in an outside text, searching from start.
    std::int32_t FindIn(const void* text, std::int32_t textLength, std::int32_t start = 1) const;
    // The first occurrence in a raw string, when it stands as a word
    // between spaces or the text's ends.
    std::int32_t FindWord(const unsigned char* rawText) const;
    LPascalString255 Substring(std::int32_t start, std::int32_t count) const;

    // Conversions.
    std::int32_t ToLong() const;
    // The text as a decimal number; 0.0 when it does not read as one.
    double ToDouble() const;
    // The text through the decimal scanner: value is what it read, also
    // when the whole text does not read as a number; true when it does.
    bool ScanReal(double& value) const;

private:
    void SetLength(std::int32_t length) { storage_[0] = static_cast<unsigned char>(length); }

    unsigned char* storage_;
    PascalStringCompareFunction compare_;
    std::uint16_t capacity_;
    std::uint8_t maxLength_;
};

// A string that carries its own 256-byte storage (at most 255 characters).
// Every constructor sets the locale comparison.
class LPascalString255 : public LPascalString {
public:
    LPascalString255();
    LPascalString255(const LPascalString255& other);
    LPascalString255(const LPascalString& other);
    LPascalString255(const unsigned char* rawString);            // null gives the empty string
    LPascalString255(const char* cString);                       // up to the first NUL, at most 255
    LPascalString255(const void* text, std::int32_t length);
    explicit LPascalString255(char character);
    explicit LPascalString255(unsigned char character);
    explicit LPascalString255(std::int32_t number);              // decimal text
    LPascalString255(std::int16_t listId, std::int16_t index);   // AssignFromResource

    LPascalString255& operator=(const LPascalString255& other);
    using LPascalString::operator=;

private:
    unsigned char ownStorage_[256];
};

// Concatenation; each result is cut at 255 characters.
LPascalString255 ConcatStrings(const LPascalString& first, const LPascalString& second);
LPascalString255 ConcatRawAndString(const unsigned char* rawString, const LPascalString& second);
LPascalString255 ConcatStringAndChar(const LPascalString& first, char character);
LPascalString255 ConcatCharAndString(char character, const LPascalString& second);

// Keeps only the digits '0' to '9' and reads them as a number: "12:34" gives
// 1234; more than ten digits saturate.
std::int32_t DigitsToLong(const LPascalString& text);

// Appends "..." to a string of at most 249 characters (cut to the string's
// capacity); a longer string is left unchanged.
void AppendEllipsis(LPascalString& text);

// Spaces (code 32 only). TrimLeadingBlanks answers how many it removed.
std::int32_t TrimLeadingBlanks(LPascalString& text);
void TrimTrailingBlanks(LPascalString& text);

inline unsigned char* PStringAsPointer(LPascalString& text)
{
    return text.RawString();
}

inline const unsigned char* PStringAsPointer(const LPascalString& text)
{
    return text.RawString();
}
