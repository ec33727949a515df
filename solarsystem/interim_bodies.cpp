/*
 * Leaves the horizon undrawn and the body untouched when called.
 */
#include "solarsystem/interim_bodies.h"

#include "astro/solar_body.h"

void DrawInterimHorizon(TSolarBody& /*body*/) {}
