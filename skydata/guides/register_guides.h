#pragma once

// What the guide layers add: the options of the local, equatorial, ecliptic
// and galactic guides and their shared panel.
void RegisterGuideFamily();
