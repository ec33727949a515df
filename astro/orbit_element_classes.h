#pragma once

#include <memory>

#include "platform/four_cc.h"

class LStream;
class TOrbitElements;

// Creates the element set of a class id from the stream positioned after
// the id: one of 'KEPL', 'KESS', 'KEGM', 'KEDS', 'KEMP' and 'KSSS'. Any other
// id, a short record or a value that must be finite and is not is refused
// with the stream-data error.
std::unique_ptr<TOrbitElements> CreateOrbitElements(platform::FourCC classId, LStream& stream);
// Reads a class id and the element set that follows it.
std::unique_ptr<TOrbitElements> ReadOrbitElements(LStream& stream);
// Writes the class id and the element set, in the form ReadOrbitElements
// reads.
void WriteOrbitElements(LStream& stream, const TOrbitElements& elements);

// Registers the creators of the six element kinds with the class registry.
void RegisterOrbitElementClasses();
