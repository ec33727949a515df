#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "platform/memory.h"

// Owns one resource handle (possibly null) and releases it when it goes.
class ResourceHolder {
public:
    // Gets the resource from the current resource file only, or from the whole
    // chain of open resource files. When it is missing and throwOnFailure is
    // set, throws the last resource error, or -192 when that is 0; otherwise
    // the handle stays null.
    ResourceHolder(platform::FourCC type, std::int16_t id, bool throwOnFailure, bool currentFileOnly);
    ~ResourceHolder();
    ResourceHolder(const ResourceHolder&) = delete;
    ResourceHolder& operator=(const ResourceHolder&) = delete;

    platform::Handle Get() const { return handle_; }

private:
    platform::Handle handle_;
};
