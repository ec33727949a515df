#pragma once

#include "platform/installed.h"

// The open information windows, as the application closes them when the
// program quits.
class TInformationWindowList {
public:
    static constexpr const char* kServiceName = "information window list";

    virtual ~TInformationWindowList() = default;
    // Deletes every open information window.
    virtual void DeleteAll() = 0;
};

// The installed list; null while information windows do not exist.
inline TInformationWindowList* InformationWindowList()
{
    return platform::Installed<TInformationWindowList>::Find();
}
