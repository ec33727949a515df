#pragma once

#include <cstdint>
#include <optional>

#include "platform/toolbox_geometry.h"

#include "skydata/ports/info_windows.h"

class TInfoWindow;
class TSkyObjectSelection;
class TSkyView;

// Opens the information window of the selection, made from the layout, for
// the sky view it was asked from (null for none), or brings forward the open
// window that already describes the object. A window opened from an object
// on screen grows out of the object's place. No event sound plays while the
// window is built; the opening sound plays once it is drawn. Answers the
// window; null when the layout makes no information window.
TInfoWindow* ShowInfoWindowForSelection(const TSkyObjectSelection& selection, std::int16_t layoutId,
                                        TSkyView* view);

// Where the object stands on the screen (global coordinates), when it lies
// inside the view's frame; an opening grows out of that point.
std::optional<platform::ToolboxPoint> ObjectPointOnScreen(const TSkyObjectSelection& selection, TSkyView& view);

// The opening as the selections reach it.
class TInfoWindowOpenerService : public TInfoWindowOpener {
public:
    void OpenInfoWindow(std::int16_t layoutId, const TSkyObjectSelection& selection,
                        TSkyViewLayersInterface* view) override;
};
