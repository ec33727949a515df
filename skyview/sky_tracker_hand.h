#pragma once

#include "platform/toolbox_geometry.h"
#include "skyview/sky_tracker.h"

class TSkyProjection;

// Turns the gaze so that the sky point under from comes under to: a few
// rounds of moving the gaze's longitude and latitude by the difference
// between the two points' directions, keeping the gaze that lands the point
// nearest (|dh| + |dv|). Past the zenith or the nadir the latitude moves the
// other way, so that the sky follows the pointer over the pole without
// flipping. False, with the gaze unchanged, when no sky lies under from.
bool MoveGazeWithPointer(TSkyProjection& projection, platform::ToolboxPoint from, platform::ToolboxPoint to);

// The grabber: the sky follows the pointer, drawn fast at every move. While
// the saved state's flag for running time during a hand drag is on, the
// view's clock takes its tick at every pass, and a new time is drawn even
// when the pointer rests.
class THandTracker : public TViewTracker {
public:
    THandTracker(TSkyView& view, platform::ToolboxPoint anchor);

    // The cursors of the open and the closed hand.
    static constexpr std::int16_t kHandCursor = 303;
    static constexpr std::int16_t kClosedHandCursor = 308;

protected:
    void Begin() override;
    void Continue(platform::ToolboxPoint anchor, platform::ToolboxPoint point, bool moved) override;
    void End() override;

private:
    // The clock's tick under the flag; true when it asks for a redraw.
    bool TakeTimeTick();

    platform::ToolboxPoint last_ {};
};
