#pragma once

#include "graphics/ports/sky_view.h"
#include "astro/rect_geometry.h"
#include "astro/core/fixed_vector.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

class TOffscreenImage;
class TSkyStateLayersInterface;

// A sky view as its layers draw into it and hit-test it. Flags and scales
// answer the screen's values unless the view says otherwise; what has no
// neutral answer throws 'nilP' until the view supplies it.
class TSkyViewLayersInterface : public TSkyViewGraphicsInterface {
public:
    // The sky state whose layers the view draws.
    virtual TSkyStateLayersInterface& GetSkyState() const = 0;
    // Invalidates the whole view so that it is drawn again.
    virtual void Refresh() { platform::ThrowCode(platform::kCodeNilObject); }
    // The image the sky is drawn into.
    virtual TOffscreenImage& GetOffscreenImage() const { platform::ThrowCode(platform::kCodeNilObject); }

    // Set while the view prints on a colour printer (the printing flag, the
    // label scale and the pen size are the graphics engine's view's).
    virtual bool IsColourPrinter() const { return false; }
    // 1.0 on the screen; while printing, the printer's dots per inch over 72.
    virtual double GetPrintScale() const { return 1.0; }

    // Set while the whole view must be drawn again (after a resize, say).
    virtual bool IsFullRedraw() const { return false; }
    // The frame, centre direction (frame code 4) and projection scale of the
    // last full drawing.
    virtual void GetLastFullDrawing(Rect16& /*frame*/, FixedVector3& /*centre*/, double& /*scale*/) const
    {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    // The pinned on-screen information rectangle; false when none is pinned.
    virtual bool GetPinnedInfoRect(Rect16& /*rect*/) const { return false; }
    // The rectangle the on-screen information is written into: the pinned
    // one when there is one, else the view's frame (there is no menu bar over
    // a full-screen window to leave out).
    virtual void GetInfoRect(Rect16& rect) const
    {
        if (GetPinnedInfoRect(rect)) {
            return;
        }
        LongRect frame;
        GetFrameRect(frame);
        rect = ClampRectTo16(frame);
    }
    // The frame of the view's top-most enclosing view, in the view's
    // coordinates: the page while printing.
    virtual void GetTopViewFrame(Rect16& /*rect*/) const { platform::ThrowCode(platform::kCodeNilObject); }
    // Set while a mouse tracker drags the view.
    virtual bool IsTrackerDragging() const { return false; }

    // The sky options' chart-colours flag; drawing takes the chart variant
    // of its colours when this or the printing flag is set.
    virtual bool IsChartView() const { return false; }
    // The directions (local frame) where the horizon circle of altitude sine
    // z (1.31) meets the view's left and right edges, normalised, with
    // false; true with two opposite directions on that circle instead when
    // the circle does not cross the view's middle column, so that the whole
    // horizon must be traced.
    virtual bool ProjectWithOffset(FixedVector3& /*left*/, FixedVector3& /*right*/, std::int32_t /*z*/) const
    {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    // The field of view in radians, each at most pi.
    virtual void GetFieldOfView(double& /*horizontal*/, double& /*vertical*/) const
    {
        platform::ThrowCode(platform::kCodeNilObject);
    }
};
