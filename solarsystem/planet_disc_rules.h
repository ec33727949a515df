#pragma once

#include <cstdint>

#include "platform/toolbox_geometry.h"
#include "solarsystem/body_surface.h"

class TPlanetOptions;

// The choices of the full-disc drawing that depend only on options and
// sizes, apart from the drawing itself.

// What the dark side of a disc is: a phase shape to build, or the whole disc
// dark or lit.
enum class DiscPhase : std::uint8_t {
    kPartlyLit = 0,
    kAllDark = 1,
    kAllLit = 2,
};

// The phase style shades the disc: styles 2 and 3 always, 4 to 6 only when
// the disc has no texture or the image has 8-bit pixels.
bool DiscShadingWanted(std::int16_t phaseStyle, bool textured, bool eightBitImage);

// What decides whether the terminator is dithered.
struct DiscDitherScene {
    bool imageOn = false;
    bool chartOrPrint = false;
    bool lessDetail = false;
    std::uint32_t size = 0;
    std::int16_t phaseStyle = 0;
    bool eightBitImage = false;
    bool textured = false;
};
// Discs of 70 to 1650 pixels on screen with a gradual phase style.
bool DiscDitherWanted(const DiscDitherScene& scene);

// What decides whether the surface map is drawn.
struct DiscTextureScene {
    bool imageOn = false;
    bool lessDetail = false;
    bool chartOrPrint = false;
    bool hasTexture = false;
    bool renderedSurface = false;
    std::uint32_t size = 0;
    // The observer's distance from the body's centre and its radius.
    double distance = 0.0;
    double radius = 0.0;
};
bool DiscTextureWanted(const DiscTextureScene& scene);

// The phase before any shape is built: all dark at new phase, all lit at
// full phase, else partly lit.
DiscPhase PhaseForCosine(double phaseCosine);
// For a near body: all lit (cosine >= 0) or all dark when the terminator
// lies beyond the limb, else partly lit. limbRadius and radius in one unit.
DiscPhase NearPhaseForCosine(double phaseCosine, double limbRadius, double radius);

// The points of a disc outline or phase shape: size / 8 within 32 to 72.
std::int32_t DiscOutlineSteps(std::uint32_t size);

// The disc's bounding rectangle, clamped to 16 bits, grown on every side by
// a tenth of the size when the observer stands within ten radii.
platform::ToolboxRect DiscBounds(std::int32_t centreV, std::int32_t centreH, std::uint32_t size, double limbDistance,
                                 double radius);

// The plain disc is an oval (rather than the projected limb) for a disc
// under 250 pixels radius in a view narrower than 25 degrees seen from ten
// radii or more.
bool PlainDiscIsOval(std::uint32_t halfSize, double radiansPerPixel, std::int32_t frameWidth, double limbDistance,
                     double radius);

// The surface grid of a body of radius r pixels: numbers only above 100
// pixels; labels read as on the Earth, the Moon, Venus and the Sun.
BodySurfaceGridRequest SurfaceGridRequestFor(const TPlanetOptions& options, std::int32_t bodyId, std::uint32_t halfSize);
// Whether the surface grid is drawn at all once guides are wanted.
bool SurfaceGridWanted(const TPlanetOptions& options);
