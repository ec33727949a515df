#pragma once

#include <cstdint>

class TSolarBody;

// A plain stand-in for the surface horizon: it draws the least that keeps
// the sky readable and goes when the full drawing is built.

// No ground is drawn yet for the body the observer stands on.
void DrawInterimHorizon(TSolarBody& body);
