#pragma once

#include "platform/rgb_colour.h"

class LStream;

// A colour in a stream: red, green and blue, each a 16-bit big-endian word.
TRGBColour ReadRGBColour(LStream& stream);
void WriteRGBColour(LStream& stream, const TRGBColour& colour);
