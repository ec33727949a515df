/*
 * Keeps a view's frame, image and subpanes in agreement, and routes lookups, clicks and state
 * changes through the pane tree. The image location is the base value: the scroll position, the
 * port origin and the conversions between image and local points all derive from it. Code that
 * moves the frame or image must therefore recompute the port origin and the revealed rectangle. It
 * does so before it reaches the subpanes, because a subview clips its own revealed rectangle by
 * its superview's. The focused view is shared by all views and is dropped when a frame moves or
 * changes size, so that stale port settings are not reused.
 */
#include "framework/panes/view.h"

#include "framework/core/array_iterator.h"
#include "framework/panes/construction_context.h"
#include "platform/saturating_int.h"
#include "framework/io/stream.h"

namespace {

// Each read takes the next bytes of the stream, so the order is the record's format: six 4-byte
// fields and a 2-byte one.
SViewInfo ReadViewInfo(LStream& stream)
{
    SViewInfo info;
    info.imageWidth = stream.ReadSInt32();
    info.imageHeight = stream.ReadSInt32();
    info.scrollPosH = stream.ReadSInt32();
    info.scrollPosV = stream.ReadSInt32();
    info.scrollUnitH = stream.ReadSInt32();
    info.scrollUnitV = stream.ReadSInt32();
    info.reconcileOverhang = stream.ReadSInt16();
    return info;
}

std::int32_t AtLeastOne(std::int32_t value)
{
    return value < 1 ? 1 : value;
}

} // namespace

LView* LView::sFocusedView = nullptr;

LView::LView()
{
    updateRegion_ = platform::NewRegion();
}

LView::LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LPane(paneInfo)
{
    InitView(viewInfo);
    gDefaultSuperView = this;
}

LView::LView(LStream& stream) : LPane(stream)
{
    InitView(ReadViewInfo(stream));
    gDefaultSuperView = this;
}

LView::~LView()
{
    LPane* pane = nullptr;
    while (subPanes_.GetItem(kArrayIndexLast, &pane)) {
        // The pane leaves the list before it is deleted, so the list never holds a dead pointer
        // and the loop moves on to the new last item.
        subPanes_.RemoveAt(1, kArrayIndexLast);
        delete pane;
    }
    platform::DisposeRegion(updateRegion_);
    updateRegion_ = nullptr;
    // Both static pointers to views must let go of this one, or they would outlive it.
    OutOfFocus(this);
    if (gDefaultSuperView == this) {
        gDefaultSuperView = nullptr;
    }
}

void LView::InitView(const SViewInfo& info)
{
    imageSize_ = {info.imageWidth, info.imageHeight};
    scrollUnit_ = {AtLeastOne(info.scrollUnitH), AtLeastOne(info.scrollUnitV)};
    reconcileOverhang_ = info.reconcileOverhang == 1;
    imageLocation_ = {};
    portOrigin_ = {};
    revealedRect_ = {};
    // Only the default constructor makes the region beforehand; the test keeps a second one from
    // being allocated over it.
    if (updateRegion_ == nullptr) {
        updateRegion_ = platform::NewRegion();
    }
    // The scroll position is the frame location less the image location, so this call also places
    // the image: with the frame at 100 and a scroll position of 30, the image belongs at 70.
    ScrollImageTo(info.scrollPosH, info.scrollPosV, false);
    CalcRevealedRect();
}

// Image and origin.

void LView::GetImageSize(SDimension32& size) const
{
    size = imageSize_;
}

void LView::CalcPortOrigin()
{
    // Brings a 32-bit offset into the 16-bit range of port coordinates. An image at -20000 gives x
    // = 20000, which is above 0x4000 and becomes 20000 & 0x3FFF = 3616; an image at 40000 gives
    // -40000, which stops at -32768. Exactly 0x4000 is kept as it is.
    const auto fold = [](std::int64_t x) -> std::int16_t {
        if (x > 0x4000) {
            return static_cast<std::int16_t>(x & 0x3FFF);
        }
        if (x < -32768) {
            return -32768;
        }
        return static_cast<std::int16_t>(x);
    };
    // Negated in 64 bits, because the lowest 32-bit value has no 32-bit opposite.
    portOrigin_.h = fold(-static_cast<std::int64_t>(imageLocation_.h));
    portOrigin_.v = fold(-static_cast<std::int64_t>(imageLocation_.v));
}

void LView::GetPortOrigin(platform::ToolboxPoint& origin) const
{
    origin = portOrigin_;
}

void LView::PortToLocalPoint(platform::ToolboxPoint& point) const
{
    point.h = static_cast<std::int16_t>(point.h + portOrigin_.h);
    point.v = static_cast<std::int16_t>(point.v + portOrigin_.v);
}

void LView::LocalToPortPoint(platform::ToolboxPoint& point) const
{
    point.h = static_cast<std::int16_t>(point.h - portOrigin_.h);
    point.v = static_cast<std::int16_t>(point.v - portOrigin_.v);
}

// Uses the superview's stored rectangle, not a fresh one, so enclosing views must be recalculated
// first.
void LView::CalcRevealedRect()
{
    platform::ToolboxRect frame;
    if (!CalcPortFrameRect(frame)) {
        revealedRect_ = {};
        return;
    }
    if (GetSuperView() == nullptr) {
        revealedRect_ = frame;
        return;
    }
    platform::IntersectRects(frame, GetSuperView()->GetRevealedRect(), revealedRect_);
}

void LView::OutOfFocus(LView* view)
{
    if (view == nullptr || view == sFocusedView) {
        sFocusedView = nullptr;
    }
}

LView* LView::GetFocusedView()
{
    return sFocusedView;
}

// A plain view only passes the request up; it succeeds when some enclosing view overrides this and
// has a port. A chain that ends without one answers false.
bool LView::EstablishPort()
{
    LView* superView = GetSuperView();
    return superView != nullptr && superView->EstablishPort();
}

void LView::GetScrollPosition(SPoint32& position) const
{
    SPoint32 frame;
    GetFrameLocation(frame);
    position = {platform::SaturateToInt32(std::int64_t{frame.h} - imageLocation_.h),
                platform::SaturateToInt32(std::int64_t{frame.v} - imageLocation_.v)};
}

void LView::SetScrollUnit(std::int32_t h, std::int32_t v)
{
    scrollUnit_ = {AtLeastOne(h), AtLeastOne(v)};
    // Lets an enclosing scroller reset its bars, whose ranges and values are counted in scroll
    // units.
    if (GetSuperView() != nullptr) {
        GetSuperView()->SubImageChanged(this);
    }
}

// While the origin is not folded it cancels the image location, and local and image coordinates
// are equal. With the image at -20000 the origin is 3616, so image point 20010 becomes 20010 +
// 3616 - 20000 = 3626, which fits 16 bits. LocalToImagePoint undoes this with the same two terms.
void LView::ImageToLocalPoint(const SPoint32& imagePoint, platform::ToolboxPoint& localPoint) const
{
    localPoint.h = static_cast<std::int16_t>(std::int64_t{imagePoint.h} + portOrigin_.h + imageLocation_.h);
    localPoint.v = static_cast<std::int16_t>(std::int64_t{imagePoint.v} + portOrigin_.v + imageLocation_.v);
}

void LView::LocalToImagePoint(const platform::ToolboxPoint& localPoint, SPoint32& imagePoint) const
{
    imagePoint.h = platform::SaturateToInt32(std::int64_t{localPoint.h} - portOrigin_.h - imageLocation_.h);
    imagePoint.v = platform::SaturateToInt32(std::int64_t{localPoint.v} - portOrigin_.v - imageLocation_.v);
}

bool LView::ImagePointIsInFrame(std::int32_t h, std::int32_t v) const
{
    return PointIsInFrame(platform::SaturateToInt32(std::int64_t{h} + imageLocation_.h),
                          platform::SaturateToInt32(std::int64_t{v} + imageLocation_.v));
}

bool LView::ImageRectIntersectsFrame(std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom) const
{
    SPoint32 frame;
    SDimension16 size;
    GetFrameLocation(frame);
    GetFrameSize(size);
    const std::int64_t frameRight = static_cast<std::int64_t>(frame.h) + size.width;
    const std::int64_t frameBottom = static_cast<std::int64_t>(frame.v) + size.height;
    // The comparisons are strict, so a rectangle that merely touches an edge does not count. With
    // a frame from 100 to 150 and the image at 100, a rectangle whose left is 50 lands on 150 and
    // is outside. The sums are 64-bit so that large image coordinates cannot wrap.
    return static_cast<std::int64_t>(left) + imageLocation_.h < frameRight
           && static_cast<std::int64_t>(top) + imageLocation_.v < frameBottom
           && static_cast<std::int64_t>(right) + imageLocation_.h > frame.h
           && static_cast<std::int64_t>(bottom) + imageLocation_.v > frame.v;
}

// Pane ids.

std::int32_t LView::GetValueForPaneID(std::int32_t paneID)
{
    LPane* pane = FindPaneByID(paneID);
    return pane != nullptr ? pane->GetValue() : 0;
}

void LView::SetValueForPaneID(std::int32_t paneID, std::int32_t value)
{
    if (LPane* pane = FindPaneByID(paneID)) {
        pane->SetValue(value);
    }
}

void LView::GetDescriptorForPaneID(std::int32_t paneID, LPascalString& text)
{
    if (LPane* pane = FindPaneByID(paneID)) {
        pane->GetDescriptor(text);
    }
}

void LView::SetDescriptorForPaneID(std::int32_t paneID, const LPascalString& text)
{
    if (LPane* pane = FindPaneByID(paneID)) {
        pane->SetDescriptor(text);
    }
}

// Searches depth first, this view before its subpanes and those in creation order. If an id occurs
// twice, the first one met in that order is the answer.
LPane* LView::FindPaneByID(std::int32_t paneID)
{
    if (paneID == GetPaneID()) {
        return this;
    }
    LPane* found = nullptr;
    LArrayIterator iterator(subPanes_);
    LPane* pane = nullptr;
    while (found == nullptr && iterator.Next(&pane)) {
        found = pane->FindPaneByID(paneID);
    }
    return found;
}

// Subpanes.

void LView::AddSubPane(LPane* pane)
{
    subPanes_.InsertAt(1, kArrayIndexLast, &pane);
}

void LView::RemoveSubPane(LPane* pane)
{
    subPanes_.RemoveItem(&pane);
}

void LView::SyncSubPaneState(LPane* pane)
{
    // Any state other than fully on is passed down as off, so a subpane cannot be on inside a view
    // that is not.
    if (GetEnabledState() == kStateOn) {
        pane->SuperEnable();
    } else {
        pane->SuperDisable();
    }
    if (GetActiveState() == kStateOn) {
        pane->SuperActivate();
    } else {
        pane->SuperDeactivate();
    }
    if (GetVisibleState() == kStateOn) {
        pane->SuperShow();
    } else {
        pane->SuperHide();
    }
}

void LView::ExpandSubPane(LPane* pane, bool horizontally, bool vertically)
{
    ExpandSubPaneWithBorder(pane, horizontally, vertically, 0);
}

// Makes the pane as wide or as high as this view; a border of n pixels puts
// that much of the pane outside the view on each side.
void LView::ExpandSubPaneWithBorder(LPane* pane, bool horizontally, bool vertically, std::int16_t border)
{
    // A border of 3 gives margins of -3: in a view 200 wide the pane starts at -3 and is 206 wide.
    const std::int16_t margin = static_cast<std::int16_t>(-border);
    ExpandSubPaneWithin(pane, horizontally, vertically, margin, margin, margin);
}

void LView::ExpandSubPaneWithin(LPane* pane, bool horizontally, bool vertically, std::int16_t nearMargin,
                                std::int16_t rightMargin, std::int16_t bottomMargin)
{
    SDimension16 size;
    SPoint32 location;
    SDimension16 mySize;
    SPoint32 myLocation;
    pane->GetFrameSize(size);
    pane->GetFrameLocation(location);
    GetFrameSize(mySize);
    GetFrameLocation(myLocation);
    // An axis that is not expanded keeps the pane's present offset from this view's frame, since
    // the placement below sets both axes.
    std::int32_t h = location.h - myLocation.h;
    std::int32_t v = location.v - myLocation.v;
    if (horizontally) {
        // With a view 200 wide, a near margin of 1 and a right margin of 17, the width is 182 and
        // the pane ends at 183, 17 short of the edge.
        size.width = static_cast<std::int16_t>(mySize.width - nearMargin - rightMargin);
        h = nearMargin;
    }
    if (vertically) {
        size.height = static_cast<std::int16_t>(mySize.height - nearMargin - bottomMargin);
        v = nearMargin;
    }
    pane->PlaceInSuperFrameAt(h, v, false);
    pane->ResizeFrameTo(size.width, size.height, false);
}

void LView::FinishCreate()
{
    // Subpanes finish first, so FinishCreateSelf can rely on them, as a scroller does when it
    // looks up its scrolling view. The states taken from the superview in between reach the
    // subpanes through the Super methods.
    ForEachSubPane([](LPane* pane) { pane->FinishCreate(); });
    if (GetSuperView() != nullptr) {
        GetSuperView()->SyncSubPaneState(this);
    }
    FinishCreateSelf();
}

// An empty hook: LScroller overrides it to follow its scrolling view.
void LView::SubImageChanged(LView*) {}

// Frame.

void LView::ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh)
{
    LPane::ResizeFrameBy(dw, dh, refresh);
    // The new revealed rectangle must be in place before the subpanes adapt, as subviews clip
    // theirs by it. Reconciling comes last, when the frame and the subpanes have their new sizes.
    CalcRevealedRect();
    OutOfFocus(this);
    ForEachSubPane([=](LPane* pane) { pane->AdaptToSuperFrameSize(dw, dh, refresh); });
    ReconcileFrameAndImage(refresh);
}

void LView::MoveBy(std::int32_t dh, std::int32_t dv, bool refresh)
{
    if (dh == 0 && dv == 0) {
        return;
    }
    if (refresh) {
        // Refreshed once here for the old place and again below for the new one; the subpanes are
        // moved without a refresh of their own.
        Refresh();
    }
    // Image and frame move by the same amount, which leaves the scroll position alone: frame 100
    // and image 70 moved by 10 become 110 and 80, still 30 apart.
    imageLocation_.h = platform::SaturateToInt32(std::int64_t{imageLocation_.h} + dh);
    imageLocation_.v = platform::SaturateToInt32(std::int64_t{imageLocation_.v} + dv);
    frameLocation_.h = platform::SaturateToInt32(std::int64_t{frameLocation_.h} + dh);
    frameLocation_.v = platform::SaturateToInt32(std::int64_t{frameLocation_.v} + dv);
    CalcPortOrigin();
    CalcRevealedRect();
    OutOfFocus(this);
    ForEachSubPane([=](LPane* pane) { pane->MoveBy(dh, dv, false); });
    if (refresh) {
        Refresh();
    }
    UpdateNativeWindow(refresh);
}

void LView::SavePlace(LStream& stream)
{
    LPane::SavePlace(stream);
    stream.WriteSInt32(imageLocation_.h);
    stream.WriteSInt32(imageLocation_.v);
    ForEachSubPane([&](LPane* pane) { pane->SavePlace(stream); });
}

// The data holds no pane ids or counts, so the subpanes must be the same and in the same order as
// when SavePlace ran.
void LView::RestorePlace(LStream& stream)
{
    LPane::RestorePlace(stream);
    imageLocation_.h = stream.ReadSInt32();
    imageLocation_.v = stream.ReadSInt32();
    CalcPortOrigin();
    CalcRevealedRect();
    ForEachSubPane([&](LPane* pane) { pane->RestorePlace(stream); });
}

void LView::SuperViewChanged()
{
    CalcRevealedRect();
    ForEachSubPane([](LPane* pane) { pane->SuperViewChanged(); });
}

void LView::AdaptToSuperFrameSize(std::int16_t dw, std::int16_t dh, bool refresh)
{
    LPane::AdaptToSuperFrameSize(dw, dh, refresh);
    // Needed even when this view's own frame stays put, because a resized superview may reveal
    // more or less of it and of the views inside it.
    SuperViewChanged();
}

// Hit tests, clicks and the cursor.

LPane* LView::FindSubPaneHitBy(std::int32_t h, std::int32_t v)
{
    // Goes backwards, so where subpanes overlap the one drawn last gets the hit.
    LArrayIterator iterator(subPanes_, -1);
    LPane* pane = nullptr;
    while (iterator.Previous(&pane)) {
        if (pane->IsHitBy(h, v)) {
            return pane;
        }
    }
    return nullptr;
}

LPane* LView::FindDeepSubPaneContaining(std::int32_t h, std::int32_t v)
{
    LPane* shallow = FindShallowSubPaneContaining(h, v);
    if (shallow == nullptr) {
        return nullptr;
    }
    LPane* deep = shallow->FindDeepSubPaneContaining(h, v);
    // Only the topmost subpane containing the point is searched further. When nothing inside it
    // contains the point, that subpane itself is the answer.
    return deep != nullptr ? deep : shallow;
}

LPane* LView::FindShallowSubPaneContaining(std::int32_t h, std::int32_t v)
{
    LArrayIterator iterator(subPanes_, -1);
    LPane* pane = nullptr;
    while (iterator.Previous(&pane)) {
        if (pane->IsVisible() && pane->Contains(h, v)) {
            return pane;
        }
    }
    return nullptr;
}

void LView::GetMouseLocal(platform::ToolboxPoint& point)
{
    // The point is converted in place, from screen to port to local coordinates, so the three
    // calls depend on their order.
    GetMouseScreenLocation(point);
    GlobalToPortPoint(point);
    PortToLocalPoint(point);
}

void LView::Click(MouseDownRecord& record)
{
    // The point stays in port coordinates all the way down, so each nested view can repeat the
    // same test. A click that hits no subpane is the view's own.
    if (LPane* hit = FindSubPaneHitBy(record.portPoint.h, record.portPoint.v)) {
        hit->Click(record);
    } else {
        LPane::Click(record);
    }
}

void LView::MiddleClick(MouseDownRecord& record)
{
    if (LPane* hit = FindSubPaneHitBy(record.portPoint.h, record.portPoint.v)) {
        hit->MiddleClick(record);
    } else {
        LPane::MiddleClick(record);
    }
}

void LView::RightClick(MouseDownRecord& record)
{
    if (LPane* hit = FindSubPaneHitBy(record.portPoint.h, record.portPoint.v)) {
        hit->RightClick(record);
    } else {
        LPane::RightClick(record);
    }
}

void LView::AdjustCursor(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event)
{
    if (LPane* hit = FindSubPaneHitBy(portPoint.h, portPoint.v)) {
        hit->AdjustCursor(portPoint, event);
    } else {
        LPane::AdjustCursor(portPoint, event);
    }
}

// States: a view passes each change on to its subpanes.

void LView::Show()
{
    LPane::Show();
    // Tested after the base call: showing a view inside a hidden superview need not make it
    // visible, and then its subpanes must not be told that it is.
    if (IsVisible()) {
        ForEachSubPane([](LPane* pane) { pane->SuperShow(); });
    }
}

void LView::SuperShow()
{
    LPane::SuperShow();
    if (IsVisible()) {
        ForEachSubPane([](LPane* pane) { pane->SuperShow(); });
    }
}

void LView::Hide()
{
    // Read before the base call changes it. A view that was not fully shown has nothing new to
    // tell its subpanes.
    const bool wasShown = GetVisibleState() == kStateOn;
    LPane::Hide();
    if (wasShown) {
        ForEachSubPane([](LPane* pane) { pane->SuperHide(); });
    }
}

void LView::SuperHide()
{
    if (GetVisibleState() == kStateOn) {
        ForEachSubPane([](LPane* pane) { pane->SuperHide(); });
    }
    LPane::SuperHide();
}

void LView::Activate()
{
    LPane::Activate();
    if (GetActiveState() == kStateOn) {
        ForEachSubPane([](LPane* pane) { pane->SuperActivate(); });
    }
}

void LView::SuperActivate()
{
    LPane::SuperActivate();
    if (GetActiveState() == kStateOn) {
        ForEachSubPane([](LPane* pane) { pane->SuperActivate(); });
    }
}

void LView::Deactivate()
{
    // Switching off runs the other way round from Activate: the subpanes are told first, while the
    // state still says whether the view was on.
    if (GetActiveState() == kStateOn) {
        ForEachSubPane([](LPane* pane) { pane->SuperDeactivate(); });
    }
    LPane::Deactivate();
}

void LView::SuperDeactivate()
{
    if (GetActiveState() == kStateOn) {
        ForEachSubPane([](LPane* pane) { pane->SuperDeactivate(); });
    }
    LPane::SuperDeactivate();
}

void LView::Enable()
{
    LPane::Enable();
    if (GetEnabledState() == kStateOn) {
        ForEachSubPane([](LPane* pane) { pane->SuperEnable(); });
    }
}

void LView::SuperEnable()
{
    LPane::SuperEnable();
    // Subpanes follow only once this view is fully enabled; otherwise they would be on inside a
    // view that is not.
    if (GetEnabledState() == kStateOn) {
        ForEachSubPane([](LPane* pane) { pane->SuperEnable(); });
    }
}

void LView::Disable()
{
    if (GetEnabledState() == kStateOn) {
        ForEachSubPane([](LPane* pane) { pane->SuperDisable(); });
    }
    LPane::Disable();
}

void LView::SuperDisable()
{
    // The test must come before the base call, which may change the state and so keep the subpanes
    // from being told.
    if (GetEnabledState() == kStateOn) {
        ForEachSubPane([](LPane* pane) { pane->SuperDisable(); });
    }
    LPane::SuperDisable();
}
