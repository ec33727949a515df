#pragma once

#include <cstdint>
#include <memory>

#include "platform/rgb_colour.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"

class TBackgroundOptions;

// The sine of 0.2 radian's worth of altitude that the horizon glow spans on
// each side of the horizon, in 23 fraction bits.
inline constexpr std::int32_t kGlowBandHalfWidth = 1677721;

// The first layer of every sky: fills the sky in black, in the daylit sky's
// colours or white on paper and in chart colours, brightens it along the
// horizon, and works out how faint an object the sky lets through.
class TBackgroundLayer : public TSkyLayer {
public:
    TBackgroundLayer(TSkyStateLayersInterface& state, TSkyLayerType& type);

    void Draw(TSkyViewLayersInterface& view, TOffscreenImage& image, const Rect16& update, bool quick) override;
    std::int16_t GetSkyBrightnessLimit() const override { return skyLimit; }

    // The sky's colour at a row of the view: the glow's while the latest
    // drawing painted one, else skyColour.
    TRGBColour GetSkyColourAt(std::int32_t row) const;
    // skyColour brightened for a sine of altitude z in 23 fraction bits.
    TRGBColour GlowColourAt(std::int32_t z) const;

    TBackgroundOptions* backgroundOptions;
    TRGBColour skyColour;
    std::int16_t skyLimit = kNoSkyLimit;
    TRGBColour skyColour2;
    std::uint32_t skyPixel = 0;
    bool glowOn = false;
    std::int32_t glowBottom = 0;
    std::int32_t viewTop = 0;
    std::int32_t viewBottom = 0;
    std::int32_t glowSlope = 0;

private:
    // Paints the glow when the view straddles the horizon band; false when
    // it did not paint (having filled plainly when only the band was
    // missed).
    bool DrawHorizonGlow(TSkyViewLayersInterface& skyView, TOffscreenImage& image, const Rect16& update);
    bool GlowApplies(TSkyViewLayersInterface& skyView, TOffscreenImage& image) const;
    void FillGlowRows(TOffscreenImage& image, const Rect16& update);
    bool PlanetsShown() const;
};

// The background's layer type: two 'BaOp' sets, no options-menu item and no
// Find category.
class TBackgroundLayerType : public TSkyLayerType {
public:
    static constexpr std::int32_t kLayerId = 1000;

    TBackgroundLayerType();

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override;
};
