/*
 * Gives a rectangular pane its behaviour inside a tree of views: creation from a record,
 * placement, hit tests, invalidation, drawing and printing. Frame size, frame location and three
 * states are held here, while questions about the port, window or coordinates climb the superview
 * chain until an override answers them or the chain ends. Changes of place funnel into MoveBy and
 * ResizeFrameBy, which invalidate what is exposed and then bring the native child into step.
 * Construction leaves the states latent or off, so FinishCreate has to follow before a pane inside
 * a superview can take on that view's states and show.
 */
#include "framework/panes/pane.h"

#include "framework/core/attachment.h"
#include "framework/panes/construction_context.h"
#include "framework/panes/native_child.h"
#include "platform/saturating_int.h"
#include "framework/io/stream.h"
#include "framework/panes/view.h"
#include "platform/input_events.h"
#include "platform/toolbox_event_codes.h"

namespace {

// Converts a rectangle by its top-left and bottom-right corners.
template <typename ConvertPoint>
void ConvertCorners(platform::ToolboxRect& rect, ConvertPoint convert)
{
    // Both corners are copied out before the first conversion, so rect stays whole until the end.
    // Points are built as v, h, matching the top, left order of the rectangle.
    platform::ToolboxPoint topLeft {rect.top, rect.left};
    platform::ToolboxPoint bottomRight {rect.bottom, rect.right};
    convert(topLeft);
    convert(bottomRight);
    rect = {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

// The superview field of a pane record that stands for the current default
// superview; every other value means none.
constexpr std::int32_t kDefaultSuperViewMark = -1;

// Port coordinates that a frame edge may take.
constexpr std::int64_t kLowestPortEdge = -32767;
constexpr std::int64_t kHighestPortEdge = 32766;

// Each read advances the stream, so the order of these statements is the record layout: 4 + 2 + 2
// + 6 + 4 + 4 + 4 + 4 = 30 bytes. Reordering or skipping one shifts every field after it.
SPaneInfo ReadPaneInfo(LStream& stream)
{
    SPaneInfo info;
    info.paneID = stream.ReadSInt32();
    info.width = stream.ReadSInt16();
    info.height = stream.ReadSInt16();
    info.visible = stream.ReadUInt8() != 0;
    info.enabled = stream.ReadUInt8() != 0;
    info.bindings.left = stream.ReadUInt8() != 0;
    info.bindings.top = stream.ReadUInt8() != 0;
    info.bindings.right = stream.ReadUInt8() != 0;
    info.bindings.bottom = stream.ReadUInt8() != 0;
    info.left = stream.ReadSInt32();
    info.top = stream.ReadSInt32();
    info.userCon = stream.ReadSInt32();
    // The default superview is looked up at this moment, so it has to be set before the pane is
    // built from the stream. If it is null, the pane starts without a superview.
    info.superView = stream.ReadSInt32() == kDefaultSuperViewMark ? gDefaultSuperView : nullptr;
    return info;
}

} // namespace

LPane::LPane() = default;

LPane::LPane(const SPaneInfo& info)
{
    InitFromRecord(info);
}

LPane::LPane(LStream& stream) : LPane(ReadPaneInfo(stream)) {}

// Virtual calls made from here run LPane's own versions, because the derived parts are already
// gone; an override of SuperViewChanged does not hear of this last departure.
LPane::~LPane()
{
    RemoveToolTip();
    delete nativeChild_;
    // Cleared before PutInside, so that nothing reached while leaving the superview can find the
    // deleted child.
    nativeChild_ = nullptr;
    PutInside(nullptr, true);
    // The last clicked pane is shared by all panes and would otherwise go on pointing at a
    // destroyed object.
    if (GetLastClickedPane() == this) {
        ForgetLastClick();
    }
}

// Sets every field before joining the superview, since AddSubPane is handed this pane at once. The
// location starts at (0, 0) because placement works by difference from it. States become latent or
// off, not on, so IsVisible is false and nothing is refreshed. When a constructor calls this,
// overrides in derived classes are not reached.
void LPane::InitFromRecord(const SPaneInfo& info)
{
    paneID_ = info.paneID;
    frameSize_ = {info.width, info.height};
    userCon_ = info.userCon;
    frameLocation_ = {};
    visible_ = info.visible ? kStateLatent : kStateOff;
    active_ = kStateLatent;
    enabled_ = info.enabled ? kStateLatent : kStateOff;
    bindings_ = info.bindings;
    PutInside(info.superView, false);
    PlaceInSuperImageAt(info.left, info.top, false);
    // A negative size is a request to fill the superview in that direction. It is handled after
    // placement, so the superview expands a pane that already has its location.
    if (superView_ != nullptr && (info.width < 0 || info.height < 0)) {
        superView_->ExpandSubPane(this, info.width < 0, info.height < 0);
    }
}

// The states are synchronised first, so FinishCreateSelf runs with those taken from the superview.
// Without a superview they stay as the record set them.
void LPane::FinishCreate()
{
    if (superView_ != nullptr) {
        superView_->SyncSubPaneState(this);
    }
    FinishCreateSelf();
}

LPane* LPane::FindPaneByID(std::int32_t paneID)
{
    return paneID == paneID_ ? this : nullptr;
}

// What the window answers.

platform::Port* LPane::GetToolboxPort()
{
    return superView_ != nullptr ? superView_->GetToolboxPort() : nullptr;
}

LWindow* LPane::GetContainingWindow()
{
    return superView_ != nullptr ? superView_->GetContainingWindow() : nullptr;
}

platform::NativeWindow* LPane::GetNativeWindow()
{
    return superView_ != nullptr ? superView_->GetNativeWindow() : nullptr;
}

platform::DrawDevice* LPane::GetNativeDC()
{
    return superView_ != nullptr ? superView_->GetNativeDC() : nullptr;
}

void LPane::EnableDropTarget()
{
    if (superView_ != nullptr) {
        superView_->EnableDropTarget();
    }
}

void LPane::GetMouseLocal(platform::ToolboxPoint& point)
{
    if (superView_ != nullptr) {
        superView_->GetMouseLocal(point);
    } else {
        point = {};
    }
}

// The event's point is global and is converted in two steps, global to port and port to local. The
// local step expects port coordinates, so the two cannot be swapped.
bool LPane::GetReleasePointLocal(platform::ToolboxPoint& point)
{
    platform::ToolboxEvent release;
    if (!platform::EventAvail(platform::kMouseUpMask, &release)) {
        return false;
    }
    point = release.where;
    GlobalToPortPoint(point);
    PortToLocalPoint(point);
    return true;
}

void LPane::InvalPortRect(const platform::ToolboxRect& rect, bool erase)
{
    if (superView_ != nullptr) {
        superView_->InvalPortRect(rect, erase);
    }
}

void LPane::InvalPortRgn(platform::RegionHandle region, bool erase)
{
    if (superView_ != nullptr) {
        superView_->InvalPortRgn(region, erase);
    }
}

void LPane::ValidPortRect(const platform::ToolboxRect& rect)
{
    if (superView_ != nullptr) {
        superView_->ValidPortRect(rect);
    }
}

void LPane::ValidPortRgn(platform::RegionHandle region)
{
    if (superView_ != nullptr) {
        superView_->ValidPortRgn(region);
    }
}

platform::RegionHandle LPane::GetLocalUpdateRgn()
{
    return superView_ != nullptr ? superView_->GetLocalUpdateRgn() : nullptr;
}

void LPane::SetForeAndBackColors(const TRGBColour* fore, const TRGBColour* back)
{
    if (superView_ != nullptr) {
        superView_->SetForeAndBackColors(fore, back);
    }
}

void LPane::UpdatePort()
{
    if (superView_ != nullptr) {
        superView_->UpdatePort();
    }
}

// Answers false without a superview, which makes Draw and PrintPanel stop before any drawing.
bool LPane::FocusDraw()
{
    return superView_ != nullptr && superView_->FocusDraw();
}

void LPane::ApplyForeAndBackColors()
{
    if (superView_ != nullptr) {
        superView_->ApplyForeAndBackColors();
    }
}

void LPane::PortToLocalPoint(platform::ToolboxPoint& point) const
{
    if (superView_ != nullptr) {
        superView_->PortToLocalPoint(point);
    }
}

void LPane::LocalToPortPoint(platform::ToolboxPoint& point) const
{
    if (superView_ != nullptr) {
        superView_->LocalToPortPoint(point);
    }
}

void LPane::GlobalToPortPoint(platform::ToolboxPoint& point) const
{
    if (superView_ != nullptr) {
        superView_->GlobalToPortPoint(point);
    }
}

void LPane::PortToGlobalPoint(platform::ToolboxPoint& point) const
{
    if (superView_ != nullptr) {
        superView_->PortToGlobalPoint(point);
    }
}

void LPane::PortToGlobalRect(platform::ToolboxRect& rect) const
{
    ConvertCorners(rect, [this](platform::ToolboxPoint& point) { PortToGlobalPoint(point); });
}

void LPane::PortToLocalRect(platform::ToolboxRect& rect) const
{
    ConvertCorners(rect, [this](platform::ToolboxPoint& point) { PortToLocalPoint(point); });
}

void LPane::LocalToPortRect(platform::ToolboxRect& rect) const
{
    ConvertCorners(rect, [this](platform::ToolboxPoint& point) { LocalToPortPoint(point); });
}

// Values.

std::int32_t LPane::GetValue() const
{
    return 0;
}

// A plain pane keeps no value: whatever is set is dropped and GetValue goes on answering 0.
void LPane::SetValue(std::int32_t) {}

std::int32_t LPane::GetUserCon() const
{
    return userCon_;
}

void LPane::SetUserCon(std::int32_t userCon)
{
    userCon_ = userCon;
}

// Frame.

bool LPane::CalcPortFrameRect(platform::ToolboxRect& rect) const
{
    // The edges are summed in 64 bits, so a location near the 32-bit limits cannot overflow. With
    // left 32760 and width 10, right is 32770, above 32766, and the answer is false. With left
    // -32767, a width of -1 gives right -32768, which still passes, while -2 gives -32769 and
    // fails.
    const std::int64_t left = frameLocation_.h;
    const std::int64_t top = frameLocation_.v;
    const std::int64_t right = left + frameSize_.width;
    const std::int64_t bottom = top + frameSize_.height;
    // A frame still waiting to be expanded may have a negative size; its
    // far edges must still be 16-bit values.
    if (left < kLowestPortEdge || top < kLowestPortEdge || right > kHighestPortEdge || bottom > kHighestPortEdge
        || right < kLowestPortEdge - 1 || bottom < kLowestPortEdge - 1) {
        return false;
    }
    rect = {static_cast<std::int16_t>(top), static_cast<std::int16_t>(left), static_cast<std::int16_t>(bottom),
            static_cast<std::int16_t>(right)};
    return true;
}

bool LPane::CalcLocalFrameRect(platform::ToolboxRect& rect) const
{
    // Works on its own rectangle, so the caller's is untouched when the frame does not fit.
    platform::ToolboxRect frame;
    if (!CalcPortFrameRect(frame)) {
        return false;
    }
    PortToLocalRect(frame);
    rect = frame;
    return true;
}

void LPane::ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh)
{
    // Starts empty because CalcPortFrameRect leaves it alone on failure. An old frame that did not
    // fit then adds nothing to the area to redraw.
    platform::ToolboxRect oldFrame {};
    CalcPortFrameRect(oldFrame);
    frameSize_.width = static_cast<std::int16_t>(frameSize_.width + dw);
    frameSize_.height = static_cast<std::int16_t>(frameSize_.height + dh);
    platform::ToolboxRect newFrame;
    if (refresh && IsVisible() && superView_ != nullptr && CalcPortFrameRect(newFrame)) {
        const platform::ToolboxRect& revealed = superView_->GetRevealedRect();
        platform::IntersectRects(oldFrame, revealed, oldFrame);
        platform::IntersectRects(newFrame, revealed, newFrame);
        const platform::RegionOwner area(platform::NewRegion());
        const platform::RegionOwner newArea(platform::NewRegion());
        platform::SetRectRegion(area.Get(), oldFrame);
        platform::SetRectRegion(newArea.Get(), newFrame);
        platform::UnionRegions(area.Get(), newArea.Get(), area.Get());
        // With the whole-frame flag off, the part shared by both frames is taken out and just the
        // difference is redrawn. A 100 by 50 frame widened by 20, fully revealed, has a union of
        // 120 by 50 and a common part of 100 by 50, leaving the strip from 100 to 120.
        if (!refreshWholeFrameOnResize_) {
            platform::ToolboxRect common;
            if (platform::IntersectRects(oldFrame, newFrame, common)) {
                // newArea is reused as scratch here; its former content has already been merged
                // into area.
                platform::SetRectRegion(newArea.Get(), common);
                platform::SubtractRegions(area.Get(), newArea.Get(), area.Get());
            }
        }
        InvalPortRgn(area.Get(), false);
    }
    // Runs whether or not a refresh was asked for, since the native child has to follow the frame
    // in either case.
    UpdateNativeWindow(refresh);
}

// Expressed as a difference so that an override of ResizeFrameBy sees this kind of resize too.
void LPane::ResizeFrameTo(std::int16_t width, std::int16_t height, bool refresh)
{
    ResizeFrameBy(static_cast<std::int16_t>(width - frameSize_.width),
                  static_cast<std::int16_t>(height - frameSize_.height), refresh);
}

void LPane::MoveBy(std::int32_t dh, std::int32_t dv, bool refresh)
{
    if (dh == 0 && dv == 0) {
        return;
    }
    // Refresh works from the current location, so it is called on both sides of the change: first
    // for the place being left, then for the new one.
    if (refresh) {
        Refresh();
    }
    frameLocation_.h = platform::SaturateToInt32(std::int64_t{frameLocation_.h} + dh);
    frameLocation_.v = platform::SaturateToInt32(std::int64_t{frameLocation_.v} + dv);
    if (refresh) {
        Refresh();
    }
    UpdateNativeWindow(refresh);
}

// Turns the wanted place into a difference for MoveBy. With the image at h -50, a request for 20
// puts the frame at -30; from a present location of 10 that is a move by -40. Without a superview
// the image counts as (0, 0). A pane already in place gives a zero move, which MoveBy ignores.
void LPane::PlaceInSuperImageAt(std::int32_t h, std::int32_t v, bool refresh)
{
    SPoint32 image;
    if (superView_ != nullptr) {
        superView_->GetImageLocation(image);
    }
    MoveBy(platform::SaturateToInt32(std::int64_t{h} + image.h - frameLocation_.h),
           platform::SaturateToInt32(std::int64_t{v} + image.v - frameLocation_.v), refresh);
}

// Measures from the corner of the superview's frame, not its image, so scrolling the image does
// not change what h and v mean.
void LPane::PlaceInSuperFrameAt(std::int32_t h, std::int32_t v, bool refresh)
{
    SPoint32 superFrame;
    if (superView_ != nullptr) {
        superView_->GetFrameLocation(superFrame);
    }
    MoveBy(platform::SaturateToInt32(std::int64_t{h} + superFrame.h - frameLocation_.h),
           platform::SaturateToInt32(std::int64_t{v} + superFrame.v - frameLocation_.v), refresh);
}

void LPane::SavePlace(LStream& stream)
{
    stream.WriteSInt16(frameSize_.width);
    stream.WriteSInt16(frameSize_.height);
    stream.WriteSInt32(frameLocation_.h);
    stream.WriteSInt32(frameLocation_.v);
}

// Must read in the order SavePlace writes, 12 bytes in all. The fields are set directly: nothing
// is refreshed and the native child is not updated here.
void LPane::RestorePlace(LStream& stream)
{
    frameSize_.width = stream.ReadSInt16();
    frameSize_.height = stream.ReadSInt16();
    frameLocation_.h = stream.ReadSInt32();
    frameLocation_.v = stream.ReadSInt32();
}

void LPane::SuperViewChanged() {}

// An axis bound at both edges grows, one bound at just the right or bottom moves, and any other
// stays. For dw 30, left and right bound widen the pane by 30, while right alone shifts it by 30.
// The axes are independent, so one call may both resize and move.
void LPane::AdaptToSuperFrameSize(std::int16_t dw, std::int16_t dh, bool refresh)
{
    std::int16_t growH = 0;
    std::int16_t growV = 0;
    std::int32_t moveH = 0;
    std::int32_t moveV = 0;
    if (bindings_.right) {
        if (bindings_.left) {
            growH = dw;
        } else {
            moveH = dw;
        }
    }
    if (bindings_.bottom) {
        if (bindings_.top) {
            growV = dh;
        } else {
            moveV = dh;
        }
    }
    if (growH != 0 || growV != 0) {
        ResizeFrameBy(growH, growV, refresh);
    }
    if (moveH != 0 || moveV != 0) {
        MoveBy(moveH, moveV, refresh);
    }
}

// A binding on either edge of an axis pins the pane against scrolling along it; an unbound pane
// moves against the scroll, so dh 10 moves it by -10. The negation is done in 64 bits because the
// lowest 32-bit value has no 32-bit opposite.
void LPane::AdaptToSuperScroll(std::int32_t dh, std::int32_t dv)
{
    const std::int32_t moveH = (bindings_.left || bindings_.right) ? 0 : platform::SaturateToInt32(-std::int64_t{dh});
    const std::int32_t moveV = (bindings_.top || bindings_.bottom) ? 0 : platform::SaturateToInt32(-std::int64_t{dv});
    if (moveH != 0 || moveV != 0) {
        MoveBy(moveH, moveV, false);
    }
}

// The old superview is told while superView_ still names it, and the new one is stored before
// AddSubPane and the state update run. SuperViewChanged comes last, also when view is null.
// Construction passes notify as false and leaves the state update to FinishCreate.
void LPane::PutInside(LView* view, bool notify)
{
    if (superView_ != nullptr) {
        superView_->RemoveSubPane(this);
    }
    superView_ = view;
    if (view != nullptr) {
        view->AddSubPane(this);
        if (notify) {
            view->SyncSubPaneState(this);
        }
    }
    SuperViewChanged();
}

// A pane without a superview is its own top, so the answer is not null.
LPane* LPane::GetTopSuperView()
{
    LPane* top = this;
    while (top->superView_ != nullptr) {
        top = top->superView_;
    }
    return top;
}

// Hit tests.

bool LPane::PointIsInFrame(std::int32_t h, std::int32_t v) const
{
    // Left and top edges belong to the frame, right and bottom do not: left 10 with width 5 covers
    // 10 to 14. A zero or negative size contains no point. The far edges are computed in 64 bits
    // to avoid overflow.
    return h >= frameLocation_.h && static_cast<std::int64_t>(h) < static_cast<std::int64_t>(frameLocation_.h) + frameSize_.width
           && v >= frameLocation_.v
           && static_cast<std::int64_t>(v) < static_cast<std::int64_t>(frameLocation_.v) + frameSize_.height;
}

// IsEnabled also requires visibility, so a hidden or disabled pane is not hit; Contains ignores
// both states.
bool LPane::IsHitBy(std::int32_t h, std::int32_t v)
{
    return PointIsInFrame(h, v) && IsEnabled();
}

LPane* LPane::FindSubPaneHitBy(std::int32_t, std::int32_t)
{
    return nullptr;
}

bool LPane::Contains(std::int32_t h, std::int32_t v) const
{
    return PointIsInFrame(h, v);
}

LPane* LPane::FindDeepSubPaneContaining(std::int32_t, std::int32_t)
{
    return nullptr;
}

LPane* LPane::FindShallowSubPaneContaining(std::int32_t, std::int32_t)
{
    return nullptr;
}

// Drawing.

bool LPane::PortFrameMeetsSuperView() const
{
    platform::ToolboxRect frame;
    platform::ToolboxRect common;
    return superView_ != nullptr && CalcPortFrameRect(frame)
           && platform::IntersectRects(frame, superView_->GetRevealedRect(), common);
}

// Invalidates just the part of the frame inside the superview's revealed rectangle. A latent pane
// is not visible and is skipped.
void LPane::Refresh()
{
    platform::ToolboxRect frame;
    platform::ToolboxRect exposed;
    if (IsVisible() && superView_ != nullptr && CalcPortFrameRect(frame)
        && platform::IntersectRects(frame, superView_->GetRevealedRect(), exposed)) {
        InvalPortRect(exposed, false);
    }
}

// With always, a pane that is not visible can have its area validated too; it still needs a
// superview, a frame that fits and a revealed part.
void LPane::DontRefresh(bool always)
{
    platform::ToolboxRect frame;
    platform::ToolboxRect exposed;
    if ((IsVisible() || always) && superView_ != nullptr && CalcPortFrameRect(frame)
        && platform::IntersectRects(frame, superView_->GetRevealedRect(), exposed)) {
        ValidPortRect(exposed);
    }
}

// The answer concerns exposure alone. With always, the port is set up even for an unexposed pane
// and the answer is still false.
bool LPane::FocusExposed(bool always)
{
    const bool exposed = IsVisible() && PortFrameMeetsSuperView();
    if (exposed || always) {
        FocusDraw();
    }
    return exposed;
}

void LPane::Draw(platform::RegionHandle region)
{
    platform::ToolboxRect frame;
    if (!IsVisible() || !CalcPortFrameRect(frame)) {
        return;
    }
    // The region is compared with the frame in port coordinates, so this test must come before the
    // conversion to local ones. A null region sets no limit.
    if (region != nullptr && !platform::RectTouchesRegion(frame, region)) {
        return;
    }
    if (!FocusDraw()) {
        return;
    }
    PortToLocalRect(frame);
    // Attachments receive the local frame first and can suppress DrawSelf by making this call
    // answer false.
    if (ExecuteAttachments(kMsgAttachDraw, &frame)) {
        DrawSelf();
    }
}

void LPane::DrawSelf() {}

void LPane::CountPanels(std::int32_t& h, std::int32_t& v)
{
    h = 1;
    v = 1;
}

// CountPanels reports a single panel, so there is nowhere to scroll and every request succeeds.
bool LPane::ScrollToPanel(const SPanelSpec&)
{
    return true;
}

void LPane::PrintPanel(const SPanelSpec& panel, platform::RegionHandle region)
{
    platform::ToolboxRect frame;
    if (!IsVisible() || !FocusDraw() || !CalcPortFrameRect(frame)) {
        return;
    }
    if (region != nullptr && !platform::RectTouchesRegion(frame, region)) {
        return;
    }
    // The frame is recomputed in local coordinates for the attachments, once the region test has
    // used the port version.
    CalcLocalFrameRect(frame);
    if (ExecuteAttachments(kMsgAttachDraw, &frame)) {
        PrintPanelSelf(panel);
    }
}

void LPane::SuperPrintPanel(const SPanelSpec& panel, platform::RegionHandle region)
{
    PrintPanel(panel, region);
}

// Prints what the screen shows unless a derived class overrides it.
void LPane::PrintPanelSelf(const SPanelSpec&)
{
    DrawSelf();
}

void LPane::FinishCreateSelf() {}
