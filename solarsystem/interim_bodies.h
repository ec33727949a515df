#pragma once

#include <cstdint>

class TSkyViewInterface;
class TSolarBody;

// Plain stand-ins for the body drawings that come with the comet tails,
// the small-body pictures and the surface horizon. Each draws the least
// that keeps the sky readable and goes when its full drawing is built.

// A comet as its head alone: a star-like point; never a disc.
bool DrawComet(TSolarBody& body, bool quick);
// An artificial satellite or planetoid as a star-like point.
void DrawSmallBodyPicture(TSolarBody& body);
// No ground is drawn yet for the body the observer stands on.
void DrawInterimHorizon(TSolarBody& body);
