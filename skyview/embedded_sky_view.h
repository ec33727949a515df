#pragma once

#include "skyview/sky_view.h"

// The sky view a dialog places among its own controls, showing the dialog's
// own sky state so that its changes can be previewed without touching any
// open document. It behaves exactly as a sky view; clicking or activating it
// makes it the active sky view, so the palettes follow the dialog's sky.
class TEmbeddedSkyView : public TSkyView {
public:
    // Looks at altitude and azimuth (radians) at scale pixels per radian
    // (-1.0 for the standard scale).
    TEmbeddedSkyView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state, double altitude,
                     double azimuth, double scale);
    ~TEmbeddedSkyView() override;
};
