#pragma once

#include "objectui/info_window.h"

class TMessierSelection;

// The information window of a Messier object: its NGC or IC designation,
// type, magnitude, angular size and distance, then the position section.
class TMessierInfoWindow : public TInfoWindow {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("GMes");

    explicit TMessierInfoWindow(LStream& stream);

    void BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView) override;
    bool SelectsItsObject() const override { return false; }

private:
    void FillMessierFields(TMessierSelection& messier);

    TMessierSelection* messier_ = nullptr;
};
