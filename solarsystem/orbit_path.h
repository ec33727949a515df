#pragma once

class TSkyViewLayersInterface;
class TSolarBody;

// Enhanced orbits: an adaptively refined path of the body's orbit about its
// parent, built before the parent is drawn, drawn in two passes (beyond the
// parent, then in front of it) and released after.

// Builds the body's path for the view at T, or none when the orbit is too
// small or lies outside the view.
void PrepareOrbitPath(TSolarBody& body, TSkyViewLayersInterface& view, double T);
// Draws one pass of the body's path (1 beyond the parent, 2 in front);
// nothing without a path.
void DrawOrbitPass(TSolarBody& body, TSkyViewLayersInterface& view, double T, int pass);
// Deletes the body's path.
void ReleaseOrbitPath(TSolarBody& body);
