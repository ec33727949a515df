#pragma once

#include <cstdint>

#include "platform/installed.h"

// One set of horizon scenery.
class TScenerySet {
public:
    virtual ~TScenerySet() = default;
};

// The application's horizon scenery sets, by id.
class TSceneryLibrary {
public:
    static constexpr const char* kServiceName = "scenery library";

    virtual ~TSceneryLibrary() = default;

    // The set with that id; null when there is none.
    virtual TScenerySet* FindSet(std::int32_t id) = 0;
};

// The installed scenery library; null when none is.
inline TSceneryLibrary* SceneryLibrary()
{
    return platform::Installed<TSceneryLibrary>::Find();
}
