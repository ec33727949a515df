/*
 * Checks that an iterator keeps its place in an array while items are inserted and removed around
 * it, and that iterators and arrays may be destroyed in either order. Most tests start from a
 * fixture whose iterator stands on 30 in {10, 20, 30, 40, 50}, change the array, and then read
 * what Current, Next or Previous gives. Positions count from 1, and the iterator can also stand
 * before the first item or after the last, where it has no current item.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/array.h"
#include "framework/core/array_iterator.h"
#include "tests/framework/long_array_helpers.h"

namespace {

using Longs = std::vector<std::int32_t>;

// An array of 10, 20, 30, 40, 50 and an iterator standing on its third item.
class IteratorOnThird : public ::testing::Test {
protected:
    // A new iterator stands before the first item, so three Next calls pass 10 and 20 and land on
    // 30.
    void SetUp() override
    {
        AppendLongs(array_, {10, 20, 30, 40, 50});
        iterator_ = std::make_unique<LArrayIterator>(array_);
        std::int32_t value = 0;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(iterator_->Next(&value));
        }
        ASSERT_EQ(value, 30);
    }

    // The items Next gives until it answers false.
    Longs Rest()
    {
        Longs values;
        std::int32_t value = 0;
        while (iterator_->Next(&value)) {
            values.push_back(value);
        }
        return values;
    }

    LArray array_{sizeof(std::int32_t)};
    std::unique_ptr<LArrayIterator> iterator_;
};

TEST_F(IteratorOnThird, RemovingTheCurrentItemContinuesWithTheFollowingOne)
{
    // RemoveAt takes the count first and then the index, so this removes one item, the 30 at place
    // 3.
    array_.RemoveAt(1, 3);
    std::int32_t value = 0;
    EXPECT_FALSE(iterator_->Current(&value));
    EXPECT_EQ(Rest(), (Longs{40, 50}));
}

TEST_F(IteratorOnThird, RemovingTheCurrentItemThenStepingBack)
{
    array_.RemoveAt(1, 3);
    std::int32_t value = 0;
    // The gap left by 30 lies between 20 and 40, so stepping back from it gives 20.
    ASSERT_TRUE(iterator_->Previous(&value));
    EXPECT_EQ(value, 20);
}

TEST_F(IteratorOnThird, RemovingTheRestEndsTheWalk)
{
    // Removes 40 and 50, which leaves the iterator on 30 as the last item.
    array_.RemoveAt(2, 4);
    std::int32_t value = 0;
    ASSERT_TRUE(iterator_->Current(&value));
    EXPECT_EQ(value, 30);
    EXPECT_EQ(Rest(), Longs{});
}

TEST_F(IteratorOnThird, RemovingTheCurrentItemAndTheRestEndsTheWalk)
{
    array_.RemoveAt(3, 3);
    EXPECT_EQ(Rest(), Longs{});
    std::int32_t value = 0;
    ASSERT_TRUE(iterator_->Previous(&value)); // steps back onto the new last item
    EXPECT_EQ(value, 20);
}

TEST_F(IteratorOnThird, RemovingEarlierItemsKeepsTheCurrentItem)
{
    // Removes 10 and 20. The 30 moves from place 3 to place 1 and the iterator has to move with
    // it.
    array_.RemoveAt(2, 1);
    std::int32_t value = 0;
    ASSERT_TRUE(iterator_->Current(&value));
    EXPECT_EQ(value, 30);
    EXPECT_EQ(Rest(), (Longs{40, 50}));
}

// Once the current item is gone only the next item is known; removals before
// it must keep it on the same item.
TEST_F(IteratorOnThird, RemovalBeforeARemovedCurrentItemKeepsTheNextItem)
{
    // After this the array is {10, 20, 40, 50} and Next would give 40 at place 3; removing 10 then
    // shifts 40 to place 2, and it must be neither skipped nor repeated.
    array_.RemoveAt(1, 3);
    array_.RemoveAt(1, 1);
    EXPECT_EQ(Rest(), (Longs{40, 50}));
}

TEST_F(IteratorOnThird, RemovalOfTheNextItemAfterARemovedCurrentItem)
{
    array_.RemoveAt(1, 3);
    array_.RemoveAt(1, 3); // the former 40, the item Next would have given
    EXPECT_EQ(Rest(), (Longs{50}));
}

TEST_F(IteratorOnThird, InsertionBeforeTheCurrentItemKeepsIt)
{
    const std::int32_t value = 5;
    array_.InsertAt(2, 1, &value);
    std::int32_t current = 0;
    ASSERT_TRUE(iterator_->Current(&current));
    EXPECT_EQ(current, 30);
    EXPECT_EQ(Rest(), (Longs{40, 50}));
}

TEST_F(IteratorOnThird, InsertionRightAfterTheCurrentItemIsVisitedNext)
{
    const std::int32_t value = 35;
    array_.InsertAt(1, 4, &value);
    EXPECT_EQ(Rest(), (Longs{35, 40, 50}));
}

TEST_F(IteratorOnThird, InsertionAtTheCurrentPlaceAfterItsRemoval)
{
    array_.RemoveAt(1, 3);
    const std::int32_t value = 33;
    // The 33 takes the place in front of 40, the item already due next, so the walk does not visit
    // it.
    array_.InsertAt(1, 3, &value);
    EXPECT_EQ(Rest(), (Longs{40, 50}));
}

TEST_F(IteratorOnThird, ResetToPositions)
{
    struct Case {
        std::int32_t position;
        bool hasCurrent;
        std::int32_t next; // 0: Next answers false
    };
    // Place 0 and -5 both mean before the first item, while -1 and 6 mean after the last. Place 5
    // has a current item, 50, but nothing after it.
    const Case cases[] = {{0, false, 10}, {-5, false, 10}, {2, true, 30}, {5, true, 0}, {6, false, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        iterator_->ResetTo(c.position);
        std::int32_t value = 0;
        EXPECT_EQ(iterator_->Current(&value), c.hasCurrent) << c.position;
        EXPECT_EQ(iterator_->Next(&value), c.next != 0) << c.position;
        if (c.next != 0) {
            EXPECT_EQ(value, c.next) << c.position;
        }
    }
}

TEST(ArrayIteratorTest, WalksBackwardsFromTheEnd)
{
    LArray array(sizeof(std::int32_t));
    AppendLongs(array, {10, 20, 30});
    // Starting at -1 puts the iterator after the last item, so the first Previous gives 30.
    LArrayIterator iterator(array, -1);
    Longs values;
    std::int32_t value = 0;
    EXPECT_FALSE(iterator.Current(&value));
    while (iterator.Previous(&value)) {
        values.push_back(value);
    }
    EXPECT_EQ(values, (Longs{30, 20, 10}));
    EXPECT_FALSE(iterator.Previous(&value));
    // Running out backwards leaves the iterator before the first item, not on it, so Next gives 10
    // again.
    ASSERT_TRUE(iterator.Next(&value));
    EXPECT_EQ(value, 10);
}

TEST(ArrayIteratorTest, EmptyArrayThenAnAppendedItem)
{
    LArray array(sizeof(std::int32_t));
    LArrayIterator iterator(array);
    LArrayIterator backwards(array, -1);
    std::int32_t value = 0;
    EXPECT_FALSE(backwards.Previous(&value));
    AppendLong(array, 7);
    // An iterator made on an empty array still stands before the first place, so it finds an item
    // appended later.
    ASSERT_TRUE(iterator.Next(&value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(iterator.Next(&value));
}

TEST(ArrayIteratorTest, ArrayDestroyedBeforeItsIterators)
{
    auto array = std::make_unique<LArray>(sizeof(std::int32_t));
    AppendLongs(*array, {10, 20, 30});
    LArrayIterator first(*array);
    LArrayIterator second(*array, 2);
    std::int32_t value = 0;
    ASSERT_TRUE(first.Next(&value));
    // Both iterators outlive their array. From here every step must answer false, and ResetTo must
    // do nothing harmful, without reading the array that is gone.
    array.reset();
    for (LArrayIterator* iterator : {&first, &second}) {
        EXPECT_FALSE(iterator->Current(&value));
        EXPECT_FALSE(iterator->Next(&value));
        EXPECT_FALSE(iterator->Previous(&value));
        iterator->ResetTo(1);
        EXPECT_FALSE(iterator->Current(&value));
    }
}

TEST(ArrayIteratorTest, SeveralIteratorsComeAndGo)
{
    LArray array(sizeof(std::int32_t));
    AppendLongs(array, {10, 20, 30, 40});
    LArrayIterator first(array, 1);
    auto middle = std::make_unique<LArrayIterator>(array, 2);
    LArrayIterator last(array, 4);
    // The middle iterator goes first, so the removal below has only the outer two to adjust: first
    // loses its current item 10, and last follows 40 from place 4 to place 3.
    middle.reset();
    array.RemoveAt(1, 1);
    std::int32_t value = 0;
    EXPECT_FALSE(first.Current(&value));
    ASSERT_TRUE(first.Next(&value));
    EXPECT_EQ(value, 20);
    ASSERT_TRUE(last.Current(&value));
    EXPECT_EQ(value, 40);

    // Iterators that go before their array leave it working.
    {
        LArrayIterator temporary(array);
    }
    AppendLong(array, 50);
    EXPECT_EQ(LongsOf(array), (Longs{20, 30, 40, 50}));
}

} // namespace
