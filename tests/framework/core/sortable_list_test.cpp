/*
 * Drives TSortableList::Sort through a subclass that supplies the comparison and watches the
 * swaps. The list stores pointers to records that a test's own vector or local variable holds, so
 * those must stay in place while the list uses them. One test sorts shuffled records with many
 * repeated keys under several comparison magnitudes, the other sorts lists of zero and one item.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "framework/core/sortable_list.h"

namespace {

struct Record {
    std::int32_t key;
    std::int32_t id;
};

// Sorts records by key, answering the comparison through a chosen magnitude,
// and counts comparisons and swaps of equal records.
class RecordList : public TSortableList {
public:
    explicit RecordList(std::int32_t magnitude = 1) : magnitude_(magnitude) {}

    // Only the sign should matter to the sort: with magnitude 7, keys 3 and 5 give -7, and equal
    // keys give 0.
    std::int32_t CompareItems(void* itemA, void* itemB) override
    {
        ++comparisons;
        const std::int32_t a = static_cast<Record*>(itemA)->key;
        const std::int32_t b = static_cast<Record*>(itemB)->key;
        return a < b ? -magnitude_ : (a > b ? magnitude_ : 0);
    }

    void Swap(std::int32_t indexA, std::int32_t indexB) override
    {
        // Comparing by key also counts a swap of a position with itself.
        if (RecordAt(indexA)->key == RecordAt(indexB)->key) {
            ++equalSwaps;
        }
        TSortableList::Swap(indexA, indexB);
    }

    Record* RecordAt(std::int32_t index) const
    {
        Record* record = nullptr;
        GetItem(index, &record);
        return record;
    }

    // The item is the pointer itself, so its address is passed, not the record's.
    void Append(Record* record) { InsertAt(1, kArrayIndexLast, &record); }

    int comparisons = 0;
    int equalSwaps = 0;

private:
    std::int32_t magnitude_;
};

std::vector<Record> ShuffledRecords(std::size_t count)
{
    std::vector<Record> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        // With 1000 records the keys 0 to 99 occur four times and 100 to 299 three times, which
        // gives the sort plenty of ties.
        records[i] = {static_cast<std::int32_t>(i % 300), static_cast<std::int32_t>(i)};
    }
    std::mt19937 random(4321);
    std::shuffle(records.begin(), records.end(), random);
    return records;
}

// Subclasses may answer any positive or negative value, not only 1 and -1.
TEST(SortableListTest, SortsShuffledRecordsWithAnyMagnitude)
{
    for (std::int32_t magnitude : {1, 7, 1000000}) {
        std::vector<Record> records = ShuffledRecords(1000);
        RecordList list(magnitude);
        for (Record& record : records) {
            list.Append(&record);
        }
        list.Sort();
        ASSERT_EQ(list.Count(), 1000);
        // Positions start at 1, so the last pair checked is 999 and 1000.
        for (std::int32_t i = 1; i < list.Count(); ++i) {
            ASSERT_LE(list.RecordAt(i)->key, list.RecordAt(i + 1)->key) << "magnitude " << magnitude << " at " << i;
        }
        EXPECT_GT(list.comparisons, 0);
        EXPECT_EQ(list.equalSwaps, 0) << "magnitude " << magnitude;
    }
}

TEST(SortableListTest, TooFewItemsAreNeverCompared)
{
    Record record{1, 1};
    RecordList list;
    list.Sort();
    list.Append(&record);
    list.Sort();
    EXPECT_EQ(list.comparisons, 0);
    EXPECT_EQ(list.RecordAt(1), &record);
}

} // namespace
