#pragma once

#include <cstdint>

#include "platform/installed.h"

// One set of horizon scenery, as a viewing location keeps it.
class TScenerySetInterface {
public:
    virtual ~TScenerySetInterface() = default;
};

// The application's horizon scenery sets, by id.
class TSceneryLibraryInterface {
public:
    static constexpr const char* kServiceName = "scenery library";

    virtual ~TSceneryLibraryInterface() = default;

    // The first set with that id; null when there is none.
    virtual TScenerySetInterface* FindSet(std::int32_t id) = 0;
};

// The installed scenery library; null when none is.
inline TSceneryLibraryInterface* SceneryLibrary()
{
    return platform::Installed<TSceneryLibraryInterface>::Find();
}
