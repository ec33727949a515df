#pragma once

#include "astro/ports/sky_view.h"

// A sky view as the graphics engine draws into it: the astronomy engine's
// view with what printing changes. The answers are the screen's unless the
// view says otherwise.
class TSkyViewGraphicsInterface : public TSkyViewInterface {
public:
    // Set while the view prints.
    virtual bool IsPrinting() const { return false; }
    // 1.0 on the screen; while printing, the page-to-view ratio that scales
    // labels, and the pen size of emphasised lines.
    virtual double GetLabelScale() const { return 1.0; }
    virtual double GetPrintPenSize() const { return 1.0; }
};
