#include "solarsystem/interim_bodies.h"

void DrawInterimHorizon(TSolarBody& /*body*/) {}
