#pragma once

#include <cstdint>

#include "platform/four_cc.h"

class LCommander;
class LListener;
class LPane;
class LRegistrable;
class LStream;
class LView;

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
// The same, with root set to the first object as soon as it exists, so that
// a caller still holds it when reading fails later.
void ReanimateResourceInto(platform::FourCC type, std::int16_t id, LRegistrable*& root);

// Reads one object list and answers the first object created in it (for a
// layout, its root), or null. Every object of the list is built with the
// default superview and super-commander the list started with; a 'begs'
// list is read the same way one level down, so its objects go into the view
// and under the commander built just before it. Unregistered classes create
// nothing and their data is skipped. An 'objd' or 'comm' length that runs
// past the end, and a creator that reads past its object, throw the
// stream-data error; so does whatever a creator throws, a 'begs' list nested
// more than 64 deep, and a pane, commander or attachment after the first
// object that went into no view, under no commander and onto no host, or a
// radio group there that found no control (it is deleted first, as nobody
// would own it).
LRegistrable* ReadObjectStream(LStream& stream);

// Builds the panes of layout 'PPob' id into superView (null for a window or
// dialog, which has none) under superCommander, finishes them, refreshes the
// root when it is shown, and answers the root (null when the layout created
// nothing). A root that is not a pane is deleted and thrown as the
// stream-data error. When reading fails, the error passes on after a root
// without a superview has been deleted with everything it holds; panes
// built into an existing view stay there.
LPane* CreateObjectsFromPPob(std::int16_t layoutId, LView* superView, LCommander* superCommander);

// Adds listener to the broadcaster of every pane of view whose id is listed
// in 'RidL' listId (a 16-bit count, then that many 32-bit pane ids). Ids
// that name no pane, or a pane that broadcasts nothing, are skipped. Nothing
// at all for a null listener. A missing list is thrown as the resource
// error; a count the resource does not hold, as the stream-data error.
void LinkListenersToControls(LListener* listener, LView* view, std::int16_t listId);
