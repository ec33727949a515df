/*
 * Tests the lookup of one string in a 'STR#' list, by list id and an index that starts at 1,
 * across a chain of open resource files. Two files are written and opened, and a table of lookups
 * then runs through both forms of IndexedString: the one returning a std::string and the one
 * filling a length-prefixed buffer. The file opened last is searched first, and UseResourceFile
 * moves that starting point.
 */
#include "tests/platform/resource_test_support.h"

using namespace resource_test;
using platform::MakeFourCC;

// Adds nothing to the fixture; it gives these tests their own suite name.
class IndexedStrings : public ResourceFileTest {};

TEST_F(IndexedStrings, ItemsAreFoundThroughTheChainAndBoundedByTheListsBytes)
{
    const std::string longItem(255, '\xE9');
    // A 2-byte count of four, then the items, each behind a length byte: Alpha, three bytes with a
    // zero in the middle, an empty item and one of the greatest length, 255. The strings with zero
    // bytes are built with an explicit length, because a plain literal would end at the first
    // zero.
    std::string whole = std::string("\0\4", 2) + "\5Alpha" + std::string("\3a\0b", 4) + '\0' + '\xFF' + longItem;
    WriteResources("Older.qtr", {
        Entry(kList, 100, BytesOf(whole)),
        // Claims five items but holds two, the second cut short.
        Entry(kList, 101, BytesOf(std::string("\0\5\2hi\7cut", 9))),
        Entry(kList, 102, {}),
        Entry(kList, 103, {0}),
    });
    WriteResources("Newer.qtr", {Entry(kList, 200, BytesOf(std::string("\0\1\3new", 6)))});
    const platform::FileRef older = Open("Older.qtr");
    ASSERT_GT(Open("Newer.qtr"), 0);

    // A bad index or a short list gives an empty string without an error; a list that is not found
    // sets one.
    const struct {
        std::int16_t list;
        std::int16_t index;
        std::string expected;
        platform::ErrorCode error;
    } cases[] = {
        {200, 1, "new", platform::kNoError},
        {100, 1, "Alpha", platform::kNoError},              // an older file through the chain
        {100, 2, std::string("a\0b", 3), platform::kNoError},
        {100, 3, "", platform::kNoError},
        {100, 4, longItem, platform::kNoError},
        {100, 0, "", platform::kNoError},
        {100, -1, "", platform::kNoError},
        {100, 5, "", platform::kNoError},                    // past the count
        {101, 1, "hi", platform::kNoError},
        {101, 2, "cut", platform::kNoError},                 // only the bytes it has
        {101, 3, "", platform::kNoError},                    // past the actual bytes
        {101, 5, "", platform::kNoError},
        {102, 1, "", platform::kNoError},
        {103, 1, "", platform::kNoError},
        {999, 1, "", platform::kErrResourceNotFound},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::IndexedString(c.list, c.index), c.expected) << c.list << "/" << c.index;
        EXPECT_EQ(platform::LastResourceError(), c.error) << c.list << "/" << c.index;
        unsigned char buffer[256];
        // If the length byte were left unwritten it would read as 170, so the comparison would
        // fail even where an empty string is expected.
        std::fill(std::begin(buffer), std::end(buffer), 0xAA);
        platform::IndexedString(buffer, c.list, c.index);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer + 1), buffer[0]), c.expected);
    }

    // The current file decides where the search starts.
    platform::UseResourceFile(older);
    // The search goes from the current file to older ones, so list 200 in the newer file is now
    // out of reach.
    EXPECT_EQ(platform::IndexedString(200, 1), "");
    EXPECT_EQ(platform::IndexedString(100, 1), "Alpha");
}
