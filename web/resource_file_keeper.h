#pragma once

#include "platform/resource_manager.h"

// Keeps the current resource file of the chain across a scope in which a
// plug-in's code runs or its companion is opened, since either may switch
// files freely; optionally makes another file current for the scope.
class TResourceFileKeeper {
public:
    TResourceFileKeeper() : saved_(platform::CurrentResourceFile()) {}
    // Makes the file current for the scope when it is open (above 0).
    explicit TResourceFileKeeper(platform::FileRef current) : TResourceFileKeeper()
    {
        if (current > 0) {
            platform::UseResourceFile(current);
        }
    }
    ~TResourceFileKeeper()
    {
        if (saved_ > 0 && platform::CurrentResourceFile() != saved_) {
            platform::UseResourceFile(saved_);
        }
    }
    TResourceFileKeeper(const TResourceFileKeeper&) = delete;
    TResourceFileKeeper& operator=(const TResourceFileKeeper&) = delete;

private:
    platform::FileRef saved_;
};
