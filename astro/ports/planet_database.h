#pragma once

class TPlanetDatabase;

// The program's one planet database, owned by the planets layer; null until
// it is made.
inline TPlanetDatabase* gPlanetDatabase = nullptr;
