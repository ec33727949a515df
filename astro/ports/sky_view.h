#pragma once

#include <cstdint>

#include "platform/code_exception.h"
#include "platform/error_codes.h"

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
    // state; 'nilP' from a view that has none.
    virtual void GetFrameRect(LongRect& /*rect*/) const { platform::ThrowCode(platform::kCodeNilObject); }
    virtual TSkyProjection* GetProjection() const { platform::ThrowCode(platform::kCodeNilObject); }
    virtual TSkyClock* GetClock() const { platform::ThrowCode(platform::kCodeNilObject); }
    // Times 200, the margin in pixels within which a planet off the view
    // still counts as visible.
    virtual double GetMarginScale() const { platform::ThrowCode(platform::kCodeNilObject); }
};
