#pragma once

class TScenerySet;
class TSolarBody;

// The scenery set of the viewing location of the body's sky, when the
// observer stands on a surface location that has one; null otherwise.
TScenerySet* ViewingScenerySet(const TSolarBody& body);
