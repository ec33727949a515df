#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "platform/installed.h"

class LStream;

// A keyed item file as the lower folders use it: byte items kept by a
// four-character type and a 32-bit id, each reached through the stream that
// holds it. The preferences file is one.
class TItemFileInterface {
public:
    static constexpr const char* kServiceName = "preferences file";

    virtual ~TItemFileInterface() = default;

    // The stream that holds the item, with the offset of the item's first
    // byte in it and the item's length; null (offset and length 0) when the
    // file has no such item. The caller sets the stream's marker to the
    // offset and reads; for an item read from the file, any read past the
    // item's end throws 'asrt'. The item file owns the stream.
    virtual LStream* FindItem(platform::FourCC type, std::int32_t id, std::int32_t& offset,
                              std::int32_t& length) = 0;
    // An empty growable stream that takes the item's whole new content from
    // its start, the earlier content dropped; null when the item cannot be
    // had. The item file owns the stream.
    virtual LStream* GetItemStream(platform::FourCC type, std::int32_t id) = 0;
};

// The installed preferences file; null when none is.
inline TItemFileInterface* PreferencesFile()
{
    return platform::Installed<TItemFileInterface>::Find();
}
