/*
 * Checks the item file format and how TItemFile reads, changes and rewrites it. A file is a
 * header, a directory of 28-byte entries and the items' data; helpers build such files byte by
 * byte, and the tests compare what is on disk after closing with what they expect. Items handed
 * out for writing live in memory streams until a save packs everything into a new file. Closing
 * saves unless Save or DiscardChanges came first, so tests that must leave the file alone discard.
 * Damaged directories, lack of memory and a full disk must all leave the old bytes in place, and
 * the last tests cover the memory stream's growth by itself.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/item_file.h"
#include "app/item_handle_stream.h"
#include "framework/io/stream.h"
#include "platform/big_endian_writer.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/file_spec.h"
#include "platform/memory.h"
#include "tests/platform/file_test_support.h"
#include "tests/support/code_of.h"

namespace {

using orvanta_test::DotEntries;
using orvanta_test::PermissionBits;
using orvanta_test::RunInChild;

constexpr platform::FourCC kItemPref = platform::MakeFourCC("gPRF");
constexpr platform::FourCC kItemPlace = platform::MakeFourCC("WPOS");

// One item as stored: its keys and bytes, and where the directory puts it.
struct ItemFixture {
    platform::FourCC type;
    std::int32_t id;
    std::string bytes;
};

// The bytes of an item file: the header (20 bytes, or 16 for version 0), the
// directory, then the data in the order given. gap puts that many filler
// bytes before each item's data, as an old writer might have.
std::string ItemFileBytes(const std::vector<ItemFixture>& items, std::int32_t version = 1, std::size_t gap = 0)
{
    platform::BigEndianWriter out;
    out.Put32(TItemFile::kMagic);
    out.Put32(static_cast<std::uint32_t>(version));
    if (version > 0) {
        out.Put32(0);
    }
    out.Put32(0);
    out.Put32(static_cast<std::uint32_t>(items.size()));
    // Offsets count from the start of the file. Three items in version 1 put the first at 20 + 3 *
    // 28 = 104, in version 0 at 16 + 84 = 100.
    std::size_t position = out.Size() + 28 * items.size();
    for (const ItemFixture& item : items) {
        // Matches the filler written before this item's data in the second loop; the two loops
        // must advance alike or the offsets point at the wrong bytes.
        position += gap;
        out.PutFourCC(item.type);
        out.Put32(static_cast<std::uint32_t>(item.id));
        out.Put32(static_cast<std::uint32_t>(position));
        out.Put32(static_cast<std::uint32_t>(item.bytes.size()));
        out.PutZeros(12);
        position += item.bytes.size();
    }
    for (const ItemFixture& item : items) {
        out.PutBytes(std::string(gap, '~'));
        out.PutBytes(item.bytes);
    }
    return {out.Bytes().begin(), out.Bytes().end()};
}

platform::FileSpec ItemSpec(const std::filesystem::path& path)
{
    platform::FileSpec spec;
    platform::MakeFileSpec(path, spec);
    return spec;
}

// The whole item as FindItem hands it out; checks that one byte more is
// refused rather than read from whatever follows.
std::string ReadItem(TItemFile& file, platform::FourCC type, std::int32_t id)
{
    // Start values that FindItem has to overwrite, so that the zeros expected for an absent item
    // are known to come from it.
    std::int32_t offset = -1;
    std::int32_t length = -1;
    LStream* stream = file.FindItem(type, id, offset, length);
    if (stream == nullptr) {
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(length, 0);
        // A marker rather than an empty string, since an item may exist with no bytes.
        return "<none>";
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    // For a stored item the offset is its place in the file, for a written one 0 in its own
    // stream, so the same steps read both.
    stream->SetMarker(offset, platform::PositionMode::FromStart);
    stream->ReadBlock(bytes.data(), length);
    return bytes;
}

void WriteItem(TItemFile& file, platform::FourCC type, std::int32_t id, const std::string& bytes)
{
    LStream* stream = file.GetItemStream(type, id);
    ASSERT_NE(stream, nullptr);
    stream->WriteBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// Two types, a negative id and bytes with a leading zero, whose length is given because the string
// would otherwise end at that zero. The data is 11 + 6 + 4 = 21 bytes, which makes a version 1
// file of 125.
const std::vector<ItemFixture> kThreeItems = {
    {kItemPref, 128, "preferences"},
    {kItemPlace, 200, "place!"},
    {kItemPref, -7, std::string("\0\x01\x02\xff", 4)},
};

TEST(ItemFile, ANewFileIsAHeaderWithNoItems)
{
    ScratchFolder scratch;
    const std::filesystem::path path = scratch / "OV Meridane Prefs";
    {
        TItemFile file(ItemSpec(path));
        EXPECT_TRUE(file.Directory().empty());
        EXPECT_EQ(ReadItem(file, kItemPref, 128), "<none>");
    }
    // Magic and version 1, then twelve zero bytes, the last four of them the item count: 20 bytes
    // in all.
    const std::string expected = std::string("\x0b\xd1\x6a\x6d\x00\x00\x00\x01", 8) + std::string(12, '\0');
    EXPECT_EQ(ReadWholeFile(path), expected);
    // The mask can be read just by setting it, so it is put back at once. With a mask of 022 the
    // file must have mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(PermissionBits(path), 0666U & ~mask);
    EXPECT_TRUE(DotEntries(scratch.Path()).empty());
}

// Opening and closing packs the items in directory order; an item handed out
// twice keeps only its second content; one left empty is saved empty; reading
// a written item gives its memory stream at offset 0.
TEST(ItemFile, ClosingWritesEveryItemPackedWithItsLatestContent)
{
    ScratchFolder scratch;
    const std::filesystem::path path = scratch / "items";
    // The gap of 5 puts the first item at 109. Closing without any change still has to move it to
    // 104.
    WriteWholeFile(path, ItemFileBytes(kThreeItems, 1, 5));
    {
        TItemFile file(ItemSpec(path));
        EXPECT_EQ(file.Version(), 1);
        EXPECT_EQ(ReadItem(file, kItemPlace, 200), "place!");
    }
    EXPECT_EQ(ReadWholeFile(path), ItemFileBytes(kThreeItems));

    {
        TItemFile file(ItemSpec(path));
        auto* first = dynamic_cast<THandleStream*>(file.GetItemStream(kItemPref, 128));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GrowStep(), 21);   // the stored length + 10
        first->WriteBlock("dropped", 7);
        auto* second = dynamic_cast<THandleStream*>(file.GetItemStream(kItemPref, 128));
        ASSERT_NE(second, nullptr);
        // Asking again for a key already handed out gives a new empty stream, so what was written
        // to the first one is lost.
        EXPECT_EQ(second->GrowStep(), 510);
        EXPECT_EQ(second->GetLength(), 0);
        second->WriteBlock("kept", 4);
        // Nothing is written to this one: handing it out is enough to empty the stored item.
        ASSERT_NE(file.GetItemStream(kItemPlace, 200), nullptr);
        auto* added = dynamic_cast<THandleStream*>(file.GetItemStream(kItemPlace, 300));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GrowStep(), 500);
        added->WriteBlock("new", 3);

        std::int32_t offset = -1;
        std::int32_t length = -1;
        EXPECT_EQ(file.FindItem(kItemPref, 128, offset, length), second);
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(length, 4);
        EXPECT_EQ(ReadItem(file, kItemPref, 128), "kept");
        file.Save();
        // After a save the file hands out nothing, not even an item that was left untouched.
        EXPECT_EQ(ReadItem(file, kItemPref, -7), "<none>");
    }
    // Changed items keep their place in the directory, and the new key comes last.
    EXPECT_EQ(ReadWholeFile(path), ItemFileBytes({{kItemPref, 128, "kept"},
                                                  {kItemPlace, 200, ""},
                                                  kThreeItems[2],
                                                  {kItemPlace, 300, "new"}}));
}

TEST(ItemFile, DiscardingChangesLeavesTheFileAsItWas)
{
    ScratchFolder scratch;
    const std::filesystem::path path = scratch / "items";
    // Closing would squeeze out the gaps, so finding them still there proves that nothing was
    // written.
    const std::string gapped = ItemFileBytes(kThreeItems, 1, 3);
    WriteWholeFile(path, gapped);
    {
        TItemFile file(ItemSpec(path));
        WriteItem(file, kItemPref, 128, "changed");
        WriteItem(file, kItemPref, 999, "added");
        file.DiscardChanges();
    }
    EXPECT_EQ(ReadWholeFile(path), gapped);
}

TEST(ItemFile, TheFirstOfTwoEntriesWithOneKeyWinsAndReadsStopAtTheItemsEnd)
{
    ScratchFolder scratch;
    const std::filesystem::path path = scratch / "items";
    // The data starts at 20 + 2 * 28 = 76, so "first" fills 76 to 80 and "second" begins at 81,
    // right where a read past the end would land.
    WriteWholeFile(path, ItemFileBytes({{kItemPref, 5, "first"}, {kItemPref, 5, "second"}}));
    TItemFile file(ItemSpec(path));
    EXPECT_EQ(ReadItem(file, kItemPref, 5), "first");

    std::int32_t offset = 0;
    std::int32_t length = 0;
    LStream* stream = file.FindItem(kItemPref, 5, offset, length);
    stream->SetMarker(offset + length - 1, platform::PositionMode::FromStart);
    EXPECT_EQ(stream->ReadInt8(), 't');
    EXPECT_EQ(CodeOf([stream] { stream->ReadInt8(); }), platform::kCodeAssertion);
    // Three bytes are left from here, one too few for the four of an integer. The read must fail
    // as a whole instead of borrowing from "second".
    stream->SetMarker(offset + 2, platform::PositionMode::FromStart);
    EXPECT_EQ(CodeOf([stream] { stream->ReadInt32(); }), platform::kCodeAssertion);
    file.DiscardChanges();
}

TEST(ItemFile, AVersionZeroFileHasASixteenByteHeader)
{
    ScratchFolder scratch;
    const std::filesystem::path path = scratch / "items";
    WriteWholeFile(path, ItemFileBytes(kThreeItems, 0));
    {
        TItemFile file(ItemSpec(path));
        EXPECT_EQ(file.Version(), 0);
        for (const ItemFixture& item : kThreeItems) {
            EXPECT_EQ(ReadItem(file, item.type, item.id), item.bytes);
        }
    }
    // Closing upgrades the file to version 1, so the header grows by four bytes and each offset
    // with it.
    EXPECT_EQ(ReadWholeFile(path), ItemFileBytes(kThreeItems));
}

TEST(ItemFile, AFileWithoutTheMagicOpensEmptyAndIsReplacedByAValidOne)
{
    // The first text has room for a header but no magic, the second is cut off inside the magic.
    // Both count as foreign files and open empty, unlike a file whose magic is whole and whose
    // header is short, which is refused.
    for (const std::string& content : {std::string("Not an item file at all, but long enough"), std::string("\x0b\xd1")}) {
        ScratchFolder scratch;
        const std::filesystem::path path = scratch / "items";
        WriteWholeFile(path, content);
        {
            TItemFile file(ItemSpec(path));
            EXPECT_TRUE(file.Directory().empty());
            WriteItem(file, kItemPref, 131, "state");
        }
        EXPECT_EQ(ReadWholeFile(path), ItemFileBytes({{kItemPref, 131, "state"}}));
    }
}

// A directory entry's bytes: type, id, offset, length, reserved.
std::string DamagedEntry(std::int32_t offset, std::int32_t length)
{
    platform::BigEndianWriter out;
    out.PutFourCC(kItemPref);
    out.Put32(1);
    out.Put32(static_cast<std::uint32_t>(offset));
    out.Put32(static_cast<std::uint32_t>(length));
    out.PutZeros(12);
    return {out.Bytes().begin(), out.Bytes().end()};
}

// A version-1 header with the count given, followed by the rest.
std::string DamagedFile(std::int32_t count, const std::string& rest)
{
    platform::BigEndianWriter out;
    out.Put32(TItemFile::kMagic);
    out.Put32(1);
    // The two header words between the version and the count.
    out.PutZeros(8);
    out.Put32(static_cast<std::uint32_t>(count));
    return std::string(out.Bytes().begin(), out.Bytes().end()) + rest;
}

TEST(ItemFile, ADirectoryThatDoesNotFitTheFileIsRefusedAndTheFileKept)
{
    const std::string data(16, 'd');   // the file's last 16 bytes, at offset 48
    // The file is 20 + 28 + 16 = 64 bytes long. A count of 2 would need a directory up to 76, and
    // 48 + 17 = 65 is one byte too far. 0x7FFFFFF0 + 0x20 passes the largest signed 32-bit value,
    // so a sum kept in 32 bits could turn negative and seem to fit.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"count -1", DamagedFile(-1, DamagedEntry(48, 4) + data)},
        {"count one beyond the directory", DamagedFile(2, DamagedEntry(48, 4) + data)},
        {"count 2^31 - 1", DamagedFile(std::numeric_limits<std::int32_t>::max(), DamagedEntry(48, 4) + data)},
        {"negative offset", DamagedFile(1, DamagedEntry(-1, 4) + data)},
        {"negative length", DamagedFile(1, DamagedEntry(48, -1) + data)},
        {"one byte past the end", DamagedFile(1, DamagedEntry(48, 17) + data)},
        {"a pair beyond 32 bits", DamagedFile(1, DamagedEntry(0x7FFFFFF0, 0x20) + data)},
        {"the in-memory length", DamagedFile(1, DamagedEntry(0, -9999) + data)},
        {"a header cut short", DamagedFile(0, "").substr(0, 18)},
    };
    ScratchFolder scratch;
    const std::filesystem::path path = scratch / "items";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWholeFile(path, c.bytes);
        // No destructor runs for an object whose constructor throws, so the blocks it had taken
        // must be given back before the exception leaves.
        const std::int64_t blocksBefore = platform::LiveMemoryBlockCount();
        EXPECT_EQ(CodeOf([&] { TItemFile file(ItemSpec(path)); }), platform::kCodeAssertion);
        EXPECT_EQ(platform::LiveMemoryBlockCount(), blocksBefore);
        EXPECT_EQ(ReadWholeFile(path), c.bytes);
    }
    // The last byte of the data is still inside.
    WriteWholeFile(path, DamagedFile(1, DamagedEntry(48, 16) + data));
    // 48 + 16 = 64, exactly the file's length, so the bounds check must let the end itself
    // through.
    TItemFile file(ItemSpec(path));
    EXPECT_EQ(ReadItem(file, kItemPref, 1), data);
    file.DiscardChanges();
}

// Every truncation of a three-item file, and every byte of it set to 0x00 and
// to 0xFF: the file either opens, every item then reading within its bounds,
// or is refused with 'asrt'.
TEST(ItemFile, EveryTruncationAndByteDamageOpensWithinBoundsOrIsRefused)
{
    const std::string whole = ItemFileBytes(kThreeItems);
    std::vector<std::string> damaged;
    // 125 truncations, from 0 to 124 bytes, and two damaged copies for each of the 125 bytes make
    // 375 files.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        damaged.push_back(whole.substr(0, size));
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (const char value : {'\x00', '\xff'}) {
            std::string bytes = whole;
            bytes[at] = value;
            damaged.push_back(bytes);
        }
    }
    ScratchFolder scratch;
    const std::filesystem::path path = scratch / "items";
    int opened = 0;
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        WriteWholeFile(path, damaged[i]);
        const std::int32_t code = CodeOf([&] {
            TItemFile file(ItemSpec(path));
            for (const ItemDirectoryEntry& entry : file.Directory()) {
                const std::string item = ReadItem(file, entry.type, entry.id);
                // No item can be longer than the file it came from, whatever its directory entry
                // says.
                EXPECT_LE(static_cast<std::int64_t>(item.size()), static_cast<std::int64_t>(damaged[i].size()));
            }
            // Without this, closing would write a repacked file and the comparison below would
            // fail.
            file.DiscardChanges();
            ++opened;
        });
        EXPECT_TRUE(code == 0 || code == platform::kCodeAssertion) << code;
        EXPECT_EQ(ReadWholeFile(path), damaged[i]);
    }
    // Both outcomes must occur; a TItemFile that refused or accepted every file would otherwise
    // pass.
    EXPECT_GT(opened, 0);
    EXPECT_LT(opened, static_cast<int>(damaged.size()));
}

TEST(ItemFile, AnOpenFailureOtherThanAMissingFileIsPassedOnAndNothingIsMade)
{
    ScratchFolder scratch;
    // A missing file opens empty, but a missing parent folder is an error, and the folder is not
    // created.
    EXPECT_EQ(CodeOf([&] { TItemFile file(ItemSpec(scratch / "missing" / "items")); }), platform::kErrFolderNotFound);
    EXPECT_FALSE(std::filesystem::exists(scratch / "missing"));
    std::filesystem::create_directory(scratch / "folder");
    EXPECT_NE(CodeOf([&] { TItemFile file(ItemSpec(scratch / "folder")); }), 0);
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "folder"));
}

TEST(ItemFile, ASaveThatCannotHaveOneItemsBufferThrowsAndLeavesTheOldFile)
{
    ScratchFolder scratch;
    const std::filesystem::path path = scratch / "items";
    const std::string old = ItemFileBytes({kThreeItems[0], {kItemPref, 2, std::string(1000, 'b')}, kThreeItems[1]});
    WriteWholeFile(path, old);
    // One byte less than the item of 1000, which was not changed: a save copies every item, so it
    // needs a buffer for that one too.
    SetItemBufferLimitForTesting(999);
    {
        TItemFile file(ItemSpec(path));
        WriteItem(file, kItemPref, 3, "new");
        EXPECT_EQ(CodeOf([&] { file.Save(); }), platform::kErrOutOfMemory);
        EXPECT_EQ(ReadWholeFile(path), old);
        EXPECT_TRUE(DotEntries(scratch.Path()).empty());

        // The save ran: the destructor neither saves again nor writes a line.
        testing::internal::CaptureStderr();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Unsaved, the destructor reports the failure in one line naming the file.
    testing::internal::CaptureStderr();
    // The save happens in the destructor here, and its failure must not come out as an exception:
    // CodeOf sees 0.
    EXPECT_EQ(CodeOf([&] { TItemFile file(ItemSpec(path)); }), 0);
    const std::string line = testing::internal::GetCapturedStderr();
    // The limit is global to the process, so it is lifted before later tests save anything.
    SetItemBufferLimitForTesting(-1);
    EXPECT_NE(line.find(path.string()), std::string::npos) << line;
    EXPECT_NE(line.find("-108"), std::string::npos) << line;
    // The first newline is also the last character, so there is exactly one line.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_TRUE(DotEntries(scratch.Path()).empty());
}

TEST(ItemFile, ASaveBeyondTheFileSizeLimitThrowsAndLeavesTheOldFile)
{
    ScratchFolder scratch;
    const std::filesystem::path path = scratch / "items";
    // 20 + 56 + 11 + 3000 = 3087 bytes, below the limit of 4096. With the third item of 2000 bytes
    // the new file would need 5115, so the write fails part of the way through.
    const std::string old = ItemFileBytes({kThreeItems[0], {kItemPref, 2, std::string(3000, 'o')}});
    WriteWholeFile(path, old);
    // SIGXFSZ is ignored so that the limit arrives as a write error.
    const int status = RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // The hard limit is lowered as well, which an ordinary process cannot undo; this is why it
        // happens in a child.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        TItemFile file(ItemSpec(path));
        file.GetItemStream(kItemPref, 3)->WriteBlock(std::string(2000, 'n').data(), 2000);
        return CodeOf([&] { file.Save(); }) == platform::kErrDiskFull ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_TRUE(DotEntries(scratch.Path()).empty());
}

TEST(ItemHandleStream, TheGrowStepIsClampedAndTheHandleGrowsOneStepBeyond)
{
    // Steps are held between 20 and 1000000; a negative one ends up at the lower bound.
    const struct {
        std::int32_t asked;
        std::int32_t used;
    } steps[] = {{5, 20}, {20, 20}, {510, 510}, {1000000, 1000000}, {2000000, 1000000}, {-3, 20}};
    for (const auto& step : steps) {
        EXPECT_EQ(THandleStream(step.asked).GrowStep(), step.used) << step.asked;
    }

    THandleStream stream(20);
    // No storage is taken until something is written.
    EXPECT_EQ(stream.Capacity(), 0);
    std::int32_t count = 25;
    EXPECT_EQ(stream.PutBytes("abcdefghijklmnopqrstuvwxy", count), platform::kNoError);
    EXPECT_EQ(count, 25);
    // Capacity is the next multiple of the step above the length: 25 gives 40, and a length of
    // exactly 40 gives 60, not 40.
    EXPECT_EQ(stream.Capacity(), 40);
    EXPECT_EQ(stream.GetLength(), 25);
    stream.SetLength(40);
    EXPECT_EQ(stream.Capacity(), 60);
    stream.SetLength(25);
    // Shrinking keeps the storage.
    EXPECT_EQ(stream.Capacity(), 60);

    char bytes[10] = {};
    stream.SetMarker(20, platform::PositionMode::FromStart);
    count = 10;
    // A short read reports an error and still delivers what was there: from 20 to 25 there are
    // five bytes, count says so, and the marker stands at the end.
    EXPECT_EQ(stream.GetBytes(bytes, count), platform::kErrReadFailed);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(std::string(bytes, 5), "uvwxy");
    EXPECT_EQ(stream.GetMarker(), 25);
    EXPECT_EQ(stream.ReadData(bytes, 4), 0);
}

TEST(ItemHandleStream, AReservationBeyondThirtyTwoBitsFailsLikeAFailedGrow)
{
    THandleStream stream(1000000);
    stream.WriteBlock("abc", 3);
    // The length itself fits in 32 bits, but rounded up to the step it becomes 2148000000, above
    // the limit of 2147483647.
    EXPECT_EQ(CodeOf([&] { stream.SetLength(std::numeric_limits<std::int32_t>::max() - 5); }),
              platform::kErrOutOfMemory);
    EXPECT_EQ(CodeOf([&] { stream.SetLength(-1); }), platform::kErrBadParameter);
    // Both refused calls leave the stream as it was, with its three bytes and one step of storage.
    EXPECT_EQ(stream.GetLength(), 3);
    EXPECT_EQ(stream.Capacity(), 1000000);
}

} // namespace
