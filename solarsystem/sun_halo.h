#pragma once

#include <cstdint>

#include "astro/ports/sky_application.h"

// Whether the Sun gets a halo: "Always" while its disc radius (pixels) is
// below 91, "In Daylight" in a daylit sky while it is at most 90.
bool SunHaloWanted(std::uint8_t preference, std::int32_t discRadius, bool daylitSky);
// The halo's radius in pixels: 25 times the Sun's angular diameter (radians)
// at the scale (pixels per radian), kept within 50 to 280.
std::int32_t SunHaloRadius(double scale, double angularDiameter);

class TGlowRenderer;
class TOffscreenImage;

// Where and how the Sun is drawn, as its halo needs it.
struct SunHaloScene {
    std::int16_t centreV = 0;
    std::int16_t centreH = 0;
    std::int32_t discRadius = 0;     // pixels
    double scale = 0.0;              // pixels per radian
    double angularDiameter = 0.0;    // radians
    std::uint8_t preference = kSunHaloAlways;
    bool daylight = false;
    bool chart = false;              // printing or a chart view
    bool lessDetail = false;         // a quick redraw that drops details
};

// Adds the glow picture about the Sun when the image is in use, the view is
// no chart, the redraw keeps its details and the preference wants a halo;
// answers whether it did.
bool DrawSunHalo(TGlowRenderer& glow, TOffscreenImage& image, const SunHaloScene& scene);

class TSolarBody;

// The Sun being drawn: its halo by the application's preference, the
// background's sky and the view; answers whether it drew one.
bool DrawSunHalo(TSolarBody& sun);
// The Sun as a point: its halo and, over it, a plain disc of its apparent
// size in its colour; without a halo (or on a chart), a star-like point.
void DrawSunAsStar(TSolarBody& sun);
// The Sun as a full disc after its halo. With a halo or a coloured sky the
// disc is drawn unshaded (phase style 1) and the set's own style restored.
void DrawSunFullDisc(TSolarBody& sun);
