#pragma once

#include <memory>

#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"

// The place in the layer order, after the sky and before the on-screen
// information, where what lies outside the projection's field circle is
// drawn over the sky (the mask outside the whole-sky disc). No options, no
// objects, no menu item.
class TViewHookLayer : public TSkyLayer {
public:
    using TSkyLayer::TSkyLayer;

    // Draws the outside of the field circle into the update rectangle; drawn
    // in every pass, quick ones included.
    void Draw(TSkyViewLayersInterface& view, TOffscreenImage& image, const Rect16& update, bool quick) override;
};

class TViewHookLayerType : public TSkyLayerType {
public:
    static constexpr std::int32_t kLayerId = 55000;

    TViewHookLayerType();

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override;
};
