/*
 * Checks the big-endian reader and writer against literal bytes and against each other. The reader
 * moves a cursor over a buffer and has two ways of handling an overrun: built without a code it
 * turns to a lasting failed state, built with one it throws that code and stays usable. The last
 * test sends values through the writer and reads them back in the same order.
 */
#include "platform/big_endian_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/big_endian_writer.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "tests/support/code_of.h"

namespace {

using platform::BigEndianReader;

TEST(BigEndianReader, ReadsEachWidthInOrderMostSignificantByteFirst)
{
    // The reads below use up all 27 bytes: 1 + 2 + 3 + 4 + 4 + 8 + 2 and the three letters at the
    // end. Any read of the wrong width would shift the values after it.
    const std::vector<std::uint8_t> bytes {0x81, 0x12, 0x34, 0xAB, 0xCD, 0xEF, 0xFF, 0xFF, 0xFF, 0xFE,
                                           'P', 'P', 'o', 'b', 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                           0x07, 0x08, 0xFF, 0x85, 'a', 'b', 'c'};
    BigEndianReader reader(bytes.data(), bytes.size());
    EXPECT_EQ(reader.Read8(), 0x81);
    EXPECT_EQ(reader.Read16(), 0x1234);
    EXPECT_EQ(reader.Read24(), 0xABCDEFu);
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadFourCC(), platform::MakeFourCC("PPob"));
    EXPECT_EQ(reader.Read64(), 0x0102030405060708u);
    // 0xFF85 is 65413 unsigned; as a signed 16-bit value it is 65413 - 65536 = -123.
    EXPECT_EQ(reader.ReadInt16(), -123);
    EXPECT_EQ(reader.Remaining(), 3u);
    EXPECT_EQ(reader.ReadText(3), "abc");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.Failed());
}

// Without a refusal code a read that does not fit gives 0, leaves the cursor
// where it was and fails every later read, even one that would fit.
TEST(BigEndianReader, ReadPastTheEndFailsAndStaysFailed)
{
    const std::array<std::uint8_t, 3> bytes {0x11, 0x22, 0x33};
    // Each entry overruns in its own way and returns true if the refusal gave the expected empty
    // result. They run with the cursor at 1, so two bytes are left and every request for four or
    // more is too long; Seek(4) aims past the size of 3.
    const std::vector<std::pair<const char*, std::function<bool(BigEndianReader&)>>> overruns {
        {"Read32", [](BigEndianReader& r) { return r.Read32() == 0; }},
        {"Read64", [](BigEndianReader& r) { return r.Read64() == 0; }},
        {"ReadText", [](BigEndianReader& r) { return r.ReadText(4).empty(); }},
        {"Skip", [](BigEndianReader& r) { return !r.Skip(4); }},
        {"Take", [](BigEndianReader& r) { return r.Take(4) == nullptr; }},
        {"ReadBytes", [](BigEndianReader& r) {
             // Filled with 9 beforehand, so a refused copy can be seen to have left the first byte
             // alone.
             std::array<std::uint8_t, 4> out {9, 9, 9, 9};
             return !r.ReadBytes(out.data(), out.size()) && out[0] == 9;
         }},
        {"Seek", [](BigEndianReader& r) { return !r.Seek(4); }},
    };
    for (const auto& [name, overrun] : overruns) {
        // A new reader for each entry, since the failed state would carry over to the next one.
        BigEndianReader reader(bytes.data(), bytes.size());
        EXPECT_EQ(reader.Read8(), 0x11) << name;
        EXPECT_TRUE(overrun(reader)) << name;
        EXPECT_TRUE(reader.Failed()) << name;
        EXPECT_EQ(reader.Position(), 1u) << name;
        EXPECT_EQ(reader.Read8(), 0) << name;
        // After a failure even a run of no bytes is refused, though it would fit anywhere.
        EXPECT_FALSE(reader.Holds(0)) << name;
    }
}

TEST(BigEndianReader, ExactFitAndEmptyRunsSucceed)
{
    const std::array<std::uint8_t, 2> bytes {0xBE, 0xEF};
    BigEndianReader reader(bytes.data(), bytes.size());
    EXPECT_TRUE(reader.Skip(0));
    EXPECT_EQ(reader.Read16(), 0xBEEF);
    // The cursor is at the end here, yet an empty run still gives a pointer, because null is the
    // sign of a refusal.
    EXPECT_NE(reader.Take(0), nullptr);
    // Seeking to the size itself is allowed; it is the end position, not an overrun.
    EXPECT_TRUE(reader.Seek(2));
    EXPECT_FALSE(reader.Failed());

    // A null buffer counts as empty whatever length is given, so the 100 is ignored and the first
    // real read fails.
    BigEndianReader none(nullptr, 100);
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_TRUE(none.Skip(0));
    EXPECT_EQ(none.Read8(), 0);
    EXPECT_TRUE(none.Failed());
}

// With a refusal code every kind of overrun throws that code, a result code
// sign-extended and a four-character code as its bits, and the bytes that
// fit are still read.
TEST(BigEndianReader, ReadPastTheEndThrowsTheCallersCode)
{
    const std::array<std::uint8_t, 3> bytes {0x00, 0x07, 0x41};
    BigEndianReader asserting(bytes.data(), bytes.size(), platform::kCodeAssertion);
    EXPECT_EQ(asserting.Read16(), 7);
    EXPECT_EQ(CodeOf([&] { asserting.Read16(); }), static_cast<std::int32_t>(platform::kCodeAssertion));
    EXPECT_EQ(asserting.Position(), 2u);
    EXPECT_EQ(asserting.ReadText(1), "A");

    // The braces make this an int32_t, so the code is taken as a signed result code and arrives as
    // -19.
    BigEndianReader reading(bytes.data(), bytes.size(), std::int32_t {platform::kErrReadFailed});
    EXPECT_EQ(CodeOf([&] { reading.ReadText(4); }), -19);
    EXPECT_EQ(CodeOf([&] { reading.Skip(4); }), -19);
    EXPECT_EQ(CodeOf([&] { reading.Seek(4); }), -19);
    EXPECT_EQ(CodeOf([&] { reading.Read64(); }), -19);
    // Throwing does not set the failed state or move the cursor, so after four refusals all three
    // bytes can still be read from the start.
    EXPECT_FALSE(reading.Failed());
    EXPECT_EQ(reading.Read24(), 0x000741u);
}

TEST(BigEndianWriter, WritesWhatTheReaderReads)
{
    platform::BigEndianWriter writer;
    writer.Put8(0xAB);
    writer.Put24(0x123456);
    writer.PutUnsigned(0xFEDCBA9876543210u, 8);
    writer.PutFourCC(platform::MakeFourCC("KeyL"));
    writer.PutDouble(-2.5);
    writer.PutPString("sky");
    writer.Put32(0);
    // Overwrites the four zero bytes just written, which are the last ones, without changing the
    // size.
    writer.PatchPut32(writer.Size() - 4, 0xCAFEF00D);

    const std::vector<std::uint8_t>& bytes = writer.Bytes();
    // In the order written; the string takes 4 bytes, its length byte and three letters.
    ASSERT_EQ(bytes.size(), 1u + 3u + 8u + 4u + 8u + 4u + 4u);
    EXPECT_EQ(bytes[1], 0x12);
    BigEndianReader reader(bytes.data(), bytes.size(), platform::kCodeAssertion);
    EXPECT_EQ(reader.Read8(), 0xAB);
    EXPECT_EQ(reader.Read24(), 0x123456u);
    EXPECT_EQ(reader.Read64(), 0xFEDCBA9876543210u);
    EXPECT_EQ(reader.ReadFourCC(), platform::MakeFourCC("KeyL"));
    // The double is stored as its 64 bits, so it compares exactly after the round trip.
    EXPECT_EQ(std::bit_cast<double>(reader.Read64()), -2.5);
    // The inner read takes the length byte, 3, and leaves the cursor on the text that the outer
    // read then takes.
    EXPECT_EQ(reader.ReadText(reader.Read8()), "sky");
    EXPECT_EQ(reader.Read32(), 0xCAFEF00Du);
    EXPECT_TRUE(reader.AtEnd());
}

} // namespace
