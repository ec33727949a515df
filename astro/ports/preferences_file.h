#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "platform/installed.h"

class LStream;

// The preferences file as the engine reads and writes it: items kept by
// type and id, each reached through the stream that holds it.
class TItemFile {
public:
    static constexpr const char* kServiceName = "preferences file";

    virtual ~TItemFile() = default;

    // The stream that holds the item, with the item's offset in it and its
    // length; null when the file has no such item.
    virtual LStream* FindItem(platform::FourCC type, std::int16_t id, std::int32_t& offset,
                              std::int32_t& length) = 0;
    // A growable stream holding only the item, created empty when missing;
    // null when the item cannot be had.
    virtual LStream* GetItemStream(platform::FourCC type, std::int16_t id) = 0;
};

// The installed preferences file; null when none is.
inline TItemFile* PreferencesFile()
{
    return platform::Installed<TItemFile>::Find();
}
