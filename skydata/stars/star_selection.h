#pragma once

#include <cstdint>

#include "skydata/layers/sky_object_selection.h"

// The base of the star selections. Its label starts at the edge of the disc
// that chart and printed drawings give the star.
class TStarSelection : public TSkyObjectSelection {
public:
    TStarSelection(std::int16_t objectKind, std::int32_t objectLayerId, std::int32_t order);
    TStarSelection(const TStarSelection& other);
    explicit TStarSelection(LStream& stream);

    // The base projection; on printing and chart views the point moves right
    // by half the symbol size that the star's layer gives its magnitude.
    bool ProjectToView(TSkyViewLayersInterface& view, Point16& point) override;
};
