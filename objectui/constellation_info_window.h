#pragma once

#include "objectui/info_window.h"

class TConstellationSelection;

// The information window of a constellation: its meaning, possessive form
// and description, beside a sky view of its own in which only this
// constellation is drawn, as the selection.
class TConstellationInfoWindow : public TInfoWindow {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("GCon");

    explicit TConstellationInfoWindow(LStream& stream);

    void BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView) override;
    bool SelectsItsObject() const override { return true; }

private:
    void FillConstellationFields(const TConstellationSelection& constellation);
    // The window's own sky view, brought to the constellation and locked on
    // it; it becomes the window's viewport.
    void MakeConstellationView(TSkyObjectSelection& constellation);

    TConstellationSelection* constellation_ = nullptr;
};
