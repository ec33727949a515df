#pragma once

#include <cstdint>

class TSkyViewInterface;
class TSolarBody;

// Plain stand-ins for the body drawings that come with the textured discs,
// the cast shadows and the surface horizon. Each draws the least that keeps
// the sky readable and goes when its full drawing is built.

// A filled oval of the body's apparent size in its record colour, centred
// on its screen point.
void DrawInterimFullDisc(TSolarBody& body);
// No cast shadows are drawn yet.
void DrawInterimCastShadows(TSolarBody& body, TSkyViewInterface& view, bool drawnAsDisc);
// No ground is drawn yet for the body the observer stands on.
void DrawInterimHorizon(TSolarBody& body);
