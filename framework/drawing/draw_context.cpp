/*
 * Keeps the drawing state in the toolbox port and brings it to the device as late as it can. A
 * setter changes the port and either sets a stale flag or passes the value straight on; a drawing
 * call then realises what it needs, which clears the flag. The flags are true to the device just
 * while nobody else selects objects into it, so changing or restoring the device sets them all
 * again. Lines take one of three ways: into a toolbox recording, into the current polygon's point
 * list, or onto the device.
 */
#include "framework/drawing/draw_context.h"

#include "framework/drawing/draw_helpers.h"
#include "framework/drawing/font_cache.h"
#include "framework/drawing/polygon.h"

LDrawContext gDrawContext;

namespace {

// A pattern brush of all 0 bits paints solid in the text colour: it stands for
// the black pen pattern, and the text colour is the foreground colour.
constexpr platform::Pattern kSolidBrushBits {};

platform::DeviceColour DeviceColourOf(const TRGBColour& colour)
{
    return colour.ToPaletteRGB();
}

} // namespace

// The brush is made once and reused by RealiseBrush for solid patterns. Its bits are a
// compile-time constant, so they are ready when the global gDrawContext is constructed before
// main.
LDrawContext::LDrawContext()
    : solidPatternBrush_(platform::DeviceBrush::WithPattern(kSolidBrushBits))
{
}

LDrawContext::~LDrawContext() = default;

platform::Port* GetCurrentDrawPort()
{
    return gDrawContext.GetPort();
}

// Device and port.

void LDrawContext::ReleaseSelectedObjects()
{
    // Default pen and brush take the place of ours, so the device no longer holds them when it is
    // let go or its state is restored. device_ must not be null here.
    device_->SelectPen(platform::DevicePen {});
    device_->SelectBrush(platform::DeviceBrush {});
}

void LDrawContext::MarkAllStale()
{
    fontStale_ = true;
    textColourStale_ = true;
    brushStale_ = true;
    penStale_ = true;
}

void LDrawContext::SetDC(platform::NativeWindow* window, platform::DrawDevice* device)
{
    // The same pair again leaves the flags alone, so repeated calls do not cause pens, brushes and
    // fonts to be realised anew.
    if (window == window_ && device == device_) {
        return;
    }
    // This must come before device_ is overwritten, because ReleaseSelectedObjects works on the
    // old device.
    if (device_ != nullptr) {
        ReleaseSelectedObjects();
    }
    window_ = window;
    device_ = device;
    if (device_ != nullptr && device_->GetFillRule() != platform::FillRule::Winding) {
        device_->SetFillRule(platform::FillRule::Winding);
    }
    // The flags described the old device; nothing has been realised on the new one yet.
    MarkAllStale();
}

void LDrawContext::DetachDC(platform::DrawDevice* device)
{
    // A device other than the current one is ignored, so detaching it cannot take away the device
    // now in use.
    if (device != nullptr && device == device_) {
        SetDC(nullptr, nullptr);
    }
}

int LDrawContext::SaveState()
{
    return device_ != nullptr ? device_->SaveState() : 0;
}

void LDrawContext::RestoreState(int level)
{
    if (device_ == nullptr) {
        return;
    }
    // Our pen and brush are deselected while the saved level is still above the restored one; the
    // flags are set after the restore, since it may bring back different objects.
    ReleaseSelectedObjects();
    device_->RestoreState(level);
    // The restored pen, brush, font and text colour need not match the port
    // any more: make them again from the port, the text colour at once (the
    // solid pattern brush paints in it).
    MarkAllStale();
    // PaintRect and PaintOval realise just the brush and do not look at textColourStale_, so the
    // text colour cannot wait for the next text call.
    RealiseTextColour();
}

void LDrawContext::SetPort(platform::Port* port)
{
    platform::SetCurrentPort(port);
    currentPort_ = port;
}

void LDrawContext::OpenPort(platform::Port* port)
{
    platform::OpenDrawPort(port);
    currentPort_ = port;
}

platform::Port* LDrawContext::GetPort()
{
    // The platform is asked while no port is remembered; after that the answer comes from
    // currentPort_, which SetPort, OpenPort and SetGWorld keep up to date.
    if (currentPort_ == nullptr) {
        currentPort_ = platform::CurrentPort();
    }
    return currentPort_;
}

void LDrawContext::SetGWorld(platform::Port* port, platform::DrawDevice* device)
{
    platform::SetGraphicsTarget(port, device);
    currentPort_ = port;
}

void LDrawContext::GetGWorld(platform::Port** port, platform::DrawDevice** device)
{
    platform::GetGraphicsTarget(port, device);
}

// Colours.

void LDrawContext::SetForeColor(const TRGBColour& colour)
{
    platform::SetForeColour(colour);
    // The pen is made with the foreground colour, so it goes stale along with the text colour.
    // With a device the text colour is set at once, because pattern brushes paint in it; this
    // direct step is not counted in counts_.textColours.
    textColourStale_ = true;
    penStale_ = true;
    brushStale_ = true;
    if (device_ != nullptr) {
        device_->SetTextColour(DeviceColourOf(colour));
        textColourStale_ = false;
    }
}

void LDrawContext::SetBackColor(const TRGBColour& colour)
{
    platform::SetBackColour(colour);
    if (device_ != nullptr) {
        device_->SetBackgroundColour(DeviceColourOf(colour));
    }
}

void LDrawContext::GetBackColor(TRGBColour& colour)
{
    // Going through the device means the result has passed through a device colour and back, and
    // need not equal the port's own value.
    if (device_ != nullptr) {
        colour.FromColorRef(device_->BackgroundColour());
    } else {
        colour = platform::BackColour();
    }
}

// Pen.

platform::DevicePoint LDrawContext::ToDevice(std::int16_t h, std::int16_t v) const
{
    const platform::Port* port = platform::CurrentPort();
    // With port bounds starting at left 10 and top 20, the local point h 25, v 50 becomes x 15, y
    // 30. The current port must not be null.
    return {h - port->bounds.left, v - port->bounds.top};
}

void LDrawContext::MoveTo(std::int16_t h, std::int16_t v)
{
    // A toolbox point holds v before h, hence the swapped order. The port keeps local coordinates
    // while the device position has the origin taken off.
    platform::CurrentPort()->penLocation = {v, h};
    if (device_ != nullptr) {
        const platform::DevicePoint point = ToDevice(h, v);
        device_->SetPosition(point.x, point.y);
    }
}

void LDrawContext::Move(std::int16_t dh, std::int16_t dv)
{
    platform::MovePenBy(dh, dv);
    if (device_ != nullptr) {
        // The location is read after MovePenBy, so the device gets the sum and not the offset.
        const platform::ToolboxPoint pen = platform::CurrentPort()->penLocation;
        const platform::DevicePoint point = ToDevice(pen.h, pen.v);
        device_->SetPosition(point.x, point.y);
    }
}

void LDrawContext::LineTo(std::int16_t h, std::int16_t v)
{
    // The toolbox takes the line while it records a polygon or an outline:
    // it adds to the recording and draws nothing.
    if ((toolboxPolygonOpen_ && mirrorToToolbox_) || platform::IsRecordingOutline()) {
        platform::DrawLineTo(h, v);
        return;
    }
    if (device_ == nullptr) {
        return;
    }
    platform::Port* port = platform::CurrentPort();
    const bool recordsPoints = currentPolygon_ != nullptr && !currentPolygon_->RecordsInToolbox();
    if (recordsPoints && currentPolygon_->IsEmpty()) {
        // The first line also gives its start, as the toolbox polygon takes
        // it, so that both kinds of polygon have the same outline.
        currentPolygon_->AddPoint(ToDevice(port->penLocation.h, port->penLocation.v));
    }
    // Recording a polygon counts as one more level of hiding. A pen at level 0 normally draws, but
    // gives -1 while recording, so the line is just recorded; at level 1 it gives 0 and is drawn
    // as well.
    const std::int32_t visibility = port->penVisibility - (recordsPoints ? 1 : 0);
    const platform::DevicePoint point = ToDevice(h, v);
    if (visibility >= 0) {
        if (penStale_) {
            RealisePen();
        }
        device_->DrawLineWithEnd(point.x, point.y, DeviceColourOf(port->foreColour));
    } else {
        // The device position follows the pen, so that the next visible line
        // starts where the toolbox pen is.
        device_->SetPosition(point.x, point.y);
    }
    // The toolbox did not draw this line, so its pen is moved by hand. This has to follow the
    // AddPoint of the start above, which reads the old location.
    port->penLocation = {v, h};
    if (recordsPoints) {
        currentPolygon_->AddPoint(point);
    }
}

void LDrawContext::Line(std::int16_t dh, std::int16_t dv)
{
    // The same test as in LineTo, made first so that the toolbox receives the offset itself.
    // Otherwise the end is worked out from the pen: at h 40 with dh -15 the line goes to h 25.
    if ((toolboxPolygonOpen_ && mirrorToToolbox_) || platform::IsRecordingOutline()) {
        platform::DrawLineBy(dh, dv);
        return;
    }
    const platform::ToolboxPoint pen = platform::CurrentPort()->penLocation;
    LineTo(static_cast<std::int16_t>(pen.h + dh), static_cast<std::int16_t>(pen.v + dv));
}

void LDrawContext::SetPenSize(std::int16_t width, std::int16_t height)
{
    platform::SetPortPenSize(width, height);
    penStale_ = true;
}

void LDrawContext::HidePen()
{
    platform::HidePortPen();
    penStale_ = true;
}

void LDrawContext::ShowPen()
{
    platform::ShowPortPen();
    penStale_ = true;
}

void LDrawContext::SetPenMode(std::int16_t mode)
{
    platform::SetPortPenMode(mode);
    // The raster operation has no stale flag, so it is passed on here and no drawing call sets it
    // later.
    if (device_ != nullptr) {
        device_->SetRasterOp(TransferModeToROP2(mode));
    }
}

void LDrawContext::SetPenPattern(const platform::Pattern& pattern)
{
    platform::SetPortPenPattern(pattern);
    brushStale_ = true;
}

void LDrawContext::ResetPen()
{
    platform::ResetPenState();
    if (device_ != nullptr) {
        device_->SetRasterOp(platform::RasterOp::Copy);
        device_->SetBackgroundMode(platform::BackgroundMode::Opaque);
    }
    // The pattern and size have changed in the port, so the brush and pen are realised again at
    // the next use.
    brushStale_ = true;
    penStale_ = true;
}

// Realisation.

void LDrawContext::RealisePen()
{
    const platform::Port* port = platform::CurrentPort();
    platform::DevicePen pen;
    pen.null = false;
    pen.colour = DeviceColourOf(platform::ForeColour());
    // The device pen has one width, so it gets the mean of both sizes, rounded down: 1 by 1 gives
    // 1, 3 by 2 gives 2. Callers check device_ before they come here.
    pen.width = (port->penSize.h + port->penSize.v) / 2;
    device_->SelectPen(pen);
    penStale_ = false;
    ++counts_.pens;
}

void LDrawContext::RealiseBrush()
{
    const platform::Pattern pattern = platform::CurrentPort()->penPattern;
    platform::DeviceBrush brush = solidPatternBrush_;
    // A solid pattern reuses the ready brush and adds to counts_.brushes alone; another pattern
    // makes a new brush and adds to both counters.
    if (!IsSolidPattern(pattern)) {
        brush = platform::DeviceBrush::WithPattern(PatternToBitmap(pattern));
        ++counts_.patternBrushes;
    }
    device_->SelectBrush(brush);
    brushStale_ = false;
    ++counts_.brushes;
}

platform::FontHandle LDrawContext::CurrentFont()
{
    const platform::Port* port = platform::CurrentPort();
    const std::int16_t size = port->textSize;
    platform::FontDescription description;
    // Size 0 stands for 12, so it gives height -12, and size 9 gives -9. A face of 0x05 sets bold
    // and underline but not italic. The font name is cut to 31 characters.
    description.height = -(size == 0 ? 12 : size);
    description.weight = (port->textFace & kFaceBold) != 0 ? platform::kBoldFontWeight : 0;
    description.italic = (port->textFace & kFaceItalic) != 0 ? 1 : 0;
    description.underline = (port->textFace & kFaceUnderline) != 0 ? 1 : 0;
    description.faceName.assign(fontName_.Text().substr(0, 31));
    return GetCachedFont(description);
}

void LDrawContext::RealiseFont()
{
    // CurrentFont needs no device, so measuring without one can use it directly; selecting the
    // font does need one.
    device_->SelectFont(CurrentFont());
    fontStale_ = false;
    ++counts_.fonts;
}

void LDrawContext::RealiseTextColour()
{
    device_->SetTextColour(DeviceColourOf(platform::ForeColour()));
    textColourStale_ = false;
    ++counts_.textColours;
}

void LDrawContext::ForgetFonts()
{
    if (device_ != nullptr) {
        // The device must let go of its font before the cache frees it; the flag makes the next
        // text call ask the cache again.
        device_->SelectFont(nullptr);
    }
    fontStale_ = true;
}
