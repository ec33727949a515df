#pragma once

#include <cstdint>

#include "framework/core/pascal_string.h"
#include "objectui/rise_set_modes.h"
#include "skyview/sky_status_panes.h"

class TRiseSetView;
class TSkyObjectSelection;

// One of the position section's rise, highest-point and set panes: a time
// pane without a sky of its own, showing the time of its event in the clock
// time of the window's location, or a text where no time was found. Its
// time is searched by the section when it is first drawn after a change.
// Dragged, it gives its event's time, with the clock stopped and a step of
// one day, to the window it is dropped on.
class TRiseSetTimePane : public TTimeStatusPane {
public:
    // The object is the window's, not owned.
    TRiseSetTimePane(const SPaneInfo& paneInfo, TRiseSetView& section, TSkyObjectSelection& object);

    // The event found: its universal Julian day, the same instant in the
    // location's clock time, whether universal time shows, and the pane's
    // mode, which also enables or disables the pane.
    void SetEvent(double universalJulianDay, double localJulianDay, bool universalTime, RiseSetPaneState state);
    RiseSetPaneMode GetMode() const { return mode_; }
    // The text shown in place of a time; empty when a time shows.
    void GetModeText(LPascalString& text) const;

    // The section's search first when its times are stale, before the pane
    // is focused: the search enables and disables the panes.
    void Draw(platform::RegionHandle region) override;
    void DrawSelf() override;
    // Only a shown time can be dragged.
    void ClickSelf(const MouseDownRecord& record) override;

private:
    TRiseSetView& section_;
    RiseSetPaneMode mode_ = RiseSetPaneMode::kUnknown;
};
