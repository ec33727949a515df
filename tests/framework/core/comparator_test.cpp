/*
 * Checks the three-way and equality answers of the byte-string comparator and of the one for
 * 32-bit integers. Each case calls Compare and Equal on the same data, so the two cannot drift
 * apart unnoticed. The remaining tests cover key comparison in the base class, copying through a
 * base pointer and the shared instances.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/comparator.h"

namespace {

// Reduces a result to -1, 0 or 1, because the base comparator's result can have a larger
// magnitude.
int Sign(std::int32_t value)
{
    return (value > 0) - (value < 0);
}

TEST(ComparatorTest, BaseComparesByteStrings)
{
    struct Case {
        std::string a;
        std::string b;
        int sign;
    };
    const Case cases[] = {
        {"abc", "abd", -1},
        {"abd", "abc", 1},
        {"abc", "abc", 0},
        {"ab", "abc", -1},   // equal prefix: the shorter first
        {"abc", "ab", 1},
        {"", "", 0},
        {"\x80", "\x01", 1}, // bytes are unsigned
    };
    LComparator comparator;
    for (const Case& c : cases) {
        const auto sizeA = static_cast<std::uint32_t>(c.a.size());
        const auto sizeB = static_cast<std::uint32_t>(c.b.size());
        EXPECT_EQ(Sign(comparator.Compare(c.a.data(), c.b.data(), sizeA, sizeB)), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(comparator.Equal(c.a.data(), c.b.data(), sizeA, sizeB), c.sign == 0) << c.a << " vs " << c.b;
    }
    // When the common prefix is equal, the result is the difference in length: 2 - 4 = -2.
    EXPECT_EQ(comparator.Compare("ab", "abcd", 2, 4), -2);
}

TEST(ComparatorTest, BaseKeysNeverMatch)
{
    LComparator comparator;
    const std::int32_t item = 7;
    // Even an item compared with itself as the key gives 1, which means not equal.
    EXPECT_EQ(comparator.CompareKey(&item, sizeof item, &item), 1);
    EXPECT_FALSE(comparator.EqualKey(&item, sizeof item, &item));
}

// A subtraction would overflow for values of opposite sign far apart.
TEST(ComparatorTest, LongComparatorAnswersSignOfSignedComparison)
{
    struct Case {
        std::int32_t a;
        std::int32_t b;
        std::int32_t expected;
    };
    // Expected values are exact and not reduced by Sign. INT32_MIN - 1, for instance, would wrap
    // to a positive number and give the wrong order.
    const Case cases[] = {
        {INT32_MIN, 1, -1},
        {1, INT32_MIN, 1},
        {INT32_MAX, -1, 1},
        {-1, INT32_MAX, -1},
        {INT32_MIN, INT32_MAX, -1},
        {INT32_MAX, INT32_MIN, 1},
        {5, 5, 0},
        {-3, 4, -1},
    };
    LLongComparator comparator;
    for (const Case& c : cases) {
        EXPECT_EQ(comparator.Compare(&c.a, &c.b, 4, 4), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(comparator.Equal(&c.a, &c.b, 4, 4), c.expected == 0) << c.a << " vs " << c.b;
    }
}

TEST(ComparatorTest, CloneKeepsKindAndSharedInstancesStay)
{
    // The temporary is gone after this statement, so the clone must stand on its own; unique_ptr
    // deletes it.
    std::unique_ptr<LComparator> base(LComparator().Clone());
    std::unique_ptr<LComparator> longs(LLongComparator().Clone());
    EXPECT_EQ(dynamic_cast<LLongComparator*>(base.get()), nullptr);
    EXPECT_NE(dynamic_cast<LLongComparator*>(longs.get()), nullptr);

    EXPECT_EQ(LComparator::SharedInstance(), LComparator::SharedInstance());
    EXPECT_EQ(LLongComparator::SharedInstance(), LLongComparator::SharedInstance());
    // The cast brings both pointers to the base type so that they can be compared; each class has
    // its own instance.
    EXPECT_NE(static_cast<LComparator*>(LLongComparator::SharedInstance()), LComparator::SharedInstance());
}

} // namespace
