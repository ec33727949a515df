/*
 * Builds keyed lists as raw bytes, hands them to TKeyedList through an array of streams, and
 * checks what the list finds, changes and writes back. Where items are written, the expected bytes
 * come from the same builder as the input, so reading and writing are held to one layout. The list
 * parses its sources while it is constructed, so they must be in the array by then, and a source
 * must be made writable before its items reach the output. Further cases feed foreign, damaged and
 * shortened streams and check what is skipped and which code is thrown.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/array.h"
#include "framework/io/file_stream.h"
#include "framework/io/handle_stream.h"
#include "framework/io/keyed_list.h"
#include "framework/io/memory_stream.h"
#include "platform/code_exception.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "platform/memory.h"

namespace {

using Bytes = std::vector<unsigned char>;
using platform::MakeFourCC;

constexpr std::int32_t kAssertion = static_cast<std::int32_t>(platform::kCodeAssertion);
// 'B' (0x42) is below 'F' (0x46), so kBookmarks comes before kFolders in key order, whatever order
// a source lists them in.
const std::uint32_t kBookmarks = MakeFourCC("BkMk");
const std::uint32_t kFolders = MakeFourCC("Fold");

// Most significant byte first: 0x00000102 is pushed as 0, 0, 1, 2. The cast keeps only the low
// eight bits of each shifted value.
void PutBig32(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
}

struct KeyItems {
    std::uint32_t key;
    std::vector<std::string> items;
};

// Layout: tag, version, key count, then for each key its code, its item count and each item as a
// length followed by that many bytes, with no padding. {kFolders, {"f"}} takes 12 + 8 + 4 + 1 = 25
// bytes. Keys are not sorted here, so they must be given in key order when the result is compared
// with what WriteTo produced.
Bytes ListBytes(const std::vector<KeyItems>& keys, std::uint32_t version = 0)
{
    Bytes bytes;
    PutBig32(bytes, MakeFourCC("KeyL"));
    PutBig32(bytes, version);
    PutBig32(bytes, static_cast<std::uint32_t>(keys.size()));
    for (const KeyItems& key : keys) {
        PutBig32(bytes, key.key);
        PutBig32(bytes, static_cast<std::uint32_t>(key.items.size()));
        for (const std::string& item : key.items) {
            PutBig32(bytes, static_cast<std::uint32_t>(item.size()));
            bytes.insert(bytes.end(), item.begin(), item.end());
        }
    }
    return bytes;
}

// Streams over test-owned blocks, and the source array that names them.
class KeyedListTest : public testing::Test {
protected:
    LStream* AddSource(const Bytes& bytes)
    {
        // The memory stream works on these bytes in place, so each block sits behind its own
        // pointer and stays put while blocks_ grows.
        blocks_.push_back(std::make_unique<Bytes>(bytes));
        Bytes& block = *blocks_.back();
        streams_.push_back(std::make_unique<LMemoryStream>(block.data(), static_cast<std::int32_t>(block.size())));
        LStream* stream = streams_.back().get();
        // The array's items are pointers, hence the address of the pointer. Appending makes the
        // order of AddSource calls the order in which the list chains items.
        sources_.InsertAt(1, kArrayIndexLast, &stream);
        return stream;
    }

    static std::string Item(TKeyedList& list, std::uint32_t key, std::int32_t n)
    {
        std::uint32_t length = 0;
        LStream* stream = nullptr;
        const std::unique_ptr<char[]> bytes = list.FindItem(key, n, length, stream);
        return bytes ? std::string(bytes.get(), length) : std::string("<none>");
    }

    // Key indexes count from 0, while item numbers count from 1. The loop ends on the flag and not
    // on the key, because 0 is also a key that can be added.
    static std::vector<std::uint32_t> Keys(const TKeyedList& list)
    {
        std::vector<std::uint32_t> keys;
        bool found = true;
        for (std::int32_t index = 0;; ++index) {
            const std::uint32_t key = list.GetKeyAt(index, found);
            if (!found) {
                EXPECT_EQ(key, 0u);
                return keys;
            }
            keys.push_back(key);
        }
    }

    static Bytes Written(TKeyedList& list)
    {
        LHandleStream out;
        list.WriteTo(out);
        // Writing has to leave the marker at the end of what was written. The bytes are then
        // copied out, since begin points into the block of the local stream.
        EXPECT_EQ(out.GetMarker(), out.GetLength());
        platform::Handle data = out.GetDataHandle();
        const char* begin = *data;
        return Bytes(begin, begin + platform::HandleSize(data));
    }

    std::vector<std::unique_ptr<Bytes>> blocks_;
    // Declared after blocks_ and so destroyed before it: no stream outlives the bytes it points
    // to.
    std::vector<std::unique_ptr<LStream>> streams_;
    LArray sources_{sizeof(LStream*)};
};

// Item numbers run on across the sources: kBookmarks has two items in the first stream, so number
// 3 is the first one of the second stream, "b1". FindItem also reports which stream holds the
// item. The second source carries version 7 and is read all the same.
TEST_F(KeyedListTest, ItemsOfOneKeyFromTwoStreamsFollowTheStreamOrder)
{
    LStream* first = AddSource(ListBytes({{kBookmarks, {"a1", "a2"}}}));
    LStream* second = AddSource(ListBytes({{kFolders, {"f"}}, {kBookmarks, {"b1", "b2", "b3"}}}, 7));
    TKeyedList list(sources_);

    EXPECT_EQ(list.CountItems(kBookmarks), 5);
    EXPECT_EQ(list.CountItems(kFolders), 1);
    EXPECT_EQ(list.CountItems(MakeFourCC("None")), 0);
    const char* expected[] = {"a1", "a2", "b1", "b2", "b3"};
    for (std::int32_t n = 1; n <= 5; ++n) {
        EXPECT_EQ(Item(list, kBookmarks, n), expected[n - 1]);
    }
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{kBookmarks, kFolders}));

    std::uint32_t length = 99;
    LStream* stream = nullptr;
    EXPECT_NE(list.FindItem(kBookmarks, 3, length, stream), nullptr);
    EXPECT_EQ(stream, second);
    EXPECT_EQ(length, 2u);
    list.FindItem(kBookmarks, 1, length, stream);
    EXPECT_EQ(stream, first);
}

TEST_F(KeyedListTest, ItemNumbersBelowOneNameTheFirstItemAndPastTheEndNothing)
{
    AddSource(ListBytes({{kBookmarks, {"one", "two"}}}));
    TKeyedList list(sources_);
    EXPECT_EQ(Item(list, kBookmarks, 0), "one");
    EXPECT_EQ(Item(list, kBookmarks, -4), "one");
    EXPECT_EQ(Item(list, kBookmarks, 2), "two");

    // A non-null stream goes into each failing look-up to show that FindItem resets it to null and
    // does not leave the old value.
    std::uint32_t length = 99;
    LStream* stream = streams_.front().get();
    EXPECT_EQ(list.FindItem(kBookmarks, 3, length, stream), nullptr);
    EXPECT_EQ(stream, nullptr);
    stream = streams_.front().get();
    EXPECT_EQ(list.FindItem(kFolders, 1, length, stream), nullptr);
    EXPECT_EQ(stream, nullptr);

    EXPECT_FALSE(list.ReplaceItem(kBookmarks, 3, nullptr, 0, 0));
    EXPECT_FALSE(list.RemoveItem(kFolders, 1));
    EXPECT_FALSE(list.RemoveItem(kBookmarks, 3));
}

// An item of length zero still yields a non-null pointer. Null means that there is no such item,
// so callers have to test the pointer and not the length.
TEST_F(KeyedListTest, AnEmptyItemIsFoundAsAnEmptyCopy)
{
    AddSource(ListBytes({{kBookmarks, {""}}}));
    TKeyedList list(sources_);
    std::uint32_t length = 99;
    LStream* stream = nullptr;
    EXPECT_NE(list.FindItem(kBookmarks, 1, length, stream), nullptr);
    EXPECT_EQ(length, 0u);
}

// The values lie on both sides of the sign bit; a signed comparison would put 0x80000000 and
// 0xFFFFFFFF before 0. The result of AddItem matches the number of distinct keys so far, not the
// key's place in the order: adding 0 gives 4 although it sorts first, and adding 0x80000000 again
// gives 4 once more.
TEST_F(KeyedListTest, KeysAreKeptInUnsignedOrder)
{
    TKeyedList list(sources_);
    EXPECT_EQ(list.AddItem(0x80000000u, nullptr, 0, 0), 1);
    EXPECT_EQ(list.AddItem(0x7FFFFFFFu, nullptr, 0, 0), 2);
    EXPECT_EQ(list.AddItem(0xFFFFFFFFu, nullptr, 0, 0), 3);
    EXPECT_EQ(list.AddItem(0u, nullptr, 0, 0), 4);
    EXPECT_EQ(list.AddItem(0x80000000u, nullptr, 0, 0), 4);
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{0u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}));
    EXPECT_EQ(list.CountItems(0x80000000u), 2);
    bool found = true;
    EXPECT_EQ(list.GetKeyAt(-1, found), 0u);
    EXPECT_FALSE(found);
}

// With nothing writable, WriteTo still produces a valid list: the 12-byte header with a key count
// of zero.
TEST_F(KeyedListTest, ItemsOfReadOnlySourcesAreNeverWritten)
{
    AddSource(ListBytes({{kBookmarks, {"shipped"}}}));
    TKeyedList list(sources_);
    Bytes empty;
    PutBig32(empty, MakeFourCC("KeyL"));
    PutBig32(empty, 0);
    PutBig32(empty, 0);
    EXPECT_EQ(Written(list), empty);
}

TEST_F(KeyedListTest, AWritableSourceAndAddedItemsAreWrittenInKeyAndChainOrder)
{
    AddSource(ListBytes({{kBookmarks, {"shipped"}}}));
    LStream* own = AddSource(ListBytes({{kBookmarks, {"mine"}}, {kFolders, {"f1", "f2"}}}));
    TKeyedList list(sources_);
    list.MakeSourceWritable(own);
    // Making a source writable takes it out of the caller's own array, so the count drops from 2
    // to 1.
    EXPECT_EQ(sources_.Count(), 1);

    LHandleStream added;
    added.WriteBlock("new!", 4);
    list.AddItem(kBookmarks, &added, 0, 4);
    // Offset and length select a range of the stream: bytes 1 and 2 of "new!" are "ew".
    EXPECT_TRUE(list.ReplaceItem(kFolders, 1, &added, 1, 2));
    EXPECT_EQ(Item(list, kFolders, 1), "ew");

    EXPECT_EQ(Written(list), ListBytes({{kBookmarks, {"mine", "new!"}}, {kFolders, {"ew", "f2"}}}));
}

// Removing "x" moves "y" up to number 1, and number 0 then names it as the first item. Once both
// are gone HasKey answers false while GetKeyAt still lists the key, so neither can stand in for
// the other. The written key count leaves the empty key out.
TEST_F(KeyedListTest, AKeyWithoutItemsStaysListedButIsNotWritten)
{
    LStream* own = AddSource(ListBytes({{kBookmarks, {"x", "y"}}, {kFolders, {"f"}}}));
    TKeyedList list(sources_);
    list.MakeSourceWritable(own);
    EXPECT_TRUE(list.RemoveItem(kBookmarks, 1));
    EXPECT_EQ(Item(list, kBookmarks, 1), "y");
    EXPECT_TRUE(list.RemoveItem(kBookmarks, 0));
    EXPECT_FALSE(list.HasKey(kBookmarks));
    EXPECT_TRUE(list.HasKey(kFolders));
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{kBookmarks, kFolders}));
    EXPECT_EQ(Written(list), ListBytes({{kFolders, {"f"}}}));
}

TEST_F(KeyedListTest, WriteEmptyWritesAnEmptyListAndRewinds)
{
    LHandleStream out;
    TKeyedList::WriteEmpty(out);
    EXPECT_EQ(out.GetMarker(), 0);
    EXPECT_EQ(out.GetLength(), 12);
    // The marker is already at 0, so the stream can serve as a source without being moved first.
    LStream* stream = &out;
    sources_.InsertAt(1, kArrayIndexLast, &stream);
    TKeyedList list(sources_);
    bool found = true;
    list.GetKeyAt(0, found);
    EXPECT_FALSE(found);
}

// A source that is too short for the tag, or starts with another one, is skipped without an error;
// the huge count after "JUNK" is not acted on. Once the tag is there, a missing rest is an error,
// as the "tag alone" case below shows.
TEST_F(KeyedListTest, StreamsWithoutTheTagContributeNothing)
{
    AddSource(Bytes{});
    AddSource(Bytes{'K', 'e', 'y'});
    AddSource(Bytes{'J', 'U', 'N', 'K', 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    AddSource(ListBytes({{kFolders, {"kept"}}}));
    TKeyedList list(sources_);
    EXPECT_EQ(Keys(list), std::vector<std::uint32_t>{kFolders});
    EXPECT_EQ(Item(list, kFolders, 1), "kept");
}

// The constructor accepts only an array whose items have the size of a stream pointer; two-byte
// items make it throw.
TEST_F(KeyedListTest, ASourceArrayOfAnotherItemSizeIsRefused)
{
    LArray shorts(sizeof(std::int16_t));
    std::int32_t code = 0;
    try {
        TKeyedList list(shorts);
    } catch (const platform::CodeException& error) {
        code = error.Code();
    }
    EXPECT_EQ(code, kAssertion);
}

// One way to spoil a good list: raise a big-endian field, cut bytes off the end, or both. Offset 0
// is the tag, which no case raises, so it can mean "none".
struct Damage {
    const char* what;
    std::size_t offset;  // of the 32-bit field to raise (0 for none)
    std::uint32_t raiseBy;
    std::size_t cutBytes;
};

TEST_F(KeyedListTest, DamagedListsAreThrownWithNothingLeaked)
{
    // 'KeyL' 0 K=2 | key N=1 L=3 "abc" | key N=1 L=2 "de"
    const Bytes good = ListBytes({{kBookmarks, {"abc"}}, {kFolders, {"de"}}});
    // Offsets into the 41 bytes of good: key count 8, first item count 16, first length 20, second
    // key 27, its item count 31, its length 35. Cutting 11 leaves 30 bytes, three of the second
    // key. Adding 2^31 sets the sign bit, which catches a count or length taken as signed.
    const Damage cases[] = {
        {"key count + 1", 8, 1, 0},
        {"key count + 2^31", 8, 0x80000000u, 0},
        {"item count + 1", 16, 1, 0},
        {"item count + 2^31", 16, 0x80000000u, 0},
        {"second item count + 1", 31, 1, 0},
        {"item length + 1", 20, 1, 0},
        {"item length + 2^31", 20, 0x80000000u, 0},
        {"last item length + 1", 35, 1, 0},
        {"last item cut short", 0, 0, 1},
        {"second key cut short", 0, 0, 11},
        {"tag alone", 0, 0, good.size() - 4},
        {"no key count", 0, 0, good.size() - 8},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.what);
        Bytes bytes = good;
        if (damage.offset != 0) {
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                value = (value << 8) | bytes[damage.offset + i];
            }
            value += damage.raiseBy;
            for (std::size_t i = 0; i < 4; ++i) {
                bytes[damage.offset + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
            }
        }
        bytes.resize(bytes.size() - damage.cutBytes);

        // Takes away only the damaged source of the previous pass. The good ones pile up, so the
        // damaged one is last and the list has already taken in items when it throws.
        sources_.RemoveAt(sources_.Count(), 1);
        AddSource(ListBytes({{kBookmarks, {"fine"}}}));
        AddSource(bytes);
        // Counted after the sources are added, so that only blocks left behind by the failed
        // constructor can change the number.
        const std::int64_t liveBlocks = platform::LiveMemoryBlockCount();
        std::int32_t code = 0;
        try {
            TKeyedList list(sources_);
        } catch (const platform::CodeException& error) {
            code = error.Code();
        }
        EXPECT_EQ(code, kAssertion);
        EXPECT_EQ(platform::LiveMemoryBlockCount(), liveBlocks);
    }
}

// The list remembers where items lie and reads their bytes only on demand, so a stream cut after
// parsing is noticed when the item is copied, by FindItem as well as by WriteTo.
TEST_F(KeyedListTest, ItemsWhoseStreamShrankAreThrownWhenCopied)
{
    Bytes bytes = ListBytes({{kBookmarks, {"first", "last"}}});
    platform::Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(bytes.size()));
    std::memcpy(*handle, bytes.data(), bytes.size());
    LHandleStream own(handle);
    LStream* stream = &own;
    sources_.InsertAt(1, kArrayIndexLast, &stream);
    TKeyedList list(sources_);
    list.MakeSourceWritable(&own);

    // The list is 37 bytes long with "last" in bytes 33 to 36. Cutting one byte spoils that item
    // alone; "first" ends at byte 28.
    own.SetLength(own.GetLength() - 1);
    EXPECT_EQ(Item(list, kBookmarks, 1), "first");
    std::uint32_t length = 0;
    LStream* from = nullptr;
    std::int32_t code = 0;
    try {
        list.FindItem(kBookmarks, 2, length, from);
    } catch (const platform::CodeException& error) {
        code = error.Code();
    }
    EXPECT_EQ(code, kAssertion);

    LHandleStream out;
    code = 0;
    try {
        list.WriteTo(out);
    } catch (const platform::CodeException& error) {
        code = error.Code();
    }
    EXPECT_EQ(code, kAssertion);
}

TEST_F(KeyedListTest, AListRoundTripsThroughAFile)
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::string folder = (std::filesystem::path(cache != nullptr ? cache : "/tmp") / "keyed-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so folder holds the real name afterwards.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    platform::FileSpec spec;
    platform::MakeFileSpec(std::filesystem::path(folder) / "Bookmarks", spec);
    LFileStream file(spec);
    file.CreateNewDataFile(0, 0, 0);
    file.OpenDataFork(3);

    LStream* own = AddSource(ListBytes({{kFolders, {"f"}}, {kBookmarks, {"one", "two"}}}));
    TKeyedList list(sources_);
    list.MakeSourceWritable(own);
    list.WriteTo(file);
    EXPECT_EQ(file.GetMarker(), file.GetLength());

    // Writing left the marker at the end; the second list has to start reading at the tag.
    file.SetMarker(0, platform::PositionMode::FromStart);
    LArray fromFile(sizeof(LStream*));
    LStream* fileStream = &file;
    fromFile.InsertAt(1, kArrayIndexLast, &fileStream);
    TKeyedList reread(fromFile);
    // The source listed kFolders first; the reread list has the keys in sorted order.
    EXPECT_EQ(Keys(reread), (std::vector<std::uint32_t>{kBookmarks, kFolders}));
    EXPECT_EQ(Item(reread, kBookmarks, 2), "two");
    EXPECT_EQ(Item(reread, kFolders, 1), "f");
}

} // namespace
