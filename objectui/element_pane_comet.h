#pragma once

#include "objectui/element_pane.h"

// The Pericentric pane (layout 3008): eccentricity, pericentre distance,
// node, argument of pericentre, inclination and time of pericentre as
// sliders, and the epoch. The time of pericentre ranges over one period
// around J2000.0.
class TCometElementPane : public TElementPane {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("CEdi");
    static constexpr std::int16_t kLayoutId = 3008;

    explicit TCometElementPane(LStream& stream);

    std::int16_t LayoutId() const override { return kLayoutId; }

protected:
    void FillFields() override;
    bool ShowsDecayRate() const override { return false; }
    void HandleField(std::int32_t paneId, void* param) override;

private:
    // 'Ptim' gets the range J2000.0 -/+ half the present period (days) and
    // shows the time of pericentre.
    void ShowPericentreTimeRange();
    // The typed 'Pdis' value within the editor's bounds, set as q at T.
    void SetPericentreDistanceFromField();
};
