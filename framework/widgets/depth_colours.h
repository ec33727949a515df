#pragma once

// Foreground colours of the program's own buttons and palettes, chosen from
// the main screen's depth (gScreenDepth).

// Black at every depth.
void SetForeColourByDepth();
// White on a screen of 4 bits or less, where pressed looks are painted
// black; black otherwise.
void SetSecondaryForeColourByDepth();
