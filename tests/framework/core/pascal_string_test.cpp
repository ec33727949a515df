/*
 * Exercises strings that start with a one-byte character count, both as LPascalString objects and
 * as raw buffers handled by free functions. Str, ExactRaw and Raw256 build the inputs, and Text
 * and RawText turn results back into std::string for comparison. Two limits recur: the count byte
 * stops a text at 255 characters, and a buffer of n bytes holds at most n - 1. Overruns show up in
 * two ways: as changed filler bytes, which the tests check themselves, and as accesses outside
 * exactly sized heap blocks, which only a build with the address sanitizer reports.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/core/raw_pascal_string.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/memory.h"

namespace {

// Returns a copy, so it can be used on temporaries such as the result of Substring.
std::string Text(const LPascalString& text)
{
    return std::string(text.Text());
}

// Passes the length explicitly, so a zero byte inside the text is kept; the table of Mac
// characters starts with one.
LPascalString255 Str(const std::string& text)
{
    return LPascalString255(text.data(), static_cast<std::int32_t>(text.size()));
}

// A raw string in a heap block of exactly length + 1 bytes, so the address
// sanitizer reports any read beyond it.
std::unique_ptr<unsigned char[]> ExactRaw(const std::string& text)
{
    // No terminator is written, so code that looks for one runs off the block. The text must not
    // exceed 255 characters, because the count is cut to one byte.
    auto raw = std::make_unique<unsigned char[]>(text.size() + 1);
    raw[0] = static_cast<unsigned char>(text.size());
    std::memcpy(raw.get() + 1, text.data(), text.size());
    return raw;
}

// A 256-byte raw buffer holding text.
std::vector<unsigned char> Raw256(const std::string& text)
{
    // The filler is nonzero, so bytes beyond the count cannot pass for a terminator. The text may
    // have at most 255 characters, or the copy would leave the buffer.
    std::vector<unsigned char> raw(256, 0xEE);
    raw[0] = static_cast<unsigned char>(text.size());
    std::memcpy(raw.data() + 1, text.data(), text.size());
    return raw;
}

std::string RawText(const unsigned char* raw)
{
    return std::string(reinterpret_cast<const char*>(raw + 1), raw[0]);
}

// Storage of a small string with guard bytes after its capacity.
struct SmallStorage {
    // The capacity includes the count byte, so 8 leaves room for 7 characters.
    static constexpr std::uint16_t kCapacity = 8;
    unsigned char bytes[kCapacity + 4];
    // Must be declared after bytes. Members are initialised in order of declaration, and this one
    // wraps the array, which by then holds zeros and so an empty string.
    LPascalString text;

    explicit SmallStorage(const std::string& initial)
        : bytes{}
        , text(kCapacity, bytes)
    {
        // This also overwrites the count byte with 0xEE, a length far beyond the capacity. The
        // Assign that follows restores a valid count and must come before any other use of the
        // string.
        std::memset(bytes, 0xEE, sizeof bytes);
        text.Assign(initial.data(), static_cast<std::int32_t>(initial.size()));
    }

    // Looks only at the four bytes after the capacity. A stray write of 0xEE itself would go
    // unnoticed, so the texts used with this struct should not contain that byte.
    bool GuardsIntact() const
    {
        for (std::size_t i = kCapacity; i < sizeof bytes; ++i) {
            if (bytes[i] != 0xEE) {
                return false;
            }
        }
        return true;
    }
};

} // namespace

TEST(PascalStringConstruction, EveryFormGivesTheExpectedText)
{
    const std::string long300(300, 'x');
    const unsigned char raw[] = {3, 'a', 'b', 'c'};
    struct Case {
        const char* name;
        // Built in place from the expression in each row, so the checks below see the constructor
        // under test and not a copy of its result.
        LPascalString255 made;
        std::string expected;
    };
    // The argument type picks the constructor: const char* is read up to its terminator, const
    // unsigned char* as a counted string, char and unsigned char as one character, std::int32_t as
    // a decimal number. The casts on the null pointers and on 0xE9 are needed to reach the
    // intended one. The lowest number is written as a subtraction because 2147483648 does not fit
    // in an int.
    const Case cases[] = {
        {"default", LPascalString255(), ""},
        {"C string", LPascalString255("Mars"), "Mars"},
        {"long C string", LPascalString255(long300.c_str()), std::string(255, 'x')},
        {"null C string", LPascalString255(static_cast<const char*>(nullptr)), ""},
        {"raw", LPascalString255(raw), "abc"},
        {"null raw", LPascalString255(static_cast<const unsigned char*>(nullptr)), ""},
        {"pointer and length", LPascalString255("abcdef", 3), "abc"},
        {"length clamped", LPascalString255(long300.data(), 300), std::string(255, 'x')},
        {"negative length", LPascalString255("abc", -4), ""},
        {"character", LPascalString255('q'), "q"},
        {"high character", LPascalString255(static_cast<unsigned char>(0xE9)), "\xE9"},
        {"number", LPascalString255(std::int32_t{-2147483647 - 1}), "-2147483648"},
        {"zero", LPascalString255(std::int32_t{0}), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.made), c.expected) << c.name;
        // One count byte plus 255 characters, whichever constructor was used.
        EXPECT_EQ(c.made.Capacity(), 256) << c.name;
        EXPECT_EQ(c.made.CompareFunction(), &PascalStringCompareLocale) << c.name;
    }
}

TEST(PascalStringConstruction, CopiesOwnTheirCharactersAndTakeTheLocaleComparison)
{
    LPascalString255 original("Venus");
    // Gives the original a comparison other than the default, to show that copying takes over the
    // text but not this function.
    original.SetCompareFunction(PascalStringCompareBytes);
    LPascalString255 copy(original);
    EXPECT_NE(copy.RawString(), original.RawString());
    EXPECT_EQ(copy.CompareFunction(), &PascalStringCompareLocale);
    // Changing the original after the copy shows that the two do not share characters.
    original.AppendChar('!');
    EXPECT_EQ(Text(copy), "Venus");

    unsigned char storage[32] = {4, 'M', 'o', 'o', 'n'};
    LPascalString over(sizeof storage, storage);
    // Copying from a string over outside storage must give the copy storage of its own, not
    // another view of the same array.
    LPascalString255 fromBase(over);
    EXPECT_EQ(Text(fromBase), "Moon");
    EXPECT_NE(fromBase.RawString(), storage);

    copy = original;
    EXPECT_EQ(Text(copy), "Venus!");
    EXPECT_NE(copy.RawString(), original.RawString());
}

TEST(PascalStringConstruction, WrapsOutsideStorageWithoutChangingIt)
{
    // The count already in the array is taken over, so wrapping it shows the text "hi" at once.
    // Sixteen bytes leave 15 for characters.
    unsigned char storage[16] = {2, 'h', 'i'};
    LPascalString text(sizeof storage, storage);
    EXPECT_EQ(Text(text), "hi");
    EXPECT_EQ(text.MaxLength(), 15);
    // Assignment writes through to the wrapped array, which therefore has to live at least as long
    // as the string.
    text = "hello";
    EXPECT_EQ(RawText(storage), "hello");
}

TEST(PascalStringConstruction, NullStorageOrZeroCapacityIsRefused)
{
    unsigned char storage[4] = {};
    // Caught by hand because EXPECT_THROW checks only the type of the exception and not the code
    // it carries. A capacity of 0 has no room even for the count byte.
    try {
        LPascalString text(0, storage);
        FAIL() << "capacity 0 accepted";
    } catch (const platform::CodeException& error) {
        EXPECT_EQ(error.Code(), static_cast<std::int32_t>(platform::kCodeAssertion));
    }
    EXPECT_THROW(LPascalString(16, nullptr), platform::CodeException);
}

TEST(PascalStringCapacity, StorageLargerThan256BytesStillHoldsAtMost255Characters)
{
    std::vector<unsigned char> storage(400, 0);
    LPascalString text(400, storage.data());
    const std::string long300(300, 'y');
    text.Assign(long300.data(), 300);
    EXPECT_EQ(text.Length(), 255);
    text.AppendChar('z');
    text.Append("abc", 3);
    EXPECT_EQ(text.Length(), 255);
    // Characters occupy bytes 1 to 255, so byte 256 is the first that must stay untouched,
    // although the capacity of 400 would allow it.
    EXPECT_EQ(storage[256], 0);
}

TEST(PascalStringCapacity, SmallStorageIsNeverWrittenPastItsCapacity)
{
    // Starting from five characters with room for seven, each operation asks for more than fits.
    // The append would give 16, the insert 9, and the three single characters, the replace and the
    // ellipsis 8 each.
    const std::vector<std::pair<const char*, std::function<void(LPascalString&)>>> operations = {
        {"assign", [](LPascalString& s) { s.Assign("abcdefghijk", 11); }},
        {"append", [](LPascalString& s) { s.Append("abcdefghijk", 11); }},
        {"append char", [](LPascalString& s) { s.AppendChar('z').AppendChar('z').AppendChar('z'); }},
        {"insert", [](LPascalString& s) { s.Insert("XYZW", 4, 1); }},
        {"replace", [](LPascalString& s) { s.Replace(1, 1, "XYZW", 4); }},
        {"ellipsis", [](LPascalString& s) { AppendEllipsis(s); }},
    };
    for (const auto& [name, operation] : operations) {
        // A fresh string for each operation, so damage done by one is not blamed on the next.
        SmallStorage small("abcde");
        operation(small.text);
        EXPECT_LE(small.text.Length(), 7) << name;
        EXPECT_TRUE(small.GuardsIntact()) << name;
    }
}

TEST(PascalStringEditing, CasesFromTheEdges)
{
    const std::string s250(250, 'a');
    const std::string s255(255, 'a');
    struct Case {
        const char* name;
        std::string initial;
        // Some operations take their text from the string being edited, which must be read before
        // anything moves. Inserting the "bc" of "abc" at 1 would give "baabc" if the tail were
        // shifted first, and replacing "ab" in "abcd" with itself would give "cdcd" if the removal
        // came first.
        std::function<void(LPascalString&)> operation;
        std::string expected;
    };
    // Positions count from 1, and lower ones are taken as 1. An insert that does not fit loses
    // part of the new text and keeps the old tail: 250 characters leave five places, so 01234 goes
    // in front and all 250 stay. InsertPString, tested further down, cuts the other end.
    const std::vector<Case> cases = {
        {"append char to full", s255, [](LPascalString& s) { s.AppendChar('b'); }, s255},
        {"append char", "ab", [](LPascalString& s) { s.AppendChar('c'); }, "abc"},
        {"append 10 to 250 appends 5", s250, [](LPascalString& s) { s.Append("0123456789", 10); }, s250 + "01234"},
        {"append object", "ab", [](LPascalString& s) { s.Append(LPascalString255("cd")); }, "abcd"},
        {"append itself", "ab", [](LPascalString& s) { s.Append(s); }, "abab"},
        {"insert into full keeps the tail", s255, [](LPascalString& s) { s.Insert("XY", 2, 1); }, s255},
        {"insert cut keeps the tail", s250, [](LPascalString& s) { s.Insert("0123456789", 10, 1); },
         "01234" + s250},
        {"insert at 0 goes to 1", "bc", [](LPascalString& s) { s.Insert("a", 1, 0); }, "abc"},
        {"insert beyond the end appends", "ab", [](LPascalString& s) { s.Insert("c", 1, 99); }, "abc"},
        {"insert in the middle", "ad", [](LPascalString& s) { s.Insert("bc", 2, 2); }, "abcd"},
        {"insert own text", "abc", [](LPascalString& s) { s.Insert(s.TextPtr() + 1, 2, 1); }, "bcabc"},
        {"remove beyond length", "abc", [](LPascalString& s) { s.Remove(4, 1); }, "abc"},
        {"remove from 0 starts at 1", "abc", [](LPascalString& s) { s.Remove(0, 1); }, "bc"},
        {"remove count clamped", "abcdef", [](LPascalString& s) { s.Remove(3, 100); }, "ab"},
        {"remove middle", "abcdef", [](LPascalString& s) { s.Remove(2, 2); }, "adef"},
        {"replace", "a big dog", [](LPascalString& s) { s.Replace(3, 3, "small", 5); }, "a small dog"},
        {"replace beyond the end appends", "ab", [](LPascalString& s) { s.Replace(9, 2, "cd", 2); }, "abcd"},
        {"replace with own removed text", "abcd", [](LPascalString& s) { s.Replace(1, 2, s.TextPtr(), 2); },
         "abcd"},
        {"assign substring", "planet", [](LPascalString& s) { s.AssignSubstring(LPascalString255("Jupiter"), 2, 3); },
         "upi"},
        {"assign substring clamped", "x", [](LPascalString& s) { s.AssignSubstring(LPascalString255("Jupiter"), 5, 99); },
         "ter"},
        {"assign substring beyond source", "x", [](LPascalString& s) { s.AssignSubstring(LPascalString255("ab"), 3, 1); },
         ""},
        {"assign substring count 0", "x", [](LPascalString& s) { s.AssignSubstring(LPascalString255("ab"), 1, 0); }, ""},
        {"assign substring of itself", "Jupiter", [](LPascalString& s) { s.AssignSubstring(s, 4, 4); }, "iter"},
        {"assign char", "abc", [](LPascalString& s) { s.AssignChar('z'); }, "z"},
        {"assign number", "abc", [](LPascalString& s) { s.AssignNumber(2147483647); }, "2147483647"},
        {"assign C string", "abc", [](LPascalString& s) { s = "Saturn"; }, "Saturn"},
    };
    for (const Case& c : cases) {
        LPascalString255 text = Str(c.initial);
        c.operation(text);
        EXPECT_EQ(Text(text), c.expected) << c.name;
    }
}

TEST(PascalStringEditing, AssignSubstringFromPositionZeroNeverCopiesTheLengthByte)
{
    LPascalString255 text;
    // Taken literally, position 0 would copy the count byte 3 and the 'a'. The position is raised
    // to 1 and the count of 2 is kept, which gives "ab".
    text.AssignSubstring(LPascalString255("abc"), 0, 2);
    EXPECT_EQ(Text(text), "ab");
}

TEST(PascalStringEditing, UpperCasingFollowsWindows1252)
{
    // The capitals lie at different distances: 0xE9 becomes 0xC9, but 0xFF becomes 0x9F and 0x9A
    // becomes 0x8A, so subtracting 32 is not enough. 0xDF and 0xB5 have no capital in this code
    // page and stay as they are.
    LPascalString255 text = Str("abc\xE9\xFF\x9A\xDF\xB5z1");
    text.ToUpper();
    EXPECT_EQ(Text(text), "ABC\xC9\x9F\x8A\xDF\xB5Z1");
}

TEST(PascalStringEditing, ConvertMacCharactersMapsExactlyTheSixBytes)
{
    struct Case {
        unsigned char from;
        unsigned char to;
    };
    const Case cases[] = {{210, 34}, {211, 34}, {212, 39}, {213, 39}, {161, 176}, {13, 32}};
    for (const Case& c : cases) {
        // An unsigned char argument makes a string of that one character, where an int would be
        // written out as digits.
        LPascalString255 text(c.from);
        text.ConvertMacCharacters();
        EXPECT_EQ(text.TextPtr()[0], c.to) << int(c.from);
    }
    // Collects the 250 byte values that must not change, zero included. They fit in a single
    // string, so the limit of 255 never drops one.
    std::string others;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != 210 && byte != 211 && byte != 212 && byte != 213 && byte != 161 && byte != 13 && others.size() < 255) {
            others.push_back(static_cast<char>(byte));
        }
    }
    LPascalString255 text = Str(others);
    text.ConvertMacCharacters();
    EXPECT_EQ(Text(text), others);
}

TEST(PascalStringSearching, FindReverseFindAndBeginsWith)
{
    const LPascalString255 text("abcabc");
    struct Case {
        const char* name;
        std::int32_t found;
        std::int32_t expected;
    };
    // Results are positions counted from 1, and 0 means not found. The start given to ReverseFind
    // is the last position at which a match may begin: "bc" stands at 2 and 5, so a start of 4
    // gives 2 and a start of 1 gives 0. BeginsWith shares the column with 1 for true and 0 for
    // false.
    const Case cases[] = {
        {"find first", text.Find("bc", 2), 2},
        {"find from 3", text.Find("bc", 2, 3), 5},
        {"find none", text.Find("cb", 2), 0},
        {"find longer pattern", text.Find("abcabcd", 7), 0},
        {"find start past end", text.Find("a", 1, 9), 0},
        {"find whole", text.Find("abcabc", 6), 1},
        {"reverse find last", text.ReverseFind("bc", 2), 5},
        {"reverse find from 4", text.ReverseFind("bc", 2, 4), 2},
        {"reverse find from 1", text.ReverseFind("bc", 2, 1), 0},
        {"reverse find from 0", text.ReverseFind("a", 1, 0), 0},
        {"reverse find longer pattern", text.ReverseFind("abcabcd", 7), 0},
        {"begins with", text.BeginsWith("abc", 3), 1},
        {"begins with not", text.BeginsWith("b", 1), 0},
        {"begins with longer", text.BeginsWith("abcabcd", 7), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.found, c.expected) << c.name;
    }
}

TEST(PascalStringSearching, FindWithStartBelowOneStartsAtTheFirstCharacter)
{
    // The text is a, 3, a. Position 0 would compare the length byte (3) and
    // the first 'a' with the pattern and match there; the real match is at 2.
    const char pattern[] = {3, 'a'};
    // The literal is split because the second 'a' is a hexadecimal digit and would otherwise
    // become part of the escape.
    const LPascalString255 text("a\x03" "a");
    EXPECT_EQ(text.Find(pattern, 2, 0), 2);
    EXPECT_EQ(text.Find(pattern, 2, -5), 2);
    EXPECT_EQ(text.Find("a", 1, -1), 1);

    // Storage in a block of exactly its size: nothing before it is read.
    auto storage = ExactRaw("abc");
    const LPascalString exact(4, storage.get());
    EXPECT_EQ(exact.Find("bc", 2, -5), 2);
    EXPECT_EQ(exact.Find("x", 1, -100), 0);
}

TEST(PascalStringSearching, SearchesUseTheInstanceComparison)
{
    LPascalString255 text("Marsh and MARS");
    // The default comparison tells case apart, so the "Mars" at the start is passed over and the
    // capitals at 11 match. With the comparison that ignores case the first place wins.
    EXPECT_EQ(text.Find("MARS", 4), 11);
    text.SetCompareFunction(PascalStringCompareNoCase);
    EXPECT_EQ(text.Find("MARS", 4), 1);
    EXPECT_TRUE(text.BeginsWith("mars", 4));
}

TEST(PascalStringSearching, FindInAndFindWord)
{
    const LPascalString255 mars("Mars");
    // The roles are reversed here: the object is the pattern and the argument is the text
    // searched. The third argument is the start, and 0 finds nothing, whereas Find treats a start
    // below 1 as 1.
    const std::string outside = "Marsh Mars";
    EXPECT_EQ(mars.FindIn(outside.data(), 10, 1), 1);
    EXPECT_EQ(mars.FindIn(outside.data(), 10, 2), 7);
    EXPECT_EQ(mars.FindIn(outside.data(), 10, 0), 0);
    EXPECT_EQ(mars.FindIn("Mar", 3, 1), 0);
    const std::string longText = std::string(300, '.') + "Mars";
    // The searched text is not a counted string, so it may be longer than 255 characters, and so
    // may the position returned.
    EXPECT_EQ(mars.FindIn(longText.data(), static_cast<std::int32_t>(longText.size()), 1), 301);

    struct Case {
        const char* text;
        std::int32_t expected;
    };
    const Case words[] = {
        {"Marsh Mars", 0},   // only the first occurrence counts, and a letter follows it
        {"Mars", 1},
        {"on Mars today", 4},
        {"to Mars", 4},
        {"Mars rover", 1},
        {"SeaMars x", 0},
        {"Venus", 0},
    };
    for (const Case& c : words) {
        // The block ends with the last character. In "to Mars" nothing follows the match, so a
        // check for a following letter that did not stop at the count would read outside the
        // block.
        const auto raw = ExactRaw(c.text);
        EXPECT_EQ(mars.FindWord(raw.get()), c.expected) << c.text;
    }
}

TEST(PascalStringSearching, Substring)
{
    const LPascalString255 text("Neptune");
    // A start of 0 is taken as 1 with the count unchanged, a count beyond the end is cut, and a
    // start after the last character gives an empty string.
    EXPECT_EQ(Text(text.Substring(2, 3)), "ept");
    EXPECT_EQ(Text(text.Substring(0, 3)), "Nep");
    EXPECT_EQ(Text(text.Substring(5, 99)), "une");
    EXPECT_EQ(Text(text.Substring(8, 1)), "");
}

TEST(PascalStringConversion, ToLongAndDigitsToLong)
{
    struct Case {
        const char* text;
        std::int32_t toLong;
        std::int32_t digits;
    };
    // ToLong wants the whole text to be one number, apart from spaces around it, and otherwise
    // gives 0. DigitsToLong gathers the digits and skips the rest, even a minus sign: "12:34"
    // gives 1234 and "  -17 " gives 17. Both stop at the limits of 32 bits instead of wrapping. A
    // byte above 127 is skipped like any other that is not a digit.
    const Case cases[] = {
        {"", 0, 0},
        {"42", 42, 42},
        {"  -17 ", -17, 17},
        {"12:34", 0, 1234},
        {"N 45 W", 0, 45},
        {"abc", 0, 0},
        {"1\x80" "2", 0, 12},
        {"99999999999", 2147483647, 2147483647},
        {"-99999999999", -2147483647 - 1, 2147483647},
    };
    for (const Case& c : cases) {
        const LPascalString255 text(c.text);
        EXPECT_EQ(text.ToLong(), c.toLong) << c.text;
        EXPECT_EQ(DigitsToLong(text), c.digits) << c.text;
    }
}

TEST(PascalStringConversion, DigitsToLongSaturatesBeyondTenDigits)
{
    // The digits are joined across the dashes into 12345678901, which is over the 32-bit maximum.
    EXPECT_EQ(DigitsToLong(LPascalString255("1-2-3-4-5-6-7-8-9-0-1")), 2147483647);
    EXPECT_EQ(DigitsToLong(LPascalString255("2147483647")), 2147483647);
    // The first value above the maximum, next to the maximum itself one line earlier; wrapping
    // would make it negative.
    EXPECT_EQ(DigitsToLong(LPascalString255("2147483648")), 2147483647);
}

TEST(PascalStringComparison, LocaleOrderTable)
{
    // Each pair is strictly ordered first < second.
    const std::pair<std::string, std::string> ordered[] = {
        {"\xC4pfel", "apple"}, {"apple", "Apple"}, {"Apple", "Banana"},
        {"resume", "Resume"}, {"Resume", "r\xE9sum\xE9"},
        {"ab", "abc"}, {"a-b", "a1"}, {"a1", "ab"}, {"", "a"},
    };
    // Base letters decide first, then accents, then case with small letters first. \xC4pfel
    // precedes apple because f comes before p, and Resume precedes the accented form because an
    // accent outweighs case. A hyphen sorts before digits, and digits before letters.
    for (const auto& [first, second] : ordered) {
        const LPascalString255 a = Str(first);
        const LPascalString255 b = Str(second);
        EXPECT_EQ(a.Compare(b), -1) << first << " < " << second;
        EXPECT_EQ(b.Compare(a), 1) << second << " > " << first;
        EXPECT_TRUE(a < b);
        // The free function must agree with the method, since both are meant to give the same
        // order.
        EXPECT_EQ(CompareTextLocale(first.data(), static_cast<std::int32_t>(first.size()), second.data(),
                                    static_cast<std::int32_t>(second.size())),
                  -1);
    }
    EXPECT_EQ(LPascalString255("same").Compare(LPascalString255("same")), 0);
    EXPECT_TRUE(LPascalString255("same") == LPascalString255("same"));
    EXPECT_FALSE(LPascalString255("same") == LPascalString255("Same"));
}

TEST(PascalStringComparison, CompareTextLocaleTakesTextsLongerThan255)
{
    // The texts differ only at character 301. Were the lengths cut to one byte, 301 would become
    // 45 and the two would compare equal.
    const std::string a = std::string(300, 'a') + "b";
    const std::string b = std::string(300, 'a') + "c";
    EXPECT_EQ(CompareTextLocale(a.data(), 301, b.data(), 301), -1);
    EXPECT_EQ(CompareTextLocale(a.data(), 301, a.data(), 301), 0);
    // A null pointer counts as an empty text whatever length comes with it, so it sorts before
    // "a".
    EXPECT_EQ(CompareTextLocale(nullptr, 5, "a", 1), -1);
}

TEST(PascalStringComparison, BytesAndNoCaseTables)
{
    struct Case {
        std::string a;
        std::string b;
        int bytes;
        int noCase;
    };
    // The two orders can disagree: "Z" precedes "a" by byte value but follows it when case is
    // ignored. Ignoring case covers accented letters as well, so 0xE9 equals 0xC9.
    const Case cases[] = {
        {"abc", "abc", 0, 0},
        {"ab", "abc", -1, -1},
        {"abd", "abc", 1, 1},
        {"Z", "a", -1, 1},
        {"\xE9", "z", 1, -1},        // bytes: 0xE9 after 'z'; locale: e-acute counts as e
        {"apple", "APPLE", 1, 0},
        {"r\xE9sum\xE9", "R\xC9SUM\xC9", 1, 0},
        {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        const auto* a = reinterpret_cast<const unsigned char*>(c.a.data());
        const auto* b = reinterpret_cast<const unsigned char*>(c.b.data());
        const auto la = static_cast<std::uint8_t>(c.a.size());
        const auto lb = static_cast<std::uint8_t>(c.b.size());
        EXPECT_EQ(PascalStringCompareBytes(a, b, la, lb), c.bytes) << c.a << " / " << c.b;
        // Swapping the operands must flip the sign; the lengths have to be swapped along with the
        // pointers.
        EXPECT_EQ(PascalStringCompareBytes(b, a, lb, la), -c.bytes) << c.b << " / " << c.a;
        EXPECT_EQ(PascalStringCompareNoCase(a, b, la, lb), c.noCase) << c.a << " / " << c.b;
        EXPECT_EQ(PascalStringCompareNoCase(b, a, lb, la), -c.noCase) << c.b << " / " << c.a;
    }
}

TEST(PascalStringConcatenation, EveryFormIsCutAt255)
{
    const LPascalString255 a("Alpha");
    const LPascalString255 b(" Centauri");
    const unsigned char raw[] = {3, 'P', 'r', 'o'};
    EXPECT_EQ(Text(ConcatStrings(a, b)), "Alpha Centauri");
    EXPECT_EQ(Text(ConcatRawAndString(raw, b)), "Pro Centauri");
    EXPECT_EQ(Text(ConcatStringAndChar(a, '!')), "Alpha!");
    EXPECT_EQ(Text(ConcatCharAndString('>', a)), ">Alpha");

    const LPascalString255 full = Str(std::string(255, 'f'));
    const LPascalString255 s200 = Str(std::string(200, 'g'));
    // The left operand is kept whole and the right one fills what is left: 200 characters leave 55
    // places.
    EXPECT_EQ(Text(ConcatStrings(s200, s200)), std::string(200, 'g') + std::string(55, 'g'));
    EXPECT_EQ(Text(ConcatStringAndChar(full, '!')), std::string(255, 'f'));
    // The character comes first, so it is the last character of the full string that is lost.
    EXPECT_EQ(Text(ConcatCharAndString('>', full)), ">" + std::string(254, 'f'));
    const auto raw255 = Raw256(std::string(255, 'r'));
    EXPECT_EQ(Text(ConcatRawAndString(raw255.data(), a)), std::string(255, 'r'));
}

TEST(PascalStringHelpers, AppendEllipsisOnlyUpTo249Characters)
{
    LPascalString255 s249 = Str(std::string(249, 'e'));
    AppendEllipsis(s249);
    EXPECT_EQ(Text(s249), std::string(249, 'e') + "...");
    // Three dots would still fit after 250 characters, as 253 is below 255. The limit of 249
    // belongs to AppendEllipsis itself, which leaves longer strings unchanged.
    LPascalString255 s250 = Str(std::string(250, 'e'));
    AppendEllipsis(s250);
    EXPECT_EQ(s250.Length(), 250);
    LPascalString255 empty;
    AppendEllipsis(empty);
    EXPECT_EQ(Text(empty), "...");
}

TEST(PascalStringHelpers, AppendEllipsisIsCutToTheStringsCapacity)
{
    // Six characters in a capacity of 8 leave one place, so a single dot is added.
    SmallStorage small("abcdef");
    AppendEllipsis(small.text);
    EXPECT_EQ(Text(small.text), "abcdef.");
    EXPECT_TRUE(small.GuardsIntact());
}

TEST(PascalStringHelpers, TrimmingRemovesSpacesOnly)
{
    struct Case {
        std::string text;
        std::int32_t leadingRemoved;
        std::string afterLeading;
        std::string afterTrailing;
    };
    // Only the space character counts as blank, so tabs stay and also protect whatever lies behind
    // them. A string of nothing but spaces becomes empty, and the number removed is returned by
    // the function for leading blanks.
    const Case cases[] = {
        {"   ab  ", 3, "ab  ", "   ab"},
        {"ab", 0, "ab", "ab"},
        {"    ", 4, "", ""},
        {"", 0, "", ""},
        {"\tab\t", 0, "\tab\t", "\tab\t"},
        {" a b ", 1, "a b ", " a b"},
    };
    for (const Case& c : cases) {
        LPascalString255 leading = Str(c.text);
        EXPECT_EQ(TrimLeadingBlanks(leading), c.leadingRemoved) << c.text;
        EXPECT_EQ(Text(leading), c.afterLeading) << c.text;
        // Both functions change their argument, so the second one starts again from the original
        // text.
        LPascalString255 trailing = Str(c.text);
        TrimTrailingBlanks(trailing);
        EXPECT_EQ(Text(trailing), c.afterTrailing) << c.text;
    }
}

TEST(PascalStringHelpers, PStringAsPointerIsTheStorage)
{
    LPascalString255 text("x");
    // The pointer is the string's own storage and not a copy, so it is only good while the string
    // exists.
    EXPECT_EQ(PStringAsPointer(text), text.RawString());
}

TEST(RawPascalString, CopyFunctions)
{
    auto destination = Raw256("old");
    const auto source = ExactRaw("Pluto");
    CopyPString(destination.data(), source.get());
    EXPECT_EQ(RawText(destination.data()), "Pluto");

    unsigned char small[4];
    std::memset(small, 0xEE, sizeof small);
    // The source comes first here, while CopyPString takes the destination first. The size
    // includes the count byte: 4 leaves three characters, and 1 leaves only a count of 0.
    CopyPascalString(source.get(), small, 4);
    EXPECT_EQ(RawText(small), "Plu");
    CopyPascalString(source.get(), small, 1);
    EXPECT_EQ(small[0], 0);
    CopyPascalString(source.get(), small, 4);
    EXPECT_EQ(small[1], 'P');
}

TEST(RawPascalString, CopyPascalStringWithSizeZeroWritesNothing)
{
    // A one-byte block that holds just the count. With a size of zero or less even that byte must
    // be left alone.
    auto destination = std::make_unique<unsigned char[]>(1);
    destination[0] = 0xEE;
    const auto source = ExactRaw("Pluto");
    CopyPascalString(source.get(), destination.get(), 0);
    EXPECT_EQ(destination[0], 0xEE);
    CopyPascalString(source.get(), destination.get(), -3);
    EXPECT_EQ(destination[0], 0xEE);
}

TEST(RawPascalString, AppendPStringCutsTheResultAt255Characters)
{
    // An exact 256-byte block: writing past it is caught by the sanitizer.
    auto destination = std::make_unique<unsigned char[]>(256);
    const std::string first(200, 'a');
    destination[0] = 200;
    std::memcpy(destination.get() + 1, first.data(), 200);
    const auto source = ExactRaw(std::string(100, 'b'));
    // 200 and 100 characters would make 300, so 55 of the new ones are taken and the block is
    // filled to its last byte.
    AppendPString(destination.get(), source.get());
    EXPECT_EQ(RawText(destination.get()), first + std::string(55, 'b'));

    auto small = Raw256("ab");
    AppendPString(small.data(), ExactRaw("cd").get());
    EXPECT_EQ(RawText(small.data()), "abcd");
}

TEST(RawPascalString, AppendPascalStringStaysBelowTheDestinationSize)
{
    unsigned char destination[12];
    std::memset(destination, 0xEE, sizeof destination);
    destination[0] = 3;
    std::memcpy(destination + 1, "abc", 3);
    // A size of 10 allows nine characters, so six of the eight are added to "abc". Byte 10 is the
    // first one outside that size and has to keep its filler.
    AppendPascalString(destination, LPascalString255("defghijk"), 10);
    EXPECT_EQ(RawText(destination), "abcdefghi");
    EXPECT_EQ(destination[10], 0xEE);
    AppendPascalString(destination, LPascalString255("z"), 10);
    EXPECT_EQ(RawText(destination), "abcdefghi");

    auto large = Raw256(std::string(250, 'a'));
    // The size given is larger than a counted string can use, so the limit is 255 characters and
    // five are added.
    AppendPascalString(large.data(), LPascalString255("0123456789"), 1000);
    EXPECT_EQ(RawText(large.data()), std::string(250, 'a') + "01234");
}

TEST(RawPascalString, InsertPStringTable)
{
    const std::string s250(250, 'a');
    struct Case {
        const char* name;
        std::string destination;
        std::string source;
        std::int32_t position;
        // Counts characters without the count byte, unlike the size passed to CopyPascalString: a
        // maximum of 5 yields five characters.
        std::int32_t maxLength;
        std::string expected;
    };
    // The inserted text takes precedence and the old end is cut: ten characters put before 250
    // leave 245 of the old ones. LPascalString::Insert does the opposite. A string already at its
    // maximum is the exception and is not changed at all.
    const Case cases[] = {
        {"keeps all inserted, cuts old end", s250, "0123456789", 1, 255, "0123456789" + std::string(245, 'a')},
        {"middle", "ad", "bc", 2, 255, "abcd"},
        {"beyond end appends", "ab", "cd", 50, 255, "abcd"},
        {"position 0 taken as 1", "bc", "a", 0, 255, "abc"},
        {"inserted text cut at maximum", "abc", "XYZ", 4, 5, "abcXY"},
        {"tail cut at maximum", "abcdef", "XY", 2, 7, "aXYbcde"},
        {"full string unchanged", "abcde", "XY", 1, 5, "abcde"},
        {"maximum above 255 is 255", s250, "0123456789", 251, 999, s250 + "01234"},
    };
    for (const Case& c : cases) {
        auto destination = Raw256(c.destination);
        const auto source = ExactRaw(c.source);
        InsertPString(destination.data(), source.get(), c.position, c.maxLength);
        EXPECT_EQ(RawText(destination.data()), c.expected) << c.name;
    }

    auto destination = Raw256(s250);
    AppendPString255(destination.data(), ExactRaw("0123456789").get());
    EXPECT_EQ(RawText(destination.data()), s250 + "01234");
}

TEST(RawPascalString, ConcatPStringsIncludingIntoAnInput)
{
    auto out = Raw256("");
    auto first = Raw256("Sirius");
    const auto second = ExactRaw(" B");
    ConcatPStrings(out.data(), first.data(), second.get());
    EXPECT_EQ(RawText(out.data()), "Sirius B");
    // The output is also both inputs here. Writing the new count or text before the second input
    // has been read would spoil the result.
    ConcatPStrings(first.data(), first.data(), first.data());
    EXPECT_EQ(RawText(first.data()), "SiriusSirius");
    auto big = Raw256(std::string(200, 'x'));
    ConcatPStrings(big.data(), big.data(), big.data());
    // The sum of 400 must be capped before it is stored, as it would wrap to 144 in one byte.
    EXPECT_EQ(big[0], 255);
}

TEST(RawPascalString, ComparePStringsExactTable)
{
    struct Case {
        std::string first;
        std::string second;
        int expected;
    };
    // The length decides before the characters do, so "b" precedes "ab". Texts of equal length are
    // ordered by unsigned byte value, which puts 0xE9 after 'e'. This is no alphabetical order and
    // serves mainly to tell whether two strings are equal.
    const Case cases[] = {
        {"abc", "abc", 0}, {"abc", "abd", -1}, {"abd", "abc", 1}, {"ab", "abc", -1},
        {"b", "ab", -1}, {"", "", 0}, {"", "a", -1}, {"\xE9", "e", 1}, {"Abc", "abc", -1},
    };
    for (const Case& c : cases) {
        // The temporary blocks live until the whole expression ends, so the pointers stay valid
        // during the call.
        EXPECT_EQ(ComparePStringsExact(ExactRaw(c.first).get(), ExactRaw(c.second).get()), c.expected)
            << c.first << " / " << c.second;
    }
}

TEST(RawPascalString, ComparePStringsExactReadsNoFurtherThanTheShorterString)
{
    // Both strings sit in blocks of exactly their size; the sanitizer catches
    // any read beyond the one-character string.
    const auto shortText = ExactRaw("a");
    const auto longText = ExactRaw(std::string(200, 'a'));
    EXPECT_EQ(ComparePStringsExact(shortText.get(), longText.get()), -1);
    EXPECT_EQ(ComparePStringsExact(longText.get(), shortText.get()), 1);
}

TEST(RawPascalString, CStringConversions)
{
    const std::string forty(40, 'c');
    const std::string long300(300, 'd');
    auto destination = Raw256("old");
    CStringToPString(destination.data(), "Orion");
    EXPECT_EQ(RawText(destination.data()), "Orion");
    // A null C string gives an empty result instead of leaving the old text in place.
    CStringToPString(destination.data(), nullptr);
    EXPECT_EQ(destination[0], 0);
    CStringToPString(destination.data(), long300.c_str());
    EXPECT_EQ(RawText(destination.data()), std::string(255, 'd'));

    // One count byte, 31 characters and a last byte, at index 32, that must keep its filler.
    unsigned char str31[33];
    std::memset(str31, 0xEE, sizeof str31);
    CStringToPString31(str31, forty.c_str());
    EXPECT_EQ(RawText(str31), std::string(31, 'c'));
    EXPECT_EQ(str31[32], 0xEE);
    CStringToPString31(str31, nullptr);
    EXPECT_EQ(str31[0], 0);

    EXPECT_EQ(CStringLength255("abc"), 3);
    EXPECT_EQ(CStringLength255(""), 0);
    EXPECT_EQ(CStringLength255(nullptr), 0);
    // 255 bytes and no NUL: the count stops at the block's end.
    auto unterminated = std::make_unique<char[]>(255);
    std::memset(unterminated.get(), 'u', 255);
    EXPECT_EQ(CStringLength255(unterminated.get()), 255);
}

TEST(RawPascalString, PStringToTempCStringRotatesEightBuffers)
{
    std::vector<char*> buffers;
    for (int i = 0; i < 8; ++i) {
        // The source is freed at the end of each round, so the texts checked later can only come
        // from copies held in the buffers.
        const auto raw = ExactRaw(std::string(1, static_cast<char>('a' + i)) + "x");
        buffers.push_back(PStringToTempCString(raw.get()));
    }
    EXPECT_EQ(std::set<char*>(buffers.begin(), buffers.end()).size(), 8U);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(std::string(buffers[static_cast<std::size_t>(i)]), std::string(1, static_cast<char>('a' + i)) + "x");
    }
    const auto full = ExactRaw(std::string(255, 'n'));
    char* ninth = PStringToTempCString(full.get());
    // The ninth call uses the first buffer again. A returned pointer therefore keeps its text only
    // until eight more calls have been made, and a caller that needs it longer must copy it.
    EXPECT_EQ(ninth, buffers[0]);
    EXPECT_EQ(std::string(ninth), std::string(255, 'n'));
    // The next buffer still holds its own text, although the ninth one was as long as a counted
    // string can be.
    EXPECT_EQ(std::string(buffers[1]), "bx");
}

TEST(RawPascalString, SmallHelpers)
{
    // Only a to z change. The characters just outside that range, ` and {, test its edges, and
    // bytes above 127 stay, unlike with ToUpper.
    const std::pair<char, char> upper[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'`', '`'}, {'{', '{'}, {'1', '1'}, {'\xE9', '\xE9'}, {'\xFF', '\xFF'},
    };
    for (const auto& [from, to] : upper) {
        EXPECT_EQ(ToUpperASCII(from), to) << from;
    }

    char overlap[] = "abcdef";
    // The source comes first and the regions may overlap. Copying byte by byte from the front
    // would give "ababab" here; the second move overlaps in the other direction.
    BlockMoveData(overlap, overlap + 2, 4);
    EXPECT_STREQ(overlap, "ababcd");
    BlockMoveData(overlap + 2, overlap, 4);
    EXPECT_STREQ(overlap, "abcdcd");
    BlockMoveData(overlap, overlap + 1, 0);
    EXPECT_STREQ(overlap, "abcdcd");

    platform::Handle handle = platform::AllocateHandle(8);
    // Ends the test if the allocation failed, so that the calls below are not made with a null
    // handle.
    ASSERT_NE(handle, nullptr);
    LockHandle(handle);
    EXPECT_TRUE(platform::IsHandleLocked(handle));
    platform::FreeHandle(handle);
}
