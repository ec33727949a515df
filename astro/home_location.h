#pragma once

#include <cstdint>
#include <memory>

class TPlanetSurfaceLocation;
class TSkyStateInterface;
class TSolarBody;

// The home location: the user's own place on the Earth, kept in the
// preferences file as item ('gPRF', 130). It supplies the zone and daylight
// saving of local-time display and of new locations on the Earth.

// The Home Location dialog's layout.
inline constexpr std::int16_t kHomeLocationLayout = 2003;

// At start: reads the stored home location (its daylight saving following
// the system's), or makes one on the Earth in the system's zone and, when
// the Home Location dialog's layout exists, asks the user through it.
// Without a preferences file the home is made that way and nothing is
// written.
void ReadHomeLocation();
// Stores the location as the new home (at most 10 m up). A preferences
// file that cannot be written is reported and the program goes on; the
// home in memory becomes a copy, without owner, all the same. True.
bool WriteHomeLocation(TPlanetSurfaceLocation& location);
// Deletes the home location (at the end of the program).
void DeleteHomeLocation();

// A copy of the home location attached to the sky state; 'nilP' when there
// is no home or the state lacks the Earth.
std::unique_ptr<TPlanetSurfaceLocation> CloneHomeLocation(TSkyStateInterface* state);

// The Julian day (UT) of the present moment, from the system clock's UTC.
double CurrentJulianDay();
// Whether the system keeps daylight time now.
bool IsDaylightSavingNow();

// Fixed in space above the body (the state's Sun when none is given), at
// longitude 0 and latitude 16 degrees, twice the reference body's semi-major
// axis up (65 au without one). Null when the state has no Sun.
std::unique_ptr<TPlanetSurfaceLocation> MakeDefaultSurfaceLocation(TSkyStateInterface* state, TSolarBody* body,
                                                                   TSolarBody* reference);
// Fixed in space five body radii above the body, at longitude 0 and
// latitude 16 degrees.
std::unique_ptr<TPlanetSurfaceLocation> MakeSurfaceLocationOnBody(TSkyStateInterface* state, TSolarBody& body);
