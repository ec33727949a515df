#pragma once

#include "objectui/element_pane.h"

// The Near-circular pane (layout 3009): mean distance, eccentricity,
// inclination, node, argument of pericentre and mean anomaly as sliders,
// and the epoch.
class TAsteroidElementPane : public TElementPane {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("AsEd");
    static constexpr std::int16_t kLayoutId = 3009;

    explicit TAsteroidElementPane(LStream& stream);

    std::int16_t LayoutId() const override { return kLayoutId; }

protected:
    void FillFields() override;
    bool ShowsDecayRate() const override { return false; }
    void HandleField(std::int32_t paneId, void* param) override;

private:
    void ShowMeanAnomaly();
};
