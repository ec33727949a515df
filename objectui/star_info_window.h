#pragma once

#include "objectui/info_window.h"

class TSAOStarSelection;

// The information window of a bright star: its SAO number, Bayer and
// Flamsteed designations, magnitude, colour index, spectral type, proper
// motions, radial velocity and distance, then the position section.
class TStarInfoWindow : public TInfoWindow {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("GSAO");

    explicit TStarInfoWindow(LStream& stream);

    void BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView) override;
    bool SelectsItsObject() const override { return true; }

private:
    void FillStarFields(TSAOStarSelection& star);

    TSAOStarSelection* star_ = nullptr;
};
