#pragma once

#include <cstdint>

#include "platform/rgb_colour.h"
#include "platform/toolbox_geometry.h"

class LView;
class TSkyProjection;
class TSkyView;

// The colour of rubber bands and size labels while the view draws elsewhere
// or shows the chart colours.
inline constexpr TRGBColour kTrackerFeedbackColour {0xFFFF, 0xFFFF, 0x0000};

// The colour of feedback drawn over a sky view: the shared feedback colour
// while the view draws elsewhere or shows the chart colours, else the
// highlight colour of the application's saved state.
TRGBColour SkyViewFeedbackColour(const TSkyView& view);
// The pen colour that, in the device's exclusive-or mode, exclusive-ors the
// colour itself into the pixels.
TRGBColour XorPenColour(const TRGBColour& colour);

// Follows the mouse from a press in a pane until the button is let go.
// Track polls the still-down service: each pass reads the mouse, lets the
// kind react (Continue), and when the point moved erases the old rubber band
// and draws the new one, exclusive-or into the window's backing image, so
// that drawing it twice takes it off again. Keys and the release that arrive
// meanwhile are held back by the platform and delivered after Track.
class TSkyTracker {
public:
    TSkyTracker(LView& pane, platform::ToolboxPoint anchor);
    virtual ~TSkyTracker() = default;
    TSkyTracker(const TSkyTracker&) = delete;
    TSkyTracker& operator=(const TSkyTracker&) = delete;

    // Runs the tracking of one drag.
    void Track();

    platform::ToolboxPoint GetAnchor() const { return anchor_; }

    // Passes after a redraw wait this many ticks, so that the feedback is
    // drawn at most about 20 times a second; a pass in which nothing moved
    // waits kIdleTicks, so that a mouse held still never spins.
    static constexpr std::uint32_t kRedrawTicks = 3;
    static constexpr std::uint32_t kIdleTicks = 1;

protected:
    virtual void Begin() = 0;
    virtual void Continue(platform::ToolboxPoint anchor, platform::ToolboxPoint point, bool moved) = 0;
    virtual void End() {}
    // Clamps the point into the pane's frame.
    virtual void ConstrainPoint(platform::ToolboxPoint anchor, platform::ToolboxPoint& point);
    // Drawn exclusive-or by the loop: twice at the same points leaves no trace.
    virtual void DrawFeedback(platform::ToolboxPoint /*anchor*/, platform::ToolboxPoint /*point*/) {}
    // Drawn in normal mode by the loop, before the feedback.
    virtual void DrawUnderFeedback(platform::ToolboxPoint /*anchor*/, platform::ToolboxPoint /*point*/) {}
    virtual bool MouseReleased();
    // The shared feedback colour here; the sky kinds choose theirs.
    virtual void SetFeedbackColour();
    // The application font at the size.
    virtual void SetFeedbackFont(std::int16_t size);

    // A kind whose pass took its own wait (the marching ants) says so, and
    // the loop does not idle after it.
    void NoteWaited() { waited_ = true; }
    // The colour the feedback is drawn in from now on, made current.
    void UseFeedbackColour(const TRGBColour& colour);
    void SetAnchor(platform::ToolboxPoint anchor) { anchor_ = anchor; }
    // Exclusive-or drawing of the feedback colour, and back to normal
    // drawing in it.
    void BeginXorDrawing();
    void EndXorDrawing();

private:
    void DrawMovedFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint lastDrawn,
                           platform::ToolboxPoint point, bool first);

    LView& pane_;
    platform::ToolboxPoint anchor_;
    TRGBColour feedbackColour_ = kTrackerFeedbackColour;
    bool waited_ = false;
};

// A tracker in a sky view. Its feedback takes the highlight colour of the
// application's saved state, or the shared feedback colour while the view
// draws elsewhere or in chart colours.
class TSkyViewTracker : public TSkyTracker {
public:
    TSkyViewTracker(TSkyView& view, platform::ToolboxPoint anchor);

protected:
    void SetFeedbackColour() override;
    TSkyView& GetView() const { return view_; }

private:
    TSkyView& view_;
};

// A tracker that redraws the sky while it drags: Begin sets the view's
// offscreen image up over the frame once, and End gives it back and has the
// view drawn in full again.
class TViewTracker : public TSkyViewTracker {
public:
    using TSkyViewTracker::TSkyViewTracker;
    // A drag ended by a failure gives the image back all the same.
    ~TViewTracker() override;

protected:
    void Begin() override;
    void End() override;
    // Draws the sky fast over the frame under the busy cursor.
    void DrawFast();

    platform::ToolboxRect frame_ {};
    double radiansPerPixel_ = 0.0;

private:
    platform::ToolboxRect screenFrame_ {};
    platform::ToolboxPoint originOnScreen_ {};
    bool imageSetUp_ = false;
};

// Raised while the observer's latitude and longitude are dragged.
bool IsLocationDragging();
void SetLocationDragging(bool dragging);
