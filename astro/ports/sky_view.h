#pragma once

class LWindow;
class TSkyClock;
class TSkyProjection;
struct LongRect;

// A sky view as the astronomy engine sees it.
class TSkyViewInterface {
public:
    virtual ~TSkyViewInterface() = default;

    // Marked for a full redraw and not drawn yet: running time waits.
    virtual bool IsRedrawPending() const = 0;
    // The window the view lies in.
    virtual LWindow* GetSkyWindow() const = 0;
    // Set while the view draws straight into its window.
    virtual bool IsDrawingDirectly() const = 0;

    // The view's frame rectangle, its projection and the clock of its sky
    // state.
    virtual void GetFrameRect(LongRect& rect) const = 0;
    virtual TSkyProjection* GetProjection() const = 0;
    virtual TSkyClock* GetClock() const = 0;
    // Times 200, the margin in pixels within which a planet off the view
    // still counts as visible.
    virtual double GetMarginScale() const = 0;
};
