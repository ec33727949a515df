#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"

class LPascalString;
class TStarOptions;
class TSkyViewLayersInterface;

// What a star catalogue's record visitors ask of the layer they draw for:
// one call per star to plot it in the pass's style, the label step, and the
// limits and options of the current drawing. The star layer implements it;
// catalogue tests record the calls.
class TStarPlotter {
public:
    virtual ~TStarPlotter() = default;

    // Each plots one star (direction in frame code 4, magnitude x 100) and
    // answers whether it is bright enough to be offered a label.
    virtual bool PlotStarDot(const FixedVector3& direction, std::int16_t magnitude) = 0;
    // Also gives the star's screen point and whether it was drawn bright
    // enough to count as visible; colour 0 draws without star colour.
    virtual bool PlotStarSprite(const FixedVector3& direction, std::int16_t magnitude, std::uint32_t colour,
                                Point16& point, bool& visible) = 0;
    virtual bool PlotStarChart(const FixedVector3& direction, std::int16_t magnitude) = 0;
    // The pixel value of a spectral code's star colour in the image being
    // drawn; 0 where stars have no colour.
    virtual std::uint32_t StarColour(std::uint8_t spectralCode) const = 0;
    // Offers a label for the star to the drawing's label list.
    virtual void DrawLabel(const FixedVector3& direction, const LPascalString& text, std::int16_t magnitude,
                           bool bayerLetter) = 0;

    // Stars fainter (x 100) are neither drawn nor hit.
    virtual std::int16_t FaintestMagnitude() const = 0;
    // The layer's own star options, which form the labels.
    virtual const TStarOptions& StarOptions() const = 0;
    // The id of the layer's type, which the plug-in record carries.
    virtual std::int32_t LayerTypeId() const = 0;
};
