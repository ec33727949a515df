#pragma once

#include "objectui/info_window.h"

class TGSCStarSelection;

// The information window of a faint star: its magnitude, object type and
// the region file that holds it, beside the notice of the data's origin,
// then the position section.
class THubbleInfoWindow : public TInfoWindow {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("GHub");

    explicit THubbleInfoWindow(LStream& stream);

    void BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView) override;
    bool SelectsItsObject() const override { return true; }

private:
    void FillFaintStarFields(TGSCStarSelection& star);

    TGSCStarSelection* star_ = nullptr;
};
