#pragma once

#include <cstdint>
#include <memory>

#include "skydata/layers/sky_layer.h"

class TMessierLayerType;
class TMessierOptions;

// The Messier objects in one sky: drawn as symbols and labels when the sky
// is dark enough, found under the mouse by their label direction, and found
// by name ("M42 (ORION NEBULA)") in Find before every layer but the planets.
class TMessierLayer : public TSkyLayer {
public:
    static constexpr std::int32_t kSearchOrder = 3000;

    TMessierLayer(TSkyStateLayersInterface& state, TMessierLayerType& type);

    void Draw(TSkyViewLayersInterface& view, TOffscreenImage& image, const Rect16& update, bool quick) override;
    // Shown, and the sky lets through magnitudes fainter than 7; quick
    // redraws are not told apart.
    bool IsShown(bool quick) const override;
    // The object whose label direction lies nearest the point, within the
    // hemisphere around it; a point within an object's apparent radius
    // counts as a hit two pixels away.
    std::unique_ptr<TSkyObjectSelection> FindObjectAt(TSkyViewLayersInterface& view, Point16 point,
                                                      std::int32_t& distance) override;
    void ResetObjectIterator() override;
    // The next object, in number order, whose full label contains the
    // search text; none once past M110 until the iterator is reset.
    std::unique_ptr<TSkyObjectSelection> NextObject(TFinderInterface& finder) override;
    bool HasSkyObjects() const override;

private:
    TMessierLayerType& MessierType() const;
    const TMessierOptions& MessierOptions() const;

    std::int32_t searchIndex_ = 1;
};
