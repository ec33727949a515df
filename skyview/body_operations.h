#pragma once

class TSkyState;
class TSolarBody;

// The things a user does to one solar-system body of a sky, wherever the
// body was chosen (the sky view's context menu, the planet list).

// Which display of a body a toggle switches.
enum class EBodyDisplay { kOrbit, kLocalPath, kCelestialPath };

// Switches the body's orbit or one of its paths on or off, with the sound of
// that kind of switch. Answers whether something drawn went away (the orbit
// either way, a path switched off), which the sky only shows once redrawn; a
// path switched on starts empty.
bool ToggleBodyDisplay(TSolarBody& body, EBodyDisplay display);

// Puts the observer on the body's surface: from a surface location the
// longitude (with the time zone it gives), latitude and elevation carry
// over. One undoable step of the sky state, with its sound. The change of
// location may replace the sky's window, so the caller touches no view
// afterwards; the sky state stays.
void GoToBody(TSkyState& state, TSolarBody& body);
