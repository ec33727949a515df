/*
 * Reads and writes a colour as three 16-bit words, six bytes in all; both functions must keep the
 * same component order.
 */
#include "framework/io/colour_stream.h"

#include "framework/io/stream.h"

TRGBColour ReadRGBColour(LStream& stream)
{
    TRGBColour colour;
    colour.red = stream.ReadInt16();
    colour.green = stream.ReadInt16();
    colour.blue = stream.ReadInt16();
    return colour;
}

void WriteRGBColour(LStream& stream, const TRGBColour& colour)
{
    stream.WriteInt16(colour.red);
    stream.WriteInt16(colour.green);
    stream.WriteInt16(colour.blue);
}
