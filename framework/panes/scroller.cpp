/*
 * Scrolls a view through two optional scroll bars and keeps the bars' range and value in step with
 * it. Bar values count scroll units, while the view works in image coordinates, so the paths
 * convert by the view's scroll unit. Line and page parts run from ScrollBarAction through
 * DispatchScrollPart to ScrollAxisBy; a released thumb comes back as a message to ListenToMessage.
 * AdjustScrollBars recomputes the bars after the scrolled view, its image or the scroller's frame
 * changes. The scrolled view and the bars are held by plain pointers, which RemoveSubPane clears.
 */
#include "framework/panes/scroller.h"

#include <algorithm>
#include <cstdlib>

#include "framework/drawing/draw_context.h"
#include "framework/io/stream.h"
#include "platform/saturating_int.h"

namespace {

// Runs a stretch with the pane's port current (the current one when the
// pane has none) and gives the previous port back afterwards, also when an
// exception passes. A view focused meanwhile is forgotten, as its port is
// no longer current.
class PortKeeper {
public:
    explicit PortKeeper(LPane& pane) : saved_(gDrawContext.GetPort())
    {
        if (platform::Port* port = pane.GetToolboxPort()) {
            gDrawContext.SetPort(port);
        }
    }
    ~PortKeeper()
    {
        // When the port did not change, the focused view stays valid and is not forgotten.
        if (gDrawContext.GetPort() != saved_) {
            gDrawContext.SetPort(saved_);
            LView::OutOfFocus(nullptr);
        }
    }
    PortKeeper(const PortKeeper&) = delete;
    PortKeeper& operator=(const PortKeeper&) = delete;

private:
    platform::Port* saved_;
};

// ceil(a / b) for a unit b of at least 1, as (a + b - 1) div b.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    // For 95 and 10 this is 104 / 10 = 10; an exact 90 gives 99 / 10 = 9.
    return (a + b - 1) / b;
}

// The bar's range and value for one axis: image length, frame length,
// scroll position and unit.
void AdjustBar(LScrollBar& bar, std::int64_t image, std::int64_t frame, std::int64_t position, std::int64_t unit)
{
    // After the image shrinks, the position can lie beyond image - frame. With image 300, frame
    // 100, position 250 and unit 10 the range is 250, so the maximum and the value are both 25 and
    // the value stays inside.
    const std::int64_t range = std::max(image - frame, position);
    bar.SetMaxValue(range > 0 ? platform::SaturateToInt32(CeilDiv(range, unit)) : 0);
    bar.SetValue(platform::SaturateToInt32(CeilDiv(position, unit)));
}

// The number of units a part steps for a visible length and unit.
std::int32_t StepFor(std::int16_t part, std::int32_t visible, std::int32_t unit)
{
    switch (part) {
    case kScrollPartLineUp: return -1;
    case kScrollPartLineDown: return 1;
    case kScrollPartPageUp: {
        // A page is one pixel short of the visible length, cut to whole units: 100 visible with
        // unit 10 gives -99 / 10 = -9. A frame too small for a whole unit still steps by one.
        const std::int32_t step = (1 - visible) / unit;
        return step < 0 ? step : -1;
    }
    case kScrollPartPageDown: {
        const std::int32_t step = (visible - 1) / unit;
        return step > 0 ? step : 1;
    }
    default: return 0;
    }
}

SScrollerInfo ReadScrollerInfo(LStream& stream)
{
    SScrollerInfo info;
    info.horizLeftIndent = stream.ReadSInt16();
    info.horizRightIndent = stream.ReadSInt16();
    info.vertTopIndent = stream.ReadSInt16();
    info.vertBottomIndent = stream.ReadSInt16();
    info.scrollingViewID = stream.ReadSInt32();
    return info;
}

} // namespace

LScroller::LScroller(LStream& stream) : LView(stream)
{
    const SScrollerInfo info = ReadScrollerInfo(stream);
    scrollingViewID_ = info.scrollingViewID;
    MakeScrollBars(info.horizLeftIndent, info.horizRightIndent, info.vertTopIndent, info.vertBottomIndent);
}

LScroller::LScroller(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int16_t horizLeftIndent,
                     std::int16_t horizRightIndent, std::int16_t vertTopIndent, std::int16_t vertBottomIndent,
                     LView* scrollingView)
    : LView(paneInfo, viewInfo)
{
    // InstallView adjusts the bars, so they have to exist first.
    MakeScrollBars(horizLeftIndent, horizRightIndent, vertTopIndent, vertBottomIndent);
    if (scrollingView != nullptr) {
        scrollingViewID_ = scrollingView->GetPaneID();
    }
    InstallView(scrollingView);
}

void LScroller::MakeScrollBars(std::int16_t left, std::int16_t right, std::int16_t top, std::int16_t bottom)
{
    SDimension16 size;
    GetFrameSize(size);
    SPoint32 frame;
    GetFrameLocation(frame);
    SPoint32 image;
    GetImageLocation(image);
    // Bars are placed relative to the scroller's frame.
    const std::int32_t originH = frame.h - image.h;
    const std::int32_t originV = frame.v - image.v;
    SPaneInfo info;
    info.visible = true;
    info.enabled = true;
    info.superView = this;
    // A negative left indent means no horizontal bar, as a negative top indent means no vertical
    // one; the right and bottom indents do not decide this.
    if (left >= 0) {
        info.paneID = kHorizontalBarID;
        info.width = static_cast<std::int16_t>(size.width - left - right);
        info.height = kBarThickness;
        info.bindings = {true, false, true, true};
        info.left = originH + left;
        info.top = originV + size.height - (GetUserCon() == 1 ? kBarThickness : kBarThickness + 1);
        horizontalBar_ = new LScrollBar(info, 0, 0, 0, 0, this);
        // The scroller listens to its own bar; this is how a released thumb reaches
        // ListenToMessage.
        horizontalBar_->AddListener(this);
    }
    if (top >= 0) {
        info.paneID = kVerticalBarID;
        info.width = kBarThickness;
        info.height = static_cast<std::int16_t>(size.height - top - bottom);
        info.bindings = {false, true, true, true};
        info.left = originH + size.width - kBarThickness;
        info.top = originV + top;
        verticalBar_ = new LScrollBar(info, 0, 0, 0, 0, this);
        verticalBar_->AddListener(this);
    }
}

void LScroller::InstallView(LView* scrollingView)
{
    scrollingView_ = scrollingView;
    AdjustScrollBars();
}

void LScroller::AdjustScrollBars()
{
    if (scrollingView_ == nullptr) {
        return;
    }
    SPoint32 unit;
    SDimension16 frame;
    SDimension32 image;
    SPoint32 position;
    scrollingView_->GetScrollUnit(unit);
    scrollingView_->GetFrameSize(frame);
    scrollingView_->GetImageSize(image);
    scrollingView_->GetScrollPosition(position);
    if (verticalBar_ != nullptr) {
        AdjustBar(*verticalBar_, image.height, frame.height, position.v, unit.v);
    }
    if (horizontalBar_ != nullptr) {
        AdjustBar(*horizontalBar_, image.width, frame.width, position.h, unit.h);
    }
}

void LScroller::ListenToMessage(std::int32_t message, void* param)
{
    if (message != kMsgScrollBarMoved || scrollingView_ == nullptr) {
        return;
    }
    auto* bar = static_cast<LScrollBar*>(param);
    SPoint32 unit;
    SPoint32 position;
    scrollingView_->GetScrollUnit(unit);
    scrollingView_->GetScrollPosition(position);
    // Widened to 64 bits, so value times unit cannot overflow before it is saturated.
    const std::int64_t value = bar->GetValue();
    if (bar == verticalBar_) {
        position.v = platform::SaturateToInt32(value * unit.v);
    } else if (bar == horizontalBar_) {
        position.h = platform::SaturateToInt32(value * unit.h);
    }
    scrollingView_->ScrollImageTo(position.h, position.v, true);
    // Reads the position back from the view, so the bars show where it really went.
    AdjustScrollBars();
}

void LScroller::VertScrollAction(std::int16_t part)
{
    ScrollAxisBy(verticalBar_, part, true);
}

void LScroller::HorizScrollAction(std::int16_t part)
{
    ScrollAxisBy(horizontalBar_, part, false);
}

bool LScroller::WheelScroll(std::int32_t horizontalLines, std::int32_t verticalLines)
{
    // Checked for both axes before anything moves, so false means nothing was scrolled.
    if ((horizontalLines != 0 && horizontalBar_ == nullptr) || (verticalLines != 0 && verticalBar_ == nullptr)) {
        return false;
    }
    FocusDraw();
    for (std::int32_t line = 0; line < std::abs(verticalLines); ++line) {
        VertScrollAction(verticalLines < 0 ? kScrollPartLineUp : kScrollPartLineDown);
    }
    for (std::int32_t line = 0; line < std::abs(horizontalLines); ++line) {
        HorizScrollAction(horizontalLines < 0 ? kScrollPartLineUp : kScrollPartLineDown);
    }
    return true;
}

void LScroller::ScrollAxisBy(LScrollBar* bar, std::int16_t part, bool vertical)
{
    if (scrollingView_ == nullptr || bar == nullptr) {
        return;
    }
    SPoint32 unit;
    SDimension16 frame;
    scrollingView_->GetScrollUnit(unit);
    scrollingView_->GetFrameSize(frame);
    const std::int32_t axisUnit = vertical ? unit.v : unit.h;
    // Part and frame length give a signed count of units; 0 means a part that StepFor does not
    // know.
    const std::int32_t step = StepFor(part, vertical ? frame.height : frame.width, axisUnit);
    if (step == 0) {
        return;
    }
    // The bar moves by units and the view by the same step in image coordinates: 9 units of 10
    // make 90.
    bar->IncrementValue(step);
    const std::int32_t distance = platform::SaturateToInt32(static_cast<std::int64_t>(step) * axisUnit);
    if (vertical) {
        scrollingView_->ScrollPinnedImageBy(0, distance, true);
    } else {
        scrollingView_->ScrollPinnedImageBy(distance, 0, true);
    }
    bar->FocusDraw();
}

// Tracking is ignored here, so the view waits for the release of the thumb; LAutoScroller follows
// the thumb while it moves.
void LScroller::ThumbTrack(std::int32_t, LScrollBar*) {}

void LScroller::ScrollBarAction(LScrollBar& bar, platform::ScrollBarPart part, std::int32_t position)
{
    FocusDraw();
    // Sent for every part, before the part is handled.
    bar.BroadcastMessage(kMsgScrollingStarts, &bar);
    switch (part) {
    case platform::ScrollBarPart::kLineUp: DispatchScrollPart(this, &bar, kScrollPartLineUp); break;
    case platform::ScrollBarPart::kLineDown: DispatchScrollPart(this, &bar, kScrollPartLineDown); break;
    case platform::ScrollBarPart::kPageUp: DispatchScrollPart(this, &bar, kScrollPartPageUp); break;
    case platform::ScrollBarPart::kPageDown: DispatchScrollPart(this, &bar, kScrollPartPageDown); break;
    case platform::ScrollBarPart::kThumbTrack: ThumbTrack(position, &bar); break;
    case platform::ScrollBarPart::kThumbRelease:
        // The value is set with broadcasting off and the message sent by hand, so listeners hear
        // of the release also when the value did not change.
        bar.StopBroadcasting();
        bar.SetValue(position);
        bar.StartBroadcasting();
        bar.BroadcastMessage(kMsgScrollBarMoved, &bar);
        break;
    case platform::ScrollBarPart::kMouseRelease: bar.BroadcastMessage(kMsgScrollingEnds, &bar); break;
    }
}

void LScroller::FinishCreateSelf()
{
    // A scroller read from a stream knows its view by id alone, so the view is looked up here and
    // not in the constructor. A missing pane, or one that is no view, gives null and installs
    // nothing; the scroller itself is refused too.
    auto* view = dynamic_cast<LView*>(FindPaneByID(scrollingViewID_));
    if (view != nullptr && view != this) {
        const PortKeeper keeper(*this);
        InstallView(view);
    }
}

void LScroller::ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh)
{
    LView::ResizeFrameBy(dw, dh, refresh);
    {
        // The scope gives the port back before the image is resized.
        const PortKeeper keeper(*this);
        AdjustScrollBars();
    }
    ResizeImageBy(dw, dh, false);
}

void LScroller::DrawSelf()
{
    gDrawContext.ResetPen();
    ApplyForeAndBackColors();
}

void LScroller::ActivateSelf()
{
    if (verticalBar_ != nullptr) {
        verticalBar_->Show();
    }
    if (horizontalBar_ != nullptr) {
        horizontalBar_->Show();
    }
}

void LScroller::SubImageChanged(LView* subView)
{
    // The bars depend on the scrolled view's image alone; other subviews are ignored.
    if (subView != nullptr && subView == scrollingView_) {
        AdjustScrollBars();
    }
}

void LScroller::ExpandSubPane(LPane* pane, bool horizontally, bool vertically)
{
    // Inside the one-pixel frame; a bar takes the far margin where there is one.
    const auto farMargin = [](const LPane* bar) { return static_cast<std::int16_t>(bar != nullptr ? kBarThickness : 1); };
    // The vertical bar takes from the right side and the horizontal bar from the bottom; left and
    // top stay at 1.
    ExpandSubPaneWithin(pane, horizontally, vertically, 1, farMargin(verticalBar_), farMargin(horizontalBar_));
}

void LScroller::RemoveSubPane(LPane* pane)
{
    // Cleared before the base class lets the pane go, so later scrolling and adjusting meet null
    // and not a pane that may be gone.
    if (pane == scrollingView_) {
        scrollingView_ = nullptr;
    }
    if (pane == verticalBar_) {
        verticalBar_ = nullptr;
    }
    if (pane == horizontalBar_) {
        horizontalBar_ = nullptr;
    }
    LView::RemoveSubPane(pane);
}

void LAutoScroller::ThumbTrack(std::int32_t position, LScrollBar* bar)
{
    LView* view = GetScrollingView();
    if (view == nullptr || bar == nullptr) {
        return;
    }
    SPoint32 unit;
    SPoint32 current;
    view->GetScrollUnit(unit);
    view->GetScrollPosition(current);
    // Starts from the current position, so the axis without the thumb moves by 0.
    SPoint32 wanted = current;
    if (bar == GetVerticalBar()) {
        wanted.v = platform::SaturateToInt32(static_cast<std::int64_t>(position) * unit.v);
    } else if (bar == GetHorizontalBar()) {
        wanted.h = platform::SaturateToInt32(static_cast<std::int64_t>(position) * unit.h);
    } else {
        return;
    }
    // The view is moved by a distance: thumb value 7 with unit 10 and a current position of 40
    // gives 70 - 40 = 30.
    view->ScrollPinnedImageBy(platform::SaturateToInt32(static_cast<std::int64_t>(wanted.h) - current.h),
                              platform::SaturateToInt32(static_cast<std::int64_t>(wanted.v) - current.v), true);
}

void DispatchScrollPart(LScroller* scroller, LScrollBar* bar, std::int16_t part)
{
    if (scroller == nullptr || bar == nullptr) {
        return;
    }
    // The bar decides the axis; one that is neither of the scroller's bars is ignored.
    if (bar == scroller->GetVerticalBar()) {
        scroller->VertScrollAction(part);
    } else if (bar == scroller->GetHorizontalBar()) {
        scroller->HorizScrollAction(part);
    }
}
