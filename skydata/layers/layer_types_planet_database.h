#pragma once

#include "astro/planet_database.h"
#include "platform/installed.h"
#include "skydata/layers/sky_layer_type_list.h"

// Installs, for the life of the object, a finder that answers the planet
// database of one layer-type list, as the program's services answer that of
// the application's list: the database that the list's reading makes is the
// installed one. An inner object answers its own list until it ends.
class ScopedLayerTypesPlanetDatabase {
public:
    explicit ScopedLayerTypesPlanetDatabase(const TSkyLayerTypeList& list) : previous_(list_)
    {
        list_ = &list;
        platform::Installed<TPlanetDatabase>::InstallFinder(Find);
    }
    ScopedLayerTypesPlanetDatabase(const ScopedLayerTypesPlanetDatabase&) = delete;
    ScopedLayerTypesPlanetDatabase& operator=(const ScopedLayerTypesPlanetDatabase&) = delete;
    ~ScopedLayerTypesPlanetDatabase()
    {
        list_ = previous_;
        if (list_ == nullptr) {
            platform::Installed<TPlanetDatabase>::RemoveFinder(Find);
        }
    }

private:
    static TPlanetDatabase* Find() { return list_ != nullptr ? list_->planetDatabase : nullptr; }

    static inline const TSkyLayerTypeList* list_ = nullptr;
    const TSkyLayerTypeList* previous_;
};
