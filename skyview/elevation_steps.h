#pragma once

// One step of the viewing elevation, as the elevation buttons and the view's
// Lower and Increase Viewing Elevation commands take it.

// The elevation an Alt-held step down drops to, in metres (an Alt-held step
// up climbs to the highest, TSpaceLocation::kMaximumElevation).
inline constexpr double kLowestAltElevation = 1.0;
// The smallest elevation step, in metres.
inline constexpr double kSmallestElevationStep = 1.0;

// The elevation a step gives: with Alt the highest elevation going up and
// 1 m going down; otherwise the elevation times the step preference going
// up, or times the step ratio going down (so that a climb and a descent undo
// each other), doubled with Shift, at least 1 m.
double SteppedElevation(double elevation, bool upward, bool alt, bool shift, double step, double stepRatio);
