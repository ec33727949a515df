#pragma once

class LWindow;

// A sky view as the astronomy engine sees it.
class TSkyView {
public:
    virtual ~TSkyView() = default;

    // Marked for a full redraw and not drawn yet: running time waits.
    virtual bool IsRedrawPending() const = 0;
    // The window the view lies in.
    virtual LWindow* GetSkyWindow() const = 0;
    // Set while the view draws straight into its window.
    virtual bool IsDrawingDirectly() const = 0;
};
