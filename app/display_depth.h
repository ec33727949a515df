#pragma once

struct SavedStateBlock;

// Records the screen's bits per pixel in gScreenDepth. Screens here always
// show more than 256 colours, so the user is never asked to change them.
void CheckDisplayDepth();
// CheckDisplayDepth while the saved state's colour-depth reminder is on.
void CheckDisplayDepthIfReminded(const SavedStateBlock& savedState);
