/*
 * Saves parts of the drawing state in constructors and puts them back in destructors. Colours,
 * text state, pen mode and port go back through gDrawContext, so that its stale flags and the
 * device follow; clip, origin and visible region are restored on the platform's side directly.
 * Each saver has to end while the port it saved from is still usable.
 */
#include "framework/drawing/draw_state_savers.h"

#include "framework/drawing/draw_context.h"

platform::Port* GetCurrentPort()
{
    return gDrawContext.GetPort();
}

void SetBlackOnWhite()
{
    gDrawContext.SetForeColor({0, 0, 0});
    gDrawContext.SetBackColor({0xFFFF, 0xFFFF, 0xFFFF});
}

void ResetDrawState()
{
    SetBlackOnWhite();
    gDrawContext.ResetPen();
}

ColourStateSaver::ColourStateSaver()
    : foreColour_(platform::ForeColour())
{
    // With a device this is the device's colour and not the port's, and it is what both get back.
    gDrawContext.GetBackColor(backColour_);
}

ColourStateSaver::~ColourStateSaver()
{
    gDrawContext.SetForeColor(foreColour_);
    gDrawContext.SetBackColor(backColour_);
}

DrawStateSaver::DrawStateSaver()
{
    // colours_ is a member, so it is saved before this body runs and restored after the
    // destructor's body.
    platform::ReadPenState(penState_);
}

DrawStateSaver::~DrawStateSaver()
{
    platform::WritePenState(penState_);
    // The device takes the pen mode as its raster operation, so it must follow
    // the restored mode. Restoring the colours next marks the pen and brush
    // stale, which brings the size and pattern to the device.
    gDrawContext.SetPenMode(penState_.mode);
}

TextStateSaver::TextStateSaver()
{
    const platform::Port* port = platform::CurrentPort();
    textSize_ = port->textSize;
    textFace_ = port->textFace;
    textMode_ = port->textMode;
    gDrawContext.GetFontName(fontName_);
}

TextStateSaver::~TextStateSaver()
{
    // Each setter marks the font stale, so the next text call selects the restored font.
    gDrawContext.SetTextSize(textSize_);
    gDrawContext.SetTextFace(textFace_);
    gDrawContext.SetTextMode(textMode_);
    gDrawContext.SetFontName(fontName_);
}

ClipRegionSaver::ClipRegionSaver()
    : clip_(platform::NewRegion())
{
    // The saver owns this region until its destructor has set it as the clip again and disposed of
    // it.
    platform::CopyClipRegion(clip_);
}

ClipRegionSaver::~ClipRegionSaver()
{
    platform::SetClipRegion(clip_);
    platform::DisposeRegion(clip_);
}

PortOriginSaver::PortOriginSaver(platform::Port* port)
    : previousPort_(gDrawContext.GetPort())
{
    gDrawContext.SetPort(port);
    top_ = port->bounds.top;
    left_ = port->bounds.left;
}

PortOriginSaver::~PortOriginSaver()
{
    // The origin is set on whichever port is current, so this comes before the previous port
    // returns.
    platform::SetPortOrigin(left_, top_);
    gDrawContext.SetPort(previousPort_);
}

PenHider::PenHider()
{
    gDrawContext.HidePen();
}

PenHider::~PenHider()
{
    gDrawContext.ShowPen();
}

VisibleRegionSwapper::VisibleRegionSwapper(platform::Port* port)
    : port_(port)
    , savedRegion_(port->visibleRegion)
{
    // The original region is held in savedRegion_ by now, so replacing the port's handle does not
    // lose it.
    port_->visibleRegion = platform::NewRegion();
}

VisibleRegionSwapper::~VisibleRegionSwapper()
{
    // The corner is read before the temporary region is disposed of. If that region starts at left
    // 5, top 8, the saved one comes back moved by 5 and 8.
    const platform::ToolboxRect corner = platform::RegionBounds(port_->visibleRegion);
    platform::DisposeRegion(port_->visibleRegion);
    platform::OffsetRegion(savedRegion_, corner.left, corner.top);
    port_->visibleRegion = savedRegion_;
}
