/*
 * Checks the growable item array: insertion, removal, replacement, sorting, searching, copying,
 * locking and the memory behind it. Items are raw bytes of one fixed size, indexes count from 1,
 * and 0 is the answer for a refused operation or an item not found. Many tests run a table of
 * cases, each on a fresh array, and compare the whole contents afterwards. Whether an array is
 * sorted, or keeps itself sorted, decides how insertion and search behave, and the comparator
 * supplies the order for both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/ports/toolbox_state.h"
#include "framework/core/array.h"
#include "framework/core/comparator.h"
#include "framework/core/pointer_array.h"
#include "platform/code_exception.h"
#include "platform/memory.h"
#include "tests/framework/long_array_helpers.h"

namespace {

using Longs = std::vector<std::int32_t>;

// Counts the comparisons a sort or search makes.
class CountingLongComparator : public LLongComparator {
public:
    // The counter is borrowed and must outlive the array that holds the comparator, so the tests
    // declare it before the array.
    explicit CountingLongComparator(int* calls) : calls_(calls) {}

    std::int32_t Compare(const void* a, const void* b, std::uint32_t sizeA, std::uint32_t sizeB) override
    {
        ++*calls_;
        return LLongComparator::Compare(a, b, sizeA, sizeB);
    }
    // A clone writes to the same counter, so comparisons made through a copy are counted too.
    LComparator* Clone() const override { return new CountingLongComparator(calls_); }

private:
    int* calls_;
};

TEST(ArrayTest, InsertionPlaceIsClamped)
{
    struct Case {
        std::int32_t index;
        std::int32_t expectedIndex;
        Longs expected;
    };
    const Case cases[] = {
        {0, 1, {99, 10, 20, 30}},
        {1, 1, {99, 10, 20, 30}},
        {2, 2, {10, 99, 20, 30}},
        {3, 3, {10, 20, 99, 30}},
        {4, 4, {10, 20, 30, 99}},
        {8, 4, {10, 20, 30, 99}},               // count + 5 appends
        {kArrayIndexLast, 4, {10, 20, 30, 99}},
        {-3, 4, {10, 20, 30, 99}},              // negative: beyond the count as unsigned
    };
    for (const Case& c : cases) {
        LArray array(sizeof(std::int32_t));
        AppendLongs(array, {10, 20, 30});
        const std::int32_t value = 99;
        // The return value is the place really used, not the one asked for: with three items,
        // index 0 becomes 1 and index 8 becomes 4.
        EXPECT_EQ(array.InsertAt(1, c.index, &value), c.expectedIndex) << "index " << c.index;
        EXPECT_EQ(LongsOf(array), c.expected) << "index " << c.index;
    }
}

TEST(ArrayTest, InsertSeveralCopiesAndRefusals)
{
    LArray array(sizeof(std::int32_t));
    AppendLongs(array, {10, 20});
    const std::int32_t value = 7;
    EXPECT_EQ(array.InsertAt(3, 2, &value), 2);
    EXPECT_EQ(LongsOf(array), (Longs{10, 7, 7, 7, 20}));
    // A count of zero or less inserts nothing and answers 0, which is never a valid place.
    EXPECT_EQ(array.InsertAt(0, 1, &value), 0);
    EXPECT_EQ(array.InsertAt(-2, 1, &value), 0);
    EXPECT_EQ(array.Count(), 5);
}

TEST(ArrayTest, RemovalCases)
{
    struct Case {
        std::int32_t count;
        std::int32_t index;
        Longs expected;
    };
    const Case cases[] = {
        {3, kArrayIndexLast, {10, 20, 30, 40}}, // only the last item
        {1, 1, {20, 30, 40, 50}},
        {2, 2, {10, 40, 50}},
        {10, 3, {10, 20}},                      // cut to the end
        {5, 1, {}},
        {1, 0, {10, 20, 30, 40, 50}},
        {1, -1, {10, 20, 30, 40, 50}},
        {1, 6, {10, 20, 30, 40, 50}},
        {0, 2, {10, 20, 30, 40, 50}},
        {-1, 2, {10, 20, 30, 40, 50}},
    };
    for (const Case& c : cases) {
        LArray array(sizeof(std::int32_t));
        AppendLongs(array, {10, 20, 30, 40, 50});
        // The count is cut to what follows the index, so 10 items from place 3 removes only 30, 40
        // and 50, and 3 items from the last place removes only 50. A bad index or count leaves the
        // array alone.
        array.RemoveAt(c.count, c.index);
        EXPECT_EQ(LongsOf(array), c.expected) << "RemoveAt(" << c.count << ", " << c.index << ")";
    }
}

TEST(ArrayTest, ItemQueriesByIndex)
{
    LArray array(sizeof(std::int32_t));
    AppendLongs(array, {10, 20, 30});
    struct Case {
        std::int32_t index;
        bool found;
        std::int32_t value;
    };
    const Case cases[] = {{1, true, 10}, {3, true, 30}, {kArrayIndexLast, true, 30}, {0, false, 0}, {-1, false, 0}, {4, false, 0}};
    for (const Case& c : cases) {
        std::int32_t value = 0;
        EXPECT_EQ(array.GetItem(c.index, &value), c.found) << "index " << c.index;
        // The value starts at 0 and must still be 0 after a failed lookup, so a refused GetItem
        // writes nothing.
        EXPECT_EQ(value, c.value) << "index " << c.index;
        // IsValidIndex may change its argument, so it gets a copy of the constant case.
        std::int32_t index = c.index;
        EXPECT_EQ(array.IsValidIndex(index), c.found) << "index " << c.index;
    }
    // The check also resolves the last-item marker to the real index, here 3.
    std::int32_t last = kArrayIndexLast;
    EXPECT_TRUE(array.IsValidIndex(last));
    EXPECT_EQ(last, 3);

    LArray empty(sizeof(std::int32_t));
    std::int32_t value = 0;
    // An empty array has no last item, so even the marker finds nothing.
    EXPECT_FALSE(empty.GetItem(kArrayIndexLast, &value));
    EXPECT_EQ(empty.IndexOf(&value), 0);
}

TEST(ArrayTest, GetItemSizedCopiesAtMostTheItem)
{
    LArray array(4, nullptr, false);
    const char item[4] = {'a', 'b', 'c', 'd'};
    array.InsertAt(1, 1, item);

    char out[8] = {};
    // The size goes in as the room in the buffer and comes back as the bytes copied. With room for
    // 2, only "ab" arrives and the third byte stays zero.
    std::uint32_t size = 2;
    ASSERT_TRUE(array.GetItemSized(1, out, size));
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(std::string(out, 3), std::string("ab\0", 3));

    size = 8;
    // Filling the buffer with 'x' shows where the copy stops: four bytes are written and the fifth
    // keeps its 'x'.
    std::memset(out, 'x', sizeof out);
    ASSERT_TRUE(array.GetItemSized(1, out, size));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(out, 5), "abcdx");

    size = 4;
    EXPECT_FALSE(array.GetItemSized(2, out, size));
}

// A size argument larger than the item never writes past the item, and the
// stored bytes always stay count x item size.
TEST(ArrayTest, SizeArgumentsAreBoundedByTheItemSize)
{
    ArrayProbe array(4);
    const char wide[12] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'};
    const char narrow[2] = {'y', 'z'};

    // The 12 bytes offered are cut to the item size of 4, so both new items hold "ABCD", and the
    // answer is the place of the first one.
    EXPECT_EQ(array.InsertAt(2, 1, wide, sizeof wide), 1);
    EXPECT_EQ(array.InsertAt(1, kArrayIndexLast, narrow, sizeof narrow), 3);
    EXPECT_EQ(array.Count(), 3);
    EXPECT_EQ(array.BytesStored(), 12);

    auto itemText = [&](std::int32_t index) {
        char out[4];
        array.GetItem(index, out);
        return std::string(out, 4);
    };
    EXPECT_EQ(itemText(1), "ABCD");
    EXPECT_EQ(itemText(2), "ABCD");
    EXPECT_EQ(itemText(3), std::string("yz\0\0", 4)); // the rest of a new item is zero-filled

    // Replacing the last item with a wide buffer stays inside the block.
    EXPECT_EQ(array.ReplaceAt(1, 3, wide, sizeof wide), 3);
    EXPECT_EQ(itemText(3), "ABCD");
    // A narrow replacement changes only its own bytes.
    EXPECT_EQ(array.ReplaceAt(1, 1, narrow, sizeof narrow), 1);
    // Unlike a new item, a replaced one is not zero-filled: "yz" covers "AB" and the old "CD"
    // remains.
    EXPECT_EQ(itemText(1), "yzCD");
    EXPECT_EQ(itemText(2), "ABCD");
    EXPECT_EQ(array.BytesStored(), 12);
}

TEST(ArrayTest, StorageKeepsOneSpareItemAndNeverDoubles)
{
    ArrayProbe array(8);
    const char item[8] = {};
    // When an insertion does not fit, room is made for the new count plus one. The first 8-byte
    // item gives 2 * 8 = 16, the third gives 4 * 8 = 32 and the fifth 6 * 8 = 48, while the
    // insertions between them use the spare item.
    const std::int32_t allocatedAfterInsert[] = {16, 16, 32, 32, 48, 48, 64};
    for (std::int32_t allocated : allocatedAfterInsert) {
        array.InsertAt(1, kArrayIndexLast, item);
        EXPECT_EQ(array.BytesAllocated(), allocated) << "count " << array.Count();
        EXPECT_EQ(array.BytesStored(), array.Count() * 8);
    }
    // Removal keeps the slack that was there (one item), whatever is removed.
    array.RemoveAt(3, 2);
    // Seven items took 56 of 64 bytes, so 8 were spare. Four items are left, 32 bytes, and with
    // the same 8 spare the block is 40.
    EXPECT_EQ(array.BytesStored(), 32);
    EXPECT_EQ(array.BytesAllocated(), 40);
    array.RemoveAt(4, 1);
    EXPECT_EQ(array.BytesStored(), 0);
    EXPECT_EQ(array.BytesAllocated(), 8);
    EXPECT_EQ(platform::HandleSize(array.ItemsHandle()), 8);

    // Room for five items is 5 * 8 = 40 bytes, so the four insertions below fit without the block
    // growing or its handle changing.
    array.Reserve(5);
    EXPECT_EQ(array.BytesAllocated(), 40);
    const platform::Handle handle = array.ItemsHandle();
    for (int i = 0; i < 4; ++i) {
        array.InsertAt(1, kArrayIndexLast, item);
    }
    EXPECT_EQ(array.BytesAllocated(), 40);
    EXPECT_EQ(array.ItemsHandle(), handle);
}

TEST(ArrayTest, StorageFailuresThrowOutOfMemoryAndChangeNothing)
{
    ArrayProbe array(4);
    AppendLongs(array, {1, 2});
    const std::int32_t allocated = array.BytesAllocated();
    EXPECT_THROW(array.Reserve(-1), platform::CodeException);
    try {
        // 0x40000000 items of 4 bytes need 2^32 bytes, which would wrap to 0 in 32 bits; the
        // request must fail instead of looking tiny.
        array.Reserve(0x40000000);
        FAIL() << "a reserve beyond the 32-bit size was granted";
    } catch (const platform::CodeException& error) {
        EXPECT_EQ(error.Code(), platform::kErrOutOfMemory);
    }
    EXPECT_EQ(array.BytesAllocated(), allocated);

    ArrayProbe huge(0x40000000);
    try {
        // Two items of 2^30 bytes make 2^31, one more than a signed 32-bit size can hold. The
        // failure has to come before the count changes, so the array stays empty with no handle.
        huge.InsertAt(2, 1);
        FAIL() << "two items of 1 GiB were granted";
    } catch (const platform::CodeException& error) {
        EXPECT_EQ(error.Code(), platform::kErrOutOfMemory);
    }
    EXPECT_EQ(huge.Count(), 0);
    EXPECT_EQ(huge.BytesAllocated(), 0);
    EXPECT_EQ(huge.ItemsHandle(), nullptr);
}

TEST(ArrayTest, LockedArrayRefusesInsertionAndRemoval)
{
    LArray array(sizeof(std::int32_t));
    AppendLongs(array, {10, 20, 30});
    array.Lock();
    // Locks are counted, so two calls to Lock need two calls to Unlock before items can be
    // inserted or removed again.
    array.Lock();
    // The pointer leads straight into the storage and stays good only while nothing moves it,
    // which is what the lock ensures; it is last read before the final Unlock.
    auto* first = static_cast<std::int32_t*>(array.ItemPointer(1));
    const std::int32_t value = 5;
    EXPECT_EQ(array.InsertAt(1, 1, &value), 0);
    array.RemoveAt(1, 1);
    EXPECT_EQ(array.ReplaceAt(1, 2, &value), 2); // replacing moves nothing
    array.Unlock();
    EXPECT_EQ(array.InsertAt(1, 1, &value), 0);  // still locked once
    EXPECT_EQ(*first, 10);
    EXPECT_EQ(LongsOf(array), (Longs{10, 5, 30}));
    array.Unlock();
    EXPECT_EQ(array.InsertAt(1, 1, &value), 1);
    array.RemoveAt(1, 1);
    EXPECT_EQ(LongsOf(array), (Longs{10, 5, 30}));
}

TEST(ArrayTest, ReplaceSwapAndMove)
{
    const std::int32_t value = 0;
    struct Case {
        const char* what;
        void (*operation)(LArray&);
        Longs expected;
    };
    const Case cases[] = {
        {"replace 2 from 4", [](LArray& a) { const std::int32_t v = 0; a.ReplaceAt(2, 4, &v); }, {1, 2, 3, 0, 0}},
        {"replace 9 from last", [](LArray& a) { const std::int32_t v = 0; a.ReplaceAt(9, kArrayIndexLast, &v); }, {1, 2, 3, 4, 0}},
        {"replace invalid", [](LArray& a) { const std::int32_t v = 0; a.ReplaceAt(1, 6, &v); }, {1, 2, 3, 4, 5}},
        {"swap 1 5", [](LArray& a) { a.Swap(1, 5); }, {5, 2, 3, 4, 1}},
        {"swap invalid", [](LArray& a) { a.Swap(0, 5); }, {1, 2, 3, 4, 5}},
        {"move 1 to 4", [](LArray& a) { a.Move(1, 4); }, {2, 3, 4, 1, 5}},
        {"move 5 to 2", [](LArray& a) { a.Move(5, 2); }, {1, 5, 2, 3, 4}},
        {"move last to 1", [](LArray& a) { a.Move(kArrayIndexLast, 1); }, {5, 1, 2, 3, 4}},
        {"move invalid", [](LArray& a) { a.Move(2, 6); }, {1, 2, 3, 4, 5}},
        {"remove item 3", [](LArray& a) { const std::int32_t v = 3; a.RemoveItem(&v); }, {1, 2, 4, 5}},
        {"remove absent item", [](LArray& a) { const std::int32_t v = 9; a.RemoveItem(&v); }, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        LArray array(sizeof(std::int32_t));
        AppendLongs(array, {1, 2, 3, 4, 5});
        // Move takes the item out and puts it at the target place in the result: moving 1 to 4 in
        // {1, 2, 3, 4, 5} shifts 2, 3 and 4 down and gives {2, 3, 4, 1, 5}. An invalid index on
        // either side changes nothing.
        c.operation(array);
        EXPECT_EQ(LongsOf(array), c.expected) << c.what;
    }

    LArray array(sizeof(std::int32_t));
    EXPECT_EQ(array.ReplaceAt(1, 1, &value), 0);
    AppendLongs(array, {1, 2});
    EXPECT_EQ(array.ReplaceAt(0, 1, &value), 0);
    array.Sort();
    ASSERT_TRUE(array.IsSorted());
    // A swap can break the order, so the array gives up its sorted mark, and later searches must
    // not rely on it.
    array.Swap(1, 2);
    EXPECT_FALSE(array.IsSorted());
}

TEST(ArrayTest, KeptSortedArray)
{
    LArray array(sizeof(std::int32_t), nullptr, true);
    // The place asked for is overridden by the sorted one, and equal items are kept: both 10s
    // stay.
    AppendLongs(array, {30, 10, 20, 10});
    EXPECT_EQ(LongsOf(array), (Longs{10, 10, 20, 30}));
    EXPECT_TRUE(array.IsSorted());

    // A null item cannot be placed.
    EXPECT_EQ(array.InsertAt(1, 1, nullptr), 0);
    EXPECT_EQ(array.Count(), 4);

    // Replacing re-inserts at the sorted place; swap and move do nothing.
    const std::int32_t big = 99;
    // One of the two 10s goes out and 99 comes in at the end, so the answer is 4, the new place,
    // not the index passed in.
    EXPECT_EQ(array.ReplaceAt(1, 1, &big), 4);
    EXPECT_EQ(LongsOf(array), (Longs{10, 20, 30, 99}));
    array.Swap(1, 4);
    array.Move(1, 4);
    EXPECT_EQ(LongsOf(array), (Longs{10, 20, 30, 99}));
}

TEST(ArrayTest, SetComparatorResorts)
{
    // Orders signed 32-bit items from the largest down.
    class DescendingComparator : public LLongComparator {
    public:
        std::int32_t Compare(const void* a, const void* b, std::uint32_t sizeA, std::uint32_t sizeB) override
        {
            // Exchanging the operands, together with their sizes, reverses the order without
            // negating a result.
            return LLongComparator::Compare(b, a, sizeB, sizeA);
        }
        LComparator* Clone() const override { return new DescendingComparator; }
    };

    LArray kept(sizeof(std::int32_t), nullptr, true);
    AppendLongs(kept, {2, 3, 1});
    kept.SetComparator(new DescendingComparator, true);
    EXPECT_EQ(LongsOf(kept), (Longs{3, 2, 1}));
    EXPECT_TRUE(kept.IsSorted());
    // A null comparator is refused and the one already set stays in use.
    kept.SetComparator(nullptr, true);
    EXPECT_NE(dynamic_cast<DescendingComparator*>(kept.GetComparator()), nullptr);

    LArray plain(sizeof(std::int32_t));
    AppendLongs(plain, {2, 3, 1});
    plain.Sort();
    // An array that does not keep itself sorted only loses its sorted mark here. The items stay in
    // the old order until Sort is called.
    plain.SetComparator(new DescendingComparator, true);
    EXPECT_FALSE(plain.IsSorted());
    EXPECT_EQ(LongsOf(plain), (Longs{1, 2, 3}));
}

TEST(ArrayTest, DefaultComparatorFollowsItemSize)
{
    // Without a comparator of its own an array uses a shared instance picked by item size: the
    // 32-bit integer one for 4 bytes, the general one for the other sizes tried here.
    EXPECT_EQ(LArray(4).GetComparator(), LLongComparator::SharedInstance());
    EXPECT_EQ(LArray(2).GetComparator(), LComparator::SharedInstance());
    EXPECT_EQ(LArray(8).GetComparator(), LComparator::SharedInstance());
    EXPECT_EQ(LPointerArray().ItemSize(), sizeof(void*));
}

TEST(ArrayTest, CopiesOwnTheirComparatorAndContents)
{
    LArray original(sizeof(std::int32_t), new LLongComparator, true);
    AppendLongs(original, {3, 1, 2});

    LArray copy(original);
    // A comparator given to the array is cloned for the copy, so neither array depends on the
    // other's lifetime. The shared instance, further down, is passed on as it is.
    EXPECT_NE(copy.GetComparator(), original.GetComparator());
    EXPECT_NE(dynamic_cast<LLongComparator*>(copy.GetComparator()), nullptr);
    EXPECT_EQ(LongsOf(copy), (Longs{1, 2, 3}));
    EXPECT_TRUE(copy.KeepsSorted());
    // The copy also keeps itself sorted, so 0 goes to the front, and the original must not see it.
    AppendLong(copy, 0);
    EXPECT_EQ(LongsOf(copy), (Longs{0, 1, 2, 3}));
    EXPECT_EQ(LongsOf(original), (Longs{1, 2, 3}));

    LArray shared(sizeof(std::int32_t));
    AppendLongs(shared, {7});
    LArray sharedCopy(shared);
    EXPECT_EQ(sharedCopy.GetComparator(), LLongComparator::SharedInstance());

    // Assignment replaces the contents; a locked source gives an unlocked copy.
    original.Lock();
    shared = original;
    original.Unlock();
    EXPECT_EQ(LongsOf(shared), (Longs{1, 2, 3}));
    EXPECT_NE(shared.GetComparator(), original.GetComparator());
    // The answer 4 shows that the lock was not copied, since a locked array would refuse the item
    // and answer 0.
    EXPECT_EQ(AppendLong(shared, 9), 4);

    LArray& self = shared;
    // Self-assignment must not empty the array before reading from it.
    shared = self;
    EXPECT_EQ(LongsOf(shared), (Longs{1, 2, 3, 9}));

    LArray empty(sizeof(std::int32_t));
    LArray emptyCopy(empty);
    EXPECT_EQ(emptyCopy.Count(), 0);
}

TEST(ArrayTest, SortOrdersShuffledItems)
{
    Longs values(1000);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The values run from -350 to 349, and the last 300 repeat the first ones, so the sort
        // meets many equal items. The two extremes set below would overflow a comparison made by
        // plain subtraction.
        values[i] = static_cast<std::int32_t>(i % 700) - 350;
    }
    values[10] = INT32_MIN;
    values[20] = INT32_MAX;
    std::mt19937 random(1234);
    std::shuffle(values.begin(), values.end(), random);

    int calls = 0;
    LArray array(sizeof(std::int32_t), new CountingLongComparator(&calls), false);
    AppendLongs(array, values);
    // This array does not keep itself sorted, so appending needs no comparisons.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(array.IsSorted());
    array.Sort();
    std::sort(values.begin(), values.end());
    EXPECT_EQ(LongsOf(array), values);
    EXPECT_TRUE(array.IsSorted());
    EXPECT_GT(calls, 0);

    // Sorted arrays are left alone.
    calls = 0;
    array.Sort();
    EXPECT_EQ(calls, 0);
}

TEST(ArrayTest, SortingOneItemCallsNoComparator)
{
    int calls = 0;
    // The last argument makes the array start out not marked as sorted. Sort on a single item then
    // only has to set the mark.
    LArray array(sizeof(std::int32_t), new CountingLongComparator(&calls), false, false);
    EXPECT_FALSE(array.IsSorted());
    AppendLong(array, 4);
    array.Sort();
    EXPECT_TRUE(array.IsSorted());
    EXPECT_EQ(calls, 0);
}

TEST(ArrayTest, SortedSearchAgreesWithLinearSearch)
{
    const Longs stored = {INT32_MIN, INT32_MIN + 1, -1000, -1, 0, 0, 1, 7, 7, 7, 1000, INT32_MAX - 1, INT32_MAX};
    const Longs probes = {INT32_MIN, INT32_MIN + 1, INT32_MIN + 2, -1000, -999, -1, 0, 1, 2, 7, 8, 1000, INT32_MAX - 2, INT32_MAX - 1, INT32_MAX};

    LArray array(sizeof(std::int32_t), nullptr, true);
    Longs shuffled = stored;
    std::mt19937 random(99);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    AppendLongs(array, shuffled);
    // The shuffled items were each inserted at their sorted place, so the contents must equal the
    // stored list, duplicates included; the checks below use that list in place of the array.
    ASSERT_EQ(LongsOf(array), stored);

    for (std::int32_t probe : probes) {
        const bool present = std::find(stored.begin(), stored.end(), probe) != stored.end();
        const std::int32_t found = array.IndexOf(&probe);
        if (present) {
            ASSERT_GE(found, 1) << probe;
            // Only the value is compared, because any of several equal items may be found: 7 lies
            // at places 8, 9 and 10.
            EXPECT_EQ(stored[static_cast<std::size_t>(found - 1)], probe);
        } else {
            EXPECT_EQ(found, 0) << probe;
        }

        // The place may be one past the end, and its neighbours must enclose the probe. For 2 it
        // is 8: item 7 is 1 and item 8 is 7.
        const std::int32_t place = array.InsertionIndexOf(&probe);
        ASSERT_GE(place, 1) << probe;
        ASSERT_LE(place, array.Count() + 1) << probe;
        if (place > 1) {
            EXPECT_LE(stored[static_cast<std::size_t>(place - 2)], probe) << probe;
        }
        if (place <= array.Count()) {
            EXPECT_GE(stored[static_cast<std::size_t>(place - 1)], probe) << probe;
        }
        if (!present) {
            const auto lower = std::lower_bound(stored.begin(), stored.end(), probe);
            // lower_bound counts from 0 and the array from 1, hence the + 1. A present value is
            // left out because its place among equal items is not fixed.
            EXPECT_EQ(place, (lower - stored.begin()) + 1) << probe;
        }
    }

    const std::int32_t value = 1;
    EXPECT_EQ(LArray(4).InsertionIndexOf(&value), 1); // empty and sorted
    LArray unsorted(4);
    AppendLongs(unsorted, {2, 1});
    // Without a sorted order there is no proper place, so the answer is the marker for the end; a
    // null item gets the same answer even in a sorted array.
    EXPECT_EQ(unsorted.InsertionIndexOf(&value), kArrayIndexLast);
    EXPECT_EQ(unsorted.IndexOf(&value), 2);           // linear search
    EXPECT_EQ(array.InsertionIndexOf(nullptr), kArrayIndexLast);
}

TEST(ArrayTest, BaseComparatorNeverFindsKeys)
{
    LArray sorted(2, nullptr, false);
    // The last argument leaves this array unmarked as sorted, so the two arrays take the sorted
    // and the linear way to look for a key.
    LArray unsorted(2, nullptr, false, false);
    const char key[2] = {'a', 'b'};
    EXPECT_EQ(sorted.IndexOfKey(key), 0);
    for (LArray* array : {&sorted, &unsorted}) {
        array->InsertAt(1, 1, key);
        array->InsertAt(1, 1, "ac");
    }
    sorted.Sort();
    EXPECT_EQ(sorted.IndexOfKey(key), 0);
    EXPECT_EQ(unsorted.IndexOfKey(key), 0);
    // Although the key's bytes are in the array, the base comparator gives no match, and the
    // sorted search settles on place 1, while the unsorted array answers with the end marker.
    EXPECT_EQ(sorted.InsertionIndexOfKey(key), 1);
    EXPECT_EQ(unsorted.InsertionIndexOfKey(key), kArrayIndexLast);
}

// Sets gToolboxActive for one scope and restores it afterwards.
class ToolboxActiveScope {
public:
    explicit ToolboxActiveScope(bool active) : saved_(gToolboxActive) { gToolboxActive = active; }
    // A copy would restore the saved value a second time, possibly over a newer one.
    ToolboxActiveScope(const ToolboxActiveScope&) = delete;
    ToolboxActiveScope& operator=(const ToolboxActiveScope&) = delete;
    ~ToolboxActiveScope() { gToolboxActive = saved_; }

private:
    bool saved_;
};

TEST(ArrayTest, DestructorDisposesOfTheHandleOnlyWhileToolboxActive)
{
    // Blocks are counted relative to this figure, since others may already be alive when the test
    // starts.
    const std::int64_t before = platform::LiveMemoryBlockCount();
    {
        ToolboxActiveScope scope(true);
        // Declared after the scope, the array is destroyed before it, so its destructor still sees
        // the flag as true and frees the handle.
        ArrayProbe array(4);
        AppendLong(array, 1);
        EXPECT_EQ(platform::LiveMemoryBlockCount(), before + 1);
    }
    EXPECT_EQ(platform::LiveMemoryBlockCount(), before);

    platform::Handle left = nullptr;
    {
        ToolboxActiveScope scope(false);
        auto array = std::make_unique<ArrayProbe>(4, new LLongComparator, false);
        AppendLong(*array, 1);
        // The handle is taken while the array still exists, because with the flag false the
        // destructor leaves the block behind and the test has to free it itself.
        left = array->ItemsHandle();
        array.reset();
        EXPECT_EQ(platform::LiveMemoryBlockCount(), before + 1);
    }
    EXPECT_TRUE(gToolboxActive);
    platform::FreeHandle(left);
    EXPECT_EQ(platform::LiveMemoryBlockCount(), before);
}

TEST(PointerArrayTest, HoldsPointersAndReservesRecords)
{
    int first = 1;
    int second = 2;
    LPointerArray pointers;
    int* item = &first;
    // An item here is the pointer itself, so the call takes the address of the pointer variable,
    // and searching compares the pointers stored, not the integers they lead to.
    pointers.InsertAt(1, kArrayIndexLast, &item);
    item = &second;
    EXPECT_EQ(pointers.SetItemAt(1, &item), 1);
    int* out = nullptr;
    ASSERT_TRUE(pointers.GetItem(1, &out));
    EXPECT_EQ(out, &second);
    EXPECT_EQ(pointers.IndexOf(&item), 1);
    // SetItemAt replaces an existing item and does not append: place 2 is beyond the single item,
    // so it answers 0.
    EXPECT_EQ(pointers.SetItemAt(2, &item), 0);

    struct Record {
        std::int16_t a;
        std::int16_t b;
        std::int32_t c;
    };
    ArrayProbe records(sizeof(Record));
    records.Reserve(3);
    EXPECT_EQ(records.BytesAllocated(), static_cast<std::int32_t>(3 * sizeof(Record)));
    // The second argument only reserves room: the count stays 0 until items are inserted. The item
    // size may differ from that of a pointer.
    LPointerArray reserved(sizeof(Record), 3);
    EXPECT_EQ(reserved.ItemSize(), sizeof(Record));
    EXPECT_EQ(reserved.Count(), 0);
}

} // namespace
