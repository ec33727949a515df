/*
 * Writes one fixed-point vector to a memory stream and reads it back, pinning both the byte layout
 * and the round trip.
 */
#include <gtest/gtest.h>

#include "astro/fixed_vector_stream.h"
#include "framework/io/memory_stream.h"

TEST(FixedVectors, StreamRecordIsThreeBigEndianValues)
{
    unsigned char bytes[12] = {};
    LMemoryStream stream(bytes, sizeof bytes);
    // In two's complement -2 is FF FF FF FE, so a wrong sign or byte order shows.
    const FixedVector3 v{0x01020304, -2, 0x7FFFFFFF};
    WriteFixedVector(stream, v);
    EXPECT_EQ(stream.GetMarker(), 12);
    const unsigned char expected[12] = {1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(bytes[i], expected[i]) << i;
    }
    stream.SetMarker(0, platform::PositionMode::FromStart);
    const FixedVector3 read = ReadFixedVector(stream);
    EXPECT_EQ(read, v);
}
