#pragma once

#include "platform/installed.h"

class TPlanetDatabase;

// The installed planet database; null when none is.
inline TPlanetDatabase* PlanetDatabase()
{
    return platform::Installed<TPlanetDatabase>::Find();
}
