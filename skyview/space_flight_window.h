#pragma once

#include "skyview/sky_document_window.h"

class TSpaceFlightView;

// The window of a sky seen from a point in space: one space-flight view
// filling it, full screen without the menu bar from the start.
class TSpaceFlightWindow : public TSkyDocumentWindow {
public:
    TSpaceFlightWindow(const SWindowInfo& info, TSkyState& state);
    ~TSpaceFlightWindow() override;

    TSpaceFlightView* GetFlightView() const { return flightView_; }
    std::uint32_t KindCode() const override { return kSpaceFlightWindowKind; }
    // Erases the whole frame after resizing; the flight view keeps its
    // size and stays centred.
    void ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh) override;

private:
    TSpaceFlightView* flightView_ = nullptr;
};
