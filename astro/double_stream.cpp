/*
 * Passes single doubles straight through to the stream's own read and write methods.
 */
#include "astro/double_stream.h"

#include "framework/io/stream.h"

void WriteDouble(LStream& stream, double value)
{
    stream.WriteDouble(value);
}

double ReadDouble(LStream& stream)
{
    return stream.ReadDouble();
}
