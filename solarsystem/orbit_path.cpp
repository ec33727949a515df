#include "solarsystem/orbit_path.h"

// Interim bodies: no enhanced path is built until the path drawing is built.

void PrepareOrbitPath(TSolarBody& /*body*/, TSkyViewLayersInterface& /*view*/, double /*T*/) {}

void DrawOrbitPass(TSolarBody& /*body*/, TSkyViewLayersInterface& /*view*/, double /*T*/, int /*pass*/) {}

void ReleaseOrbitPath(TSolarBody& /*body*/) {}
