#pragma once

#include <cstdint>

#include "platform/draw_port.h"
#include "platform/rgb_colour.h"

class TSolarBody;

// The parts of a disc painted in a shade.
enum : std::int32_t {
    kShadeDarkSide = 0,
    kShadePenumbra = 1,
    kShadeUmbra = 2,
    kShadeRingShadow = 3,
};

// What a shade is painted with.
struct BodyShade {
    TRGBColour colour;
    std::int16_t penMode = platform::kModePatternCopy;
    // Through the light grey pattern (charts and printing) rather than solid.
    bool lightGreyPattern = false;
    friend bool operator==(const BodyShade&, const BodyShade&) = default;
};

// What the shade depends on.
struct BodyShadeScene {
    std::int32_t bodyId = 0;
    bool chartOrPrint = false;
    std::int16_t phaseStyle = 0;
    bool renderedSurface = false;
    // The background layer's sky limit and colour.
    std::int16_t skyLimit = 0;
    TRGBColour skyColour;
};

// The dark side melts into the sky (a fixed dark grey on a dark sky with
// the sharp phase style); the Moon's shadows darken its map where surfaces
// are rendered; the Earth's penumbra always does.
BodyShade ChooseBodyShade(const BodyShadeScene& scene, std::int32_t element);

// The scene of the body being drawn, from its view's options and sky.
BodyShadeScene BodyShadeSceneOf(const TSolarBody& body);

// Sets the drawing layer's colour, pen mode and pattern for the element.
void SetBodyShadeColour(const TSolarBody& body, std::int32_t element);
