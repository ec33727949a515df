#pragma once

// Hands each planet data file the start-up loader reads to the planets
// layer type's planet database: the first file makes the type (appended to
// the layer-type list, whose planetDatabase and the installed database then
// point at the type's), every further one goes to the same database.
void InstallPlanetDataLoading();
