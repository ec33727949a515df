#pragma once

#include <cstdint>

#include "platform/installed.h"

// Posts a note (a text of a string list) to the user. A note is never shown
// inside a computation: the application's poster shows it once the current
// event is done, and may fold identical pending notes into one.
class TNotePoster {
public:
    static constexpr const char* kServiceName = "note poster";

    virtual ~TNotePoster() = default;
    virtual void PostNote(std::int16_t stringListId, std::int16_t index) = 0;
};
