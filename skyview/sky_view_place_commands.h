#pragma once

#include <cstdint>

class TSkyView;

// The sky view's commands that turn it to another place or object, each
// posted as one undoable step of its sky (Solar System View excepted).

// Centre Selection (lock false) and Lock on Selection (lock true): the one
// object the sky has selected is brought into the view's centre; locked, the
// view keeps it there. Nothing unless exactly one object is selected.
void CentreSelectedObject(TSkyView& view, bool lock);
// Select None: the sky's selection is emptied.
void SelectNothing(TSkyView& view);
// Look North, South, East or West, or at the zenith: the view centres the
// direction of the command, without touching the sky's selection.
void LookTowards(TSkyView& view, std::int32_t command);
// Return Home: both selections cleared, the standard field of view, the home
// gaze and the home location. The location comes last: a change of its kind
// replaces the view's window, after which the view is not touched.
void ReturnHome(TSkyView& view);
// Solar System View: the sky seen from above the Sun, with the orbits of the
// planets, the Sun selected, no feet, no Milky Way and the standard field of
// view. The location comes last, as for ReturnHome.
void ShowSolarSystem(TSkyView& view);
