#pragma once

#include <cstdint>

#include "astro/body_surface_nearness.h"

// How a body is drawn for its distance from the observer.
enum class BodyDrawWay : std::uint8_t {
    kNothing,        // near, and too small to show
    kHorizon,        // the observer stands on it
    kInside,         // the observer is inside it
    kFullDisc,       // near: a disc, without symbol or label
    kFar,            // far: by kind and size, with symbol and label
};

// What decides the way: the body's radius R (au), the observer's distance d
// from its centre (au), and, when the observer stands on the body at a
// surface location, the elevation (metres) that replaces d - R.
struct BodyDistanceScene {
    double radius = 0.0;
    double distance = 0.0;
    bool standsOnSurface = false;
    double elevationMetres = 0.0;
};

// Near within 0.0033 radii of the surface (or 10 m); inside 3.3e-05 radii
// below it; bodies of 5 km or less draw nothing when near.
BodyDrawWay ChooseBodyDrawWay(const BodyDistanceScene& scene);

// A moon too near its planet on the screen for its own label: the planet p
// (au) farther than 2.5 times the moon's aphelion a (au), and the orbit
// spanning fewer than 35 pixels at the scale (pixels per radian).
bool MoonLabelCrowded(double aphelion, double parentDistance, double scale);
