#pragma once

#include <cstdint>
#include <optional>

#include "platform/rgb_colour.h"

// What decides how bright a body drawn as a star appears.
struct BodyStarScene {
    std::int32_t magnitude = 0;     // hundredths
    std::int32_t skyLimit = 0x7FFF; // the faintest magnitude the sky lets through; 0x7FFF dark
    std::int32_t faintLimit = 0;    // the view's faintest star
    bool isSun = false;
    bool parentIsSun = true;
    double distance = 0.0;          // au
    double aphelion = 0.0;          // of the body's orbit, au
    bool chart = false;             // printing or a chart view
};

// The magnitude the body is drawn at, or none when the sky hides it. Bright
// bodies far beyond their orbits, moons and chart symbols are dimmed toward
// the faint limit so that they do not outshine the stars; a bright sky
// dims every body further.
std::optional<std::int32_t> BodyStarMagnitude(const BodyStarScene& scene);

// A body's star colour: its record colour brightened by 46000 per channel.
TRGBColour BodyStarColour(const TRGBColour& colour);

class TSkyViewLayersInterface;
class TSolarBody;

// The background layer's sky limit in the view's sky: the faintest
// magnitude the sky lets through, kNoSkyLimit when it is dark or there is
// no background.
std::int16_t ViewSkyLimit(TSkyViewLayersInterface& view);

// Draws the body being drawn as a star-like point at its direction, at the
// magnitude BodyStarMagnitude gives against the view's faint limit: a black
// dot sized by magnitude on charts and paper, else a star sprite in the
// body's star colour. Nothing when the sky hides it.
void DrawBodyAsStar(TSolarBody& body);
