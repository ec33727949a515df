#pragma once

#include <cstdint>

#include "astro/ports/magnitude_limits.h"

// Answers the astronomy engine's question about a view's faintest star from
// the magnitude limits of the sky options the view shows: the drawing limit
// of MagnitudeLimits::StarLimitsForView. The engine hands over its own view
// interface; only a sky view that shows sky layers
// (TSkyViewLayersInterface) has sky options, and any other view is refused
// with 'nilP'. The application shell installs one at start.
class TViewMagnitudeLimits : public TMagnitudeLimits {
public:
    std::int16_t StarLimitsForView(TSkyViewInterface& view) override;
};
