#pragma once

#include "skyview/sky_tracker.h"
#include "skyview/sky_tracker_labels.h"

// The scale (pixels per radian) at which the frame shows what the box shows
// at radiansPerPixel: the box's longer side fitted to the frame's extent on
// that axis.
double FittedZoomScale(const platform::ToolboxRect& box, const platform::ToolboxRect& frame, double radiansPerPixel);

// The rectangle of two corners, whichever way round.
platform::ToolboxRect NormalisedRect(platform::ToolboxPoint a, platform::ToolboxPoint b);

// The magnifier: a box dragged open zooms in to it, a click zooms in one big
// step about the point, and with zoomOut one big step out about it (at once,
// without a box).
class TZoomTracker : public TSkyViewTracker {
public:
    TZoomTracker(TSkyView& view, platform::ToolboxPoint anchor, bool zoomOut);

protected:
    void Begin() override;
    void Continue(platform::ToolboxPoint anchor, platform::ToolboxPoint point, bool moved) override;
    void End() override;
    void DrawFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point) override;
    void DrawUnderFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point) override;
    bool MouseReleased() override;

private:
    void ZoomIntoBox();

    bool zoomOut_;
    double radiansPerPixel_ = 0.0;
    platform::ToolboxRect box_ {};
    TTrackerSizeLabels labels_;
};
