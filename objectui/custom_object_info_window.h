#pragma once

#include "objectui/info_window.h"

class TCustomObjectSelection;

// The information window of an object of a custom catalogue: its catalogue
// number, kind and magnitude, then one row for each of the catalogue's
// titled text fields (the window grows to hold them), then the position
// section.
class TCustomObjectInfoWindow : public TInfoWindow {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("GCus");

    explicit TCustomObjectInfoWindow(LStream& stream);

    void BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView) override;
    bool SelectsItsObject() const override { return true; }

private:
    void FillCustomFields(TCustomObjectSelection& object);
    // Shows the rows of the extra fields and grows the window by their
    // height.
    void ShowFieldRows(const TCustomObjectSelection& object);

    TCustomObjectSelection* customObject_ = nullptr;
};
