/*
 * Builds outline blocks in memory and checks how FeatureOutlineBlock reads them back. A block is a
 * big-endian outline count, then for each outline an 8-byte head ending in its point count, and 16
 * bytes a point. The append helpers write that layout, OutlineSizes drains a reader into a list of
 * point counts, and a table of cases varies the size and the counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "solarsystem/feature_outline_block.h"

namespace {

void AppendBlockWord(std::vector<std::uint8_t>& block, std::uint32_t word)
{
    // Highest byte first: the word 2 becomes 00 00 00 02, so byte 3 of a block is the low byte of
    // its outline count.
    for (const int shift : {24, 16, 8, 0}) {
        block.push_back(static_cast<std::uint8_t>(word >> shift));
    }
}

// An outline head with its point count, and that many points numbered from
// `first` (x holds the number).
void AppendOutline(std::vector<std::uint8_t>& block, std::uint32_t count, std::uint32_t points, std::int32_t first = 0)
{
    AppendBlockWord(block, 0);
    // The count is written as given, whatever number of points follows, so a head can claim more
    // than the block holds.
    AppendBlockWord(block, count);
    for (std::uint32_t point = 0; point < points; ++point) {
        AppendBlockWord(block, static_cast<std::uint32_t>(first) + point);
        AppendBlockWord(block, 0x0CCCCCCD);
        AppendBlockWord(block, 0xF3333333);
        AppendBlockWord(block, 0xFFFFFFFF);
    }
}

std::vector<std::size_t> OutlineSizes(const std::vector<std::uint8_t>& block, std::size_t size)
{
    FeatureOutlineBlock outlines(block.data(), size);
    std::vector<std::size_t> sizes;
    std::vector<FixedVector3> points;
    while (outlines.NextOutline(points)) {
        sizes.push_back(points.size());
    }
    // The refused read that ends the loop must leave the vector empty, even after earlier outlines
    // filled it.
    EXPECT_TRUE(points.empty());
    return sizes;
}

TEST(FeatureOutlineBlock, ReadsWholeOutlinesUpToTheirCountAndTheBlocksEnd)
{
    std::vector<std::uint8_t> two;
    AppendBlockWord(two, 2);
    AppendOutline(two, 3, 3);
    AppendOutline(two, 2, 2, 3);
    {
        FeatureOutlineBlock outlines(two.data(), two.size());
        std::vector<FixedVector3> points;
        ASSERT_TRUE(outlines.NextOutline(points));
        // The same vector is passed again: its size must become 2, not 3 + 2.
        ASSERT_TRUE(outlines.NextOutline(points));
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[1].x, 4);
        EXPECT_EQ(points[1].y, 0x0CCCCCCD);
        EXPECT_EQ(points[1].z, static_cast<std::int32_t>(0xF3333333));
    }
    std::vector<std::uint8_t> countedOne = two;
    countedOne[3] = 1;
    std::vector<std::uint8_t> emptyFirst;
    AppendBlockWord(emptyFirst, 2);
    AppendOutline(emptyFirst, 0, 0);
    AppendOutline(emptyFirst, 2, 2);
    std::vector<std::uint8_t> hugeCount;
    AppendBlockWord(hugeCount, 0xFFFFFFFF);
    AppendOutline(hugeCount, 1, 1);
    // The claimed end must not wrap: this outline starts at byte 28, and 28 + 8 + 16 x 0xFFFFFFFF
    // cut to 32 bits is 20, which would seem to fit the 52-byte block.
    AppendOutline(hugeCount, 0xFFFFFFFF, 1);

    // The size is given apart from the vector to cut a block short. `two` holds 4 + 56 + 40 = 100
    // bytes, so 99 clips the second outline, and 4 + 8 + 47 = 59 ends one byte before the first
    // does.
    const struct {
        const std::vector<std::uint8_t>* block;
        std::size_t size;
        std::vector<std::size_t> expected;
        const char* what;
    } cases[] = {
        {&two, two.size(), {3, 2}, "both outlines"},
        {&two, two.size() - 1, {3}, "the second cut short by a byte"},
        {&two, 4 + 8 + 47, {}, "the first cut short"},
        {&two, 3, {}, "no whole count"},
        {&two, 0, {}, "nothing"},
        {&countedOne, countedOne.size(), {3}, "the count stops reading"},
        {&emptyFirst, emptyFirst.size(), {}, "an outline of no points stops reading"},
        {&hugeCount, hugeCount.size(), {1}, "a point count far beyond the block"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OutlineSizes(*c.block, c.size), c.expected) << c.what;
    }
    FeatureOutlineBlock none(nullptr, 100);
    std::vector<FixedVector3> points;
    EXPECT_FALSE(none.NextOutline(points)) << "no block";
}

} // namespace
