#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "skyview/abort_keys.h"

class TSkyProjection;

// What an animated move or zoom needs of the sky view it runs in.
class TAnimatedMoveHost {
public:
    // The view's projection: gaze, scale, standard scale and reference frames.
    virtual TSkyProjection& GetMoveProjection() = 0;
    // Focuses the view for drawing; false when it cannot be drawn now.
    virtual bool FocusForMove() = 0;
    // Sets the offscreen image up over the frame (screen coordinates) for the
    // whole animation, and releases it afterwards.
    virtual bool SetUpMoveImage() = 0;
    virtual void ReleaseMoveImage() = 0;
    // One fast drawing of the sky into the offscreen image.
    virtual void DrawMoveFrame() = 0;
    // One zoom step without zoom rectangles; answers whether the scale
    // changed.
    virtual bool ZoomMoveStep(bool zoomIn) = 0;
    // Tells the Tools palette to redraw its field-of-view indicator.
    virtual void RedrawFieldOfViewIndicator() = 0;
    // Raises the sky state's drawing stamp (the view changed).
    virtual void RaiseDrawingStamp() = 0;
    // The panning speed preference, in pixels per second.
    virtual double GetPanningSpeed() = 0;

protected:
    ~TAnimatedMoveHost() = default;
};

// Turning the view's gaze towards a target step by step, and zooming in step
// by step, drawing every step fast and stopping at the abort keys. The
// number of steps follows the measured drawing time, so that a move takes
// about angle x scale / panning speed seconds whatever the drawing costs;
// every loop is bounded.
class TAnimatedMove {
public:
    // No loop runs more often than this.
    static constexpr int kMaximumIterations = 400;

    explicit TAnimatedMove(TAnimatedMoveHost& host) : host_(host) {}

    // Turns the gaze to the direction (object directions, frame code 4),
    // zooming out first (to the standard scale, or for a near target to the
    // smaller of the current and the target scale). Answers true when it ran
    // to its end; otherwise kind says why: kAbort leaves the view where it
    // stood, kFinish lands on the target at once, kNone means the view could
    // not be drawn and nothing changed.
    bool Move(const FixedVector3& direction, AbortKind& kind, double targetScale);

    // Zooms in step by step up to the target scale (nothing when the scale is
    // not below it). kAbort stops where the zoom stands, kFinish sets the
    // target at once.
    void Zoom(double targetScale);

private:
    // One fast drawing when the view can be focused; the time it took in
    // milliseconds, at least 1.
    std::int64_t TimeFrame();

    TAnimatedMoveHost& host_;
};
