#pragma once

class LStream;

// One IEEE double, big-endian, as the clock, the locations and the orbital
// elements store their reals.
void WriteDouble(LStream& stream, double value);
double ReadDouble(LStream& stream);
