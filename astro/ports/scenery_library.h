#pragma once

#include <cstdint>

// One set of horizon scenery.
class TScenerySet {
public:
    virtual ~TScenerySet() = default;
};

// The application's horizon scenery sets, by id.
class TSceneryLibrary {
public:
    virtual ~TSceneryLibrary() = default;

    // The set with that id; null when there is none.
    virtual TScenerySet* FindSet(std::int32_t id) = 0;
};

// The application's scenery library; null when it has none.
inline TSceneryLibrary* gSceneryLibrary = nullptr;
