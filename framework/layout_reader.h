#pragma once

#include <cstdint>

#include "platform/four_cc.h"

class LRegistrable;
class LStream;

// Layout resources ('PPob', big-endian): a 16-bit version (not checked),
// then an object list of tagged items:
//   'objd' length classId data  one object; length counts the class id and
//                               the data
//   'begs' list                 the sub-objects of the object before it
//   'dopl' classId              the next 'objd' is created as this class
//   'comm' length bytes         a comment, skipped
//   'user' value                skipped
//   any other tag               ends the list ('ends' after a 'begs' list,
//                               'end.' at the top)

// Loads the resource through the chain of open resource files (a missing
// one is thrown as the resource error, or -192 when none is reported), skips
// its version and answers ReadObjectStream of the rest. The resource is
// released afterwards.
LRegistrable* ReanimateResource(platform::FourCC type, std::int16_t id);

// Reads one object list and answers the first object created in it (for a
// layout, its root), or null. Every object of the list is built with the
// default superview and super-commander the list started with; a 'begs'
// list is read the same way one level down, so its objects go into the view
// and under the commander built just before it. Unregistered classes create
// nothing and their data is skipped. An 'objd' or 'comm' length that runs
// past the end, and a creator that reads past its object, throw the
// stream-data error; so does whatever a creator throws.
LRegistrable* ReadObjectStream(LStream& stream);
