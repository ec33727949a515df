/*
 * Runs one set of tests over memory, handle and file streams, then checks what is particular to
 * each. The parameter picks the stream that the fixture builds, and its helpers say where the
 * kinds differ: a memory stream cannot grow, and a file stream reports a short read with another
 * code. Calls that take a count by reference return an error code, whereas block and typed calls
 * throw it. All kinds share one marker that reads and writes advance, so tests rewind before they
 * read back what they wrote.
 */
#include <gtest/gtest.h>

#include "tests/support/code_of.h"

#include <stdlib.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/io/file_stream.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "framework/core/pascal_string.h"
#include "platform/code_exception.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "platform/memory.h"

namespace {

using Bytes = std::vector<unsigned char>;
using platform::PositionMode;

enum class Kind { Memory, Handle, File };

// Supplies the last part of each test's name, such as
// AllStreams/StreamTest.ValuesAreBigEndian/File. GoogleTest needs these names to be unique and
// free of spaces.
std::string KindName(const testing::TestParamInfo<Kind>& info)
{
    switch (info.param) {
    case Kind::Memory:
        return "Memory";
    case Kind::Handle:
        return "Handle";
    case Kind::File:
        return "File";
    }
    return "Unknown";
}

// A fresh folder under the test run's private cache folder.
std::filesystem::path ScratchPath()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::string pattern = (std::filesystem::path(cache != nullptr ? cache : "/tmp") / "streams-XXXXXX").string();
    // The function returns a value, so it cannot use ASSERT_NE; it records the failure and goes
    // on.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
    }
    return pattern;
}

// Opens a new file for reading and writing.
std::unique_ptr<LFileStream> NewFileStream(const std::filesystem::path& path)
{
    platform::FileSpec spec;
    platform::MakeFileSpec(path, spec);
    auto stream = std::make_unique<LFileStream>(spec);
    // The file has to exist before its data fork can be opened.
    stream->CreateNewDataFile(0, 0, 0);
    stream->OpenDataFork(3);
    return stream;
}

// Every byte of the stream; the marker is kept.
Bytes Contents(LStream& stream)
{
    const std::int32_t marker = stream.GetMarker();
    Bytes bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, PositionMode::FromStart);
    // Shrinks the result to the count really read, so a short read shows up as missing bytes and
    // not as zeros at the end.
    bytes.resize(static_cast<std::size_t>(stream.ReadData(bytes.data(), static_cast<std::int32_t>(bytes.size()))));
    stream.SetMarker(marker, PositionMode::FromStart);
    return bytes;
}

// Makes a stream of the test's kind holding the given bytes, marker 0. The
// memory stream's block is exactly that size.
class StreamTest : public testing::TestWithParam<Kind> {
protected:
    LStream& Holding(const Bytes& bytes)
    {
        switch (GetParam()) {
        case Kind::Memory:
            // The stream works on this copy in place, so the copy is a member and lives as long as
            // the stream.
            block_ = bytes;
            stream_ = std::make_unique<LMemoryStream>(block_.data(), static_cast<std::int32_t>(block_.size()));
            break;
        case Kind::Handle: {
            platform::Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(bytes.size()));
            // The data pointer of an empty vector may be null, which memcpy must not be given even
            // for zero bytes.
            if (!bytes.empty()) {
                std::memcpy(*handle, bytes.data(), bytes.size());
            }
            stream_ = std::make_unique<LHandleStream>(handle);
            break;
        }
        case Kind::File: {
            auto file = NewFileStream(ScratchPath() / "stream.dat");
            file->WriteBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
            // Writing the contents moved the marker to the end, while every kind has to start at
            // 0.
            file->SetMarker(0, PositionMode::FromStart);
            stream_ = std::move(file);
            break;
        }
        }
        // The reference stays valid until the next call, which replaces stream_.
        return *stream_;
    }

    bool Grows() const { return GetParam() != Kind::Memory; }
    // The code a read reports when the stream holds fewer bytes than asked for.
    std::int16_t ShortReadError() const
    {
        return GetParam() == Kind::File ? platform::kErrEndOfFile : platform::kErrReadFailed;
    }

    Bytes block_;
    std::unique_ptr<LStream> stream_;
};

// One move from marker 8 in a stream of 10 bytes. The clamped value applies to the handle stream
// as well. A fileMarker of -1 means that the file's marker is not checked after the refusal.
struct MarkerCase {
    std::int32_t offset;
    PositionMode mode;
    std::int32_t clampedMarker;  // memory streams
    std::int16_t fileError;      // file stream, which refuses instead of clamping
    std::int32_t fileMarker;
};

// FromEnd counts backwards, so 3 means 10 - 3 = 7 and -2 aims at 12, past the end. From marker 8,
// a FromMark offset of 10 aims at 18: memory and handle streams stop at 10 without an error, while
// the file stream throws the end-of-file code and also ends up at 10.
TEST_P(StreamTest, SetMarkerClampsOrRefusesOutsideTheStream)
{
    const MarkerCase cases[] = {
        {4, PositionMode::FromStart, 4, 0, 4},
        {-5, PositionMode::FromStart, 0, platform::kErrPositionBeforeStart, -1},
        {10, PositionMode::FromMark, 10, platform::kErrEndOfFile, 10},
        {-3, PositionMode::FromMark, 5, 0, 5},
        {0, PositionMode::FromEnd, 10, 0, 10},
        {3, PositionMode::FromEnd, 7, 0, 7},
        {11, PositionMode::FromEnd, 0, platform::kErrPositionBeforeStart, -1},
        {-2, PositionMode::FromEnd, 10, platform::kErrEndOfFile, 10},
    };
    LStream& stream = Holding(Bytes(10, 0xAA));
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " mode " << static_cast<int>(c.mode));
        // Put back before every case, since the FromMark rows are worked out from 8.
        stream.SetMarker(8, PositionMode::FromStart);
        const std::int32_t code = CodeOf([&] { stream.SetMarker(c.offset, c.mode); });
        if (GetParam() == Kind::File) {
            EXPECT_EQ(code, c.fileError);
            if (c.fileMarker >= 0) {
                EXPECT_EQ(stream.GetMarker(), c.fileMarker);
            }
        } else {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(stream.GetMarker(), c.clampedMarker);
        }
    }
    if (GetParam() != Kind::File) {
        stream.SetMarker(6, PositionMode::FromStart);
        // A mode other than the three used above leaves the marker where it was.
        stream.SetMarker(1, static_cast<PositionMode>(9));
        EXPECT_EQ(stream.GetMarker(), 6);
    }
}

// PutBytes returns its error and changes count to what was written: 10 for streams that grow, 6
// for the six-byte memory stream. WriteBlock throws instead. From marker 4 its ten bytes end at
// 14, or after the two that still fit in memory.
TEST_P(StreamTest, WritingPastTheEndGrowsOrWritesWhatFits)
{
    LStream& stream = Holding(Bytes(6, 0));
    const Bytes ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::int32_t count = 10;
    const platform::ErrorCode error = stream.PutBytes(ten.data(), count);
    if (Grows()) {
        EXPECT_EQ(error, 0);
        EXPECT_EQ(count, 10);
        EXPECT_EQ(stream.GetLength(), 10);
        EXPECT_EQ(Contents(stream), ten);
    } else {
        EXPECT_EQ(error, platform::kErrWriteFailed);
        EXPECT_EQ(count, 6);
        EXPECT_EQ(stream.GetLength(), 6);
        EXPECT_EQ(Contents(stream), Bytes(ten.begin(), ten.begin() + 6));
    }
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());

    stream.SetMarker(4, PositionMode::FromStart);
    const std::int32_t code = CodeOf([&] { stream.WriteBlock(ten.data(), 10); });
    EXPECT_EQ(code, Grows() ? 0 : platform::kErrWriteFailed);
    EXPECT_EQ(stream.GetLength(), Grows() ? 14 : 6);
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
}

// The same two bytes 0x80 0x00 read as -32768 through ReadSInt16 and as 32768 through ReadInt16:
// the plain name is the unsigned one here. The twelve bytes prepared are exactly 8 + 2 + 2, so the
// memory stream has room too.
TEST_P(StreamTest, ValuesAreBigEndian)
{
    LStream& stream = Holding(Bytes(12, 0));
    EXPECT_EQ(stream.WriteDouble(1.0), 8);
    EXPECT_EQ(stream.WriteInt16(0x1234), 2);
    EXPECT_EQ(stream.WriteSInt16(-32768), 2);
    EXPECT_EQ(Contents(stream), (Bytes{0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0x80, 0x00}));

    stream.SetMarker(10, PositionMode::FromStart);
    EXPECT_EQ(stream.ReadSInt16(), -32768);
    stream.SetMarker(10, PositionMode::FromStart);
    EXPECT_EQ(stream.ReadInt16(), 32768);
}

// The length byte promises five characters and only two follow. The read uses up all three bytes
// before it throws, and the buffer's length byte is left at 0, so the caller holds a valid empty
// string.
TEST_P(StreamTest, ShortPStringIsThrown)
{
    LStream& stream = Holding(Bytes{5, 'a', 'b'});
    unsigned char buffer[256] = {};
    EXPECT_EQ(CodeOf([&] { stream.ReadPString(buffer); }), ShortReadError());
    EXPECT_EQ(buffer[0], 0) << "a short string never claims characters it does not have";
    EXPECT_EQ(stream.GetMarker(), 3);
}

TEST_P(StreamTest, ShortBlockReadIsThrown)
{
    LStream& stream = Holding(Bytes{1, 2, 3});
    unsigned char buffer[4] = {};
    EXPECT_EQ(CodeOf([&] { stream.ReadBlock(buffer, 4); }), ShortReadError());
    // The failed block read consumed the three bytes that were there. ReadData reports a shortage
    // through its count, here 0, and does not throw.
    EXPECT_EQ(stream.ReadData(buffer, 4), 0);
}

TEST_P(StreamTest, ShortTypedReadIsThrownLikeAShortBlock)
{
    LStream& stream = Holding(Bytes{0x12, 0x3F, 0xF0});
    struct ShortRead {
        std::int32_t marker;
        std::function<void(LStream&)> read;
    };
    // Each marker leaves too few of the three bytes: three for a 32-bit value, two for a double,
    // one for a 16-bit value and none for a single byte.
    const ShortRead reads[] = {
        {0, [](LStream& s) { s.ReadSInt32(); }}, {0, [](LStream& s) { s.ReadInt32(); }},
        {0, [](LStream& s) { s.ReadFloat(); }},  {1, [](LStream& s) { s.ReadDouble(); }},
        {2, [](LStream& s) { s.ReadInt16(); }},  {2, [](LStream& s) { s.ReadSInt16(); }},
        {3, [](LStream& s) { s.ReadUInt8(); }},  {3, [](LStream& s) { s.ReadInt8(); }},
        {3, [](LStream& s) { s.ReadChar(); }},
    };
    for (const ShortRead& shortRead : reads) {
        // Set before every read, because a failed read may have moved the marker.
        stream.SetMarker(shortRead.marker, PositionMode::FromStart);
        EXPECT_EQ(CodeOf([&] { shortRead.read(stream); }), ShortReadError()) << "from byte " << shortRead.marker;
    }

    stream.SetMarker(1, PositionMode::FromStart);
    EXPECT_EQ(stream.ReadInt16(), 0x3FF0) << "a value that fits is still read";
    EXPECT_EQ(CodeOf([&] { stream.ReadUInt8(); }), ShortReadError());
}

TEST_P(StreamTest, TypedValuesRoundTrip)
{
    // The memory stream cannot grow, so it gets 64 bytes for the 43 written below. The others
    // start empty and have to grow.
    LStream& stream = Holding(GetParam() == Kind::Memory ? Bytes(64, 0) : Bytes{});
    const float floatValue = -2.5f;
    std::int32_t written = 0;
    written += stream.WriteInt8(-128);
    written += stream.WriteChar('\xE9');
    written += stream.WriteBoolean(true);
    written += stream.WriteBoolean(false);
    written += stream.WriteInt16(0xFFFF);
    written += stream.WriteSInt16(-2);
    written += stream.WriteInt32(0xDEADBEEF);
    written += stream.WriteSInt32(std::numeric_limits<std::int32_t>::min());
    // Far too small for a float, so a detour through single precision would turn it into zero and
    // fail the comparison.
    written += stream.WriteDouble(-1.0e-300);
    written += stream.WriteDouble(std::numeric_limits<double>::infinity());
    // Stores the float's bit pattern as a 32-bit integer, which ReadFloat later takes back as a
    // real.
    written += stream.WriteInt32(std::bit_cast<std::uint32_t>(floatValue));
    written += stream.WritePString(LPascalString255("Orion"));
    // A null string is written as a single zero length byte and reads back as an empty string.
    // "Orion" takes 1 + 5 = 6 bytes.
    written += stream.WritePString(nullptr);
    EXPECT_EQ(written, 1 + 1 + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 4 + 6 + 1);
    EXPECT_EQ(stream.GetMarker(), written);

    stream.SetMarker(0, PositionMode::FromStart);
    // Values are read in exactly the order they were written, since nothing in the stream marks
    // their type. ReadInt8 is signed, unlike ReadInt16 and ReadInt32, which return 0xFFFF and
    // 0xDEADBEEF unsigned.
    EXPECT_EQ(stream.ReadInt8(), -128);
    EXPECT_EQ(stream.ReadChar(), '\xE9');
    EXPECT_EQ(stream.ReadUInt8(), 1);
    EXPECT_EQ(stream.ReadUInt8(), 0);
    EXPECT_EQ(stream.ReadInt16(), 0xFFFF);
    EXPECT_EQ(stream.ReadSInt16(), -2);
    EXPECT_EQ(stream.ReadInt32(), 0xDEADBEEFu);
    EXPECT_EQ(stream.ReadSInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(stream.ReadDouble(), -1.0e-300);
    EXPECT_EQ(stream.ReadDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(stream.ReadFloat(), floatValue);
    LPascalString255 name;
    EXPECT_EQ(stream.ReadPString(name), 6);
    EXPECT_EQ(name.Text(), "Orion");
    unsigned char empty[256];
    EXPECT_EQ(stream.ReadPString(empty), 1);
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(stream.GetMarker(), written);
}

TEST_P(StreamTest, WriteBooleanStoresOneForAnyNonZeroValue)
{
    LStream& stream = Holding(GetParam() == Kind::Memory ? Bytes(1, 0) : Bytes{});
    stream.WriteBoolean(static_cast<bool>(0x40));
    EXPECT_EQ(Contents(stream), Bytes{1});
}

// Runs every TEST_P above once for each kind. A new kind has to be added here as well as to
// KindName and Holding.
INSTANTIATE_TEST_SUITE_P(AllStreams, StreamTest, testing::Values(Kind::Memory, Kind::Handle, Kind::File), KindName);

TEST(FileStreamTest, PositioningFromTheEndAgreesWithMemoryStream)
{
    Bytes block(9, 0x55);
    LMemoryStream memory(block.data(), 9);
    auto file = NewFileStream(ScratchPath() / "end.dat");
    file->WriteBlock(block.data(), 9);
    // Both ends are included: offset 0 is the end of the nine bytes and 9 is the start. All
    // offsets lie inside the stream, where the file stream does not refuse.
    for (std::int32_t offset = 0; offset <= 9; ++offset) {
        memory.SetMarker(offset, PositionMode::FromEnd);
        file->SetMarker(offset, PositionMode::FromEnd);
        EXPECT_EQ(file->GetMarker(), memory.GetMarker()) << "offset " << offset;
        EXPECT_EQ(memory.GetMarker(), 9 - offset);
    }
}

// The extended part reads as zeros: the 3 and 4 that were cut off do not come back.
TEST(FileStreamTest, SetLengthCutsAndExtendsTheFile)
{
    auto file = NewFileStream(ScratchPath() / "length.dat");
    file->WriteSInt32(0x01020304);
    file->SetLength(2);
    EXPECT_EQ(file->GetLength(), 2);
    file->SetLength(5);
    EXPECT_EQ(Contents(*file), (Bytes{1, 2, 0, 0, 0}));
}

// Every write to /dev/full fails for lack of space. The two typed writes, 12 bytes together, still
// return normally and the error appears only at the close, so a caller who has to know whether the
// data arrived must close the fork explicitly. The device already exists, so no file is created
// first.
TEST(FileStreamTest, TypedWritesToAFullDeviceReportNothingUntilClose)
{
    platform::FileSpec spec;
    ASSERT_EQ(platform::MakeFileSpec(std::filesystem::path("/dev/full"), spec), 0);
    LFileStream stream(spec);
    stream.OpenDataFork(2);
    EXPECT_NO_THROW({
        stream.WriteSInt32(7);
        stream.WriteDouble(2.0);
    });
    EXPECT_EQ(CodeOf([&] { stream.CloseDataFork(); }), platform::kErrDiskFull);
}

TEST(MemoryStreamTest, RefusesALengthBeyondItsBlock)
{
    unsigned char block[6] = {};
    // The stream is told of only four of the six bytes, and that size is its limit: a length of 5
    // is refused although the array would hold it. A refused length leaves the old one in force.
    LMemoryStream stream(block, 4);
    EXPECT_EQ(CodeOf([&] { stream.SetLength(5); }), platform::kErrBadParameter);
    EXPECT_EQ(CodeOf([&] { stream.SetLength(-1); }), platform::kErrBadParameter);
    EXPECT_EQ(stream.GetLength(), 4);
    EXPECT_EQ(CodeOf([] { LMemoryStream bad(nullptr, 3); }), platform::kErrBadParameter);
}

// With the marker at 6 and the length at 2, the bytes left work out as 2 - 6 = -4, which must
// count as none. Both calls fail with a count of 0. The buffer is all zeros, so a stray write
// would have changed the 7 in block[6].
TEST(MemoryStreamTest, MarkerLeftPastAShortenedEndMovesNothing)
{
    unsigned char block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    LMemoryStream stream(block, 8);
    stream.SetMarker(6, PositionMode::FromStart);
    stream.SetLength(2);
    EXPECT_EQ(stream.GetMarker(), 6);
    unsigned char out[4] = {};
    std::int32_t count = 4;
    EXPECT_EQ(stream.GetBytes(out, count), platform::kErrReadFailed);
    EXPECT_EQ(count, 0);
    count = 4;
    EXPECT_EQ(stream.PutBytes(out, count), platform::kErrWriteFailed);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(block[6], 7);
}

// Cutting to one byte leaves the marker at 4, so the next byte lands at offset 4 and the stream
// grows to five. Bytes 1 to 3 were 0xFF before the cut and must come back as zeros, not as old
// contents.
TEST(HandleStreamTest, WritingAfterTheEndWasCutFillsTheGapWithZeros)
{
    LHandleStream stream;
    stream.WriteInt32(0xFFFFFFFF);
    stream.SetLength(1);
    EXPECT_EQ(stream.GetMarker(), 4);
    stream.WriteInt8(9);
    EXPECT_EQ(Contents(stream), (Bytes{0xFF, 0, 0, 0, 9}));
}

// After the detach the stream no longer uses the block and starts a new one on the next write,
// while the caller keeps the detached handle. SetDataHandle swaps the stream's contents for the
// given block and sets the marker to 0.
TEST(HandleStreamTest, DetachHandsOverTheBlockAndStartsEmpty)
{
    LHandleStream stream;
    stream.WriteInt16(0x1234);
    platform::Handle data = stream.DetachDataHandle();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(platform::HandleSize(data), 2);
    EXPECT_EQ(static_cast<unsigned char>((*data)[0]), 0x12);
    EXPECT_EQ(stream.GetLength(), 0);
    EXPECT_EQ(stream.GetMarker(), 0);
    stream.WriteInt8(1);
    EXPECT_EQ(stream.GetLength(), 1);

    stream.SetDataHandle(data);
    EXPECT_EQ(stream.GetLength(), 2);
    EXPECT_EQ(stream.GetMarker(), 0);
    // The stream already holds this handle, so it must not release it as the old block before
    // taking it again.
    stream.SetDataHandle(data);
    EXPECT_EQ(stream.ReadInt16(), 0x1234) << "taking the same block again keeps it";
    stream.SetDataHandle(nullptr);
    EXPECT_EQ(stream.GetLength(), 0);
}

TEST(StreamByteOrderTest, SwapsReverseRealsToAndFromBigEndian)
{
    const std::array<unsigned char, 8> one = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(SwapDoubleToBig(1.0), one);
    EXPECT_EQ(SwapDoubleFromBig(one.data()), 1.0);
    const double value = -123.456e78;
    EXPECT_EQ(SwapDoubleFromBig(SwapDoubleToBig(value).data()), value);
    // 0xC0200000 is sign 1, exponent 128 - 127 = 1 and fraction 1.25, so -1.25 * 2 = -2.5.
    const unsigned char minusTwoAndAHalf[4] = {0xC0, 0x20, 0x00, 0x00};
    EXPECT_EQ(SwapFloatFromBig(minusTwoAndAHalf), -2.5f);
}

// Marker 2 of 5 leaves three bytes, so 3 passes and 4 throws.
TEST(StreamCheckTest, CheckBytesLeftThrowsTheAssertionCode)
{
    unsigned char block[5] = {};
    LMemoryStream stream(block, 5);
    stream.SetMarker(2, PositionMode::FromStart);
    EXPECT_NO_THROW(stream.CheckBytesLeft(3));
    EXPECT_EQ(CodeOf([&] { stream.CheckBytesLeft(4); }), static_cast<std::int32_t>(platform::kCodeAssertion));
    // 2^63 has zeros in its low 32 bits and is negative as a signed 64-bit number; narrowing or a
    // signed comparison would let it pass.
    EXPECT_EQ(CodeOf([&] { stream.CheckBytesLeft(std::uint64_t{1} << 63); }),
              static_cast<std::int32_t>(platform::kCodeAssertion));
}

} // namespace
