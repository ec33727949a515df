/*
 * Moves fixed-point vectors between streams and memory as raw 32-bit values, x first, so
 * ReadFixedVector takes back exactly what WriteFixedVector put out.
 */
#include "astro/fixed_vector_stream.h"

#include "framework/io/stream.h"
#include "platform/big_endian_reader.h"

FixedVector3 ReadFixedVector(LStream& stream)
{
    FixedVector3 v;
    v.x = stream.ReadSInt32();
    v.y = stream.ReadSInt32();
    v.z = stream.ReadSInt32();
    return v;
}

void WriteFixedVector(LStream& stream, const FixedVector3& v)
{
    stream.WriteSInt32(v.x);
    stream.WriteSInt32(v.y);
    stream.WriteSInt32(v.z);
}

FixedVector3 ReadPaddedFixedVector(platform::BigEndianReader& reader)
{
    FixedVector3 v;
    v.x = reader.ReadInt32();
    v.y = reader.ReadInt32();
    v.z = reader.ReadInt32();
    // Steps over the fourth value so that the reader stands at the next 16-byte record.
    reader.Read32();
    return v;
}
