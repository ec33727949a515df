#include "solarsystem/ring_lighting.h"

// Interim: no rings are drawn yet.
void PrepareRingLighting(TSolarBody& /*body*/)
{
    gRingLighting = {};
}
