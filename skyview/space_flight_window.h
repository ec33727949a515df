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
    // Fits the flight view to the new frame and erases the whole frame.
    void ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh) override;

private:
    // The flight view covers the window's frame: left alone it would keep
    // its first size and only move to stay centred (full screen included).
    void FillWithFlightView();

    TSpaceFlightView* flightView_ = nullptr;
};
