/*
 * Moves a view's image under its frame, resizes it and divides it into frame-sized panels. Scroll
 * requests end in ScrollImageBy, which changes imageLocation_ and brings the port origin, focus,
 * subpanes and superview into line with it. Pinned and automatic scrolls are first cut down by
 * PinScroll, while ScrollImageTo and ScrollToPanel go where they are told. Sums are made in 64
 * bits and saturated, so extreme positions do not wrap.
 */
#include "framework/panes/view.h"

#include <algorithm>
#include <cstdlib>

#include "platform/saturating_int.h"

// Scrolling, image size and panels of views.

void LView::ScrollImageTo(std::int32_t h, std::int32_t v, bool refresh)
{
    // The scroll position is the frame start minus the image start. With the frame at 0, the image
    // at -30 and h = 50, the step is 20 and the image ends at -50.
    SPoint32 frame;
    GetFrameLocation(frame);
    ScrollImageBy(platform::SaturateToInt32(std::int64_t{imageLocation_.h} - frame.h + h),
                  platform::SaturateToInt32(std::int64_t{imageLocation_.v} - frame.v + v), refresh);
}

void LView::ScrollImageBy(std::int32_t dh, std::int32_t dv, bool refresh)
{
    if (refresh) {
        const std::int64_t revealedWidth = revealedRect_.right - revealedRect_.left;
        const std::int64_t revealedHeight = revealedRect_.bottom - revealedRect_.top;
        // Shifting pixels pays only while part of the old picture stays in view; a step as long as
        // the revealed side or longer redraws everything. This comes before imageLocation_
        // changes.
        if (std::llabs(dh) < revealedWidth && std::llabs(dv) < revealedHeight) {
            ScrollBits(dh, dv);
        } else {
            Refresh();
        }
    }
    imageLocation_.h = platform::SaturateToInt32(std::int64_t{imageLocation_.h} - dh);
    imageLocation_.v = platform::SaturateToInt32(std::int64_t{imageLocation_.v} - dv);
    CalcPortOrigin();
    // FocusDraw would skip setting the new origin while this view still counted as focused.
    OutOfFocus(this);
    ForEachSubPane([=](LPane* pane) { pane->AdaptToSuperScroll(dh, dv); });
    if (GetSuperView() != nullptr) {
        GetSuperView()->SubImageChanged(this);
    }
    if (refresh) {
        UpdatePort();
    }
}

namespace {

// Clamps one axis of a pinned scroll: image start L, frame start F, image
// length W, frame length w.
std::int64_t PinScroll(std::int64_t delta, std::int64_t L, std::int64_t F, std::int64_t W, std::int64_t w)
{
    if (delta == 0) {
        return 0;
    }
    // A gap would open before the image. If there is none yet, the scroll stops with the starts
    // flush: L = -30, F = 0, delta = -50 gives -30. If there is one already, only a scroll that
    // narrows it passes.
    if (L - delta > F) {
        if (L <= F) {
            return L - F;
        }
        return delta < 0 ? 0 : delta;
    }
    // The same at the far end: L = -30, F = 0, W = 200, w = 100, delta = 100 gives 70, which puts
    // both ends at 100. An image shorter than the frame and flush at its start therefore stays
    // put.
    if (L - delta + W < F + w) {
        if (L + W >= F + w) {
            return L - F + W - w;
        }
        return delta > 0 ? 0 : delta;
    }
    return delta;
}

} // namespace

bool LView::ScrollPinnedImageBy(std::int32_t dh, std::int32_t dv, bool refresh)
{
    SPoint32 frame;
    SDimension16 size;
    GetFrameLocation(frame);
    GetFrameSize(size);
    const std::int64_t h = PinScroll(dh, imageLocation_.h, frame.h, imageSize_.width, size.width);
    const std::int64_t v = PinScroll(dv, imageLocation_.v, frame.v, imageSize_.height, size.height);
    if (h == 0 && v == 0) {
        return false;
    }
    // PinScroll answers a value between 0 and the requested step, so the narrowing loses nothing.
    ScrollImageBy(static_cast<std::int32_t>(h), static_cast<std::int32_t>(v), refresh);
    return true;
}

bool LView::AutoScrollImage(platform::ToolboxPoint localPoint)
{
    platform::ToolboxRect frame;
    if (!CalcLocalFrameRect(frame)) {
        return false;
    }
    std::int32_t dh = 0;
    std::int32_t dv = 0;
    // A point exactly on an edge does not scroll. Past an edge the step is one scroll unit,
    // whatever the distance.
    if (localPoint.h < frame.left) {
        dh = -scrollUnit_.h;
    } else if (localPoint.h > frame.right) {
        dh = scrollUnit_.h;
    }
    if (localPoint.v < frame.top) {
        dv = -scrollUnit_.v;
    } else if (localPoint.v > frame.bottom) {
        dv = scrollUnit_.v;
    }
    if (dh == 0 && dv == 0) {
        return false;
    }
    return ScrollPinnedImageBy(dh, dv, true);
}

void LView::ResizeImageBy(std::int32_t dw, std::int32_t dh, bool refresh)
{
    imageSize_.width = platform::SaturateToInt32(std::int64_t{imageSize_.width} + dw);
    imageSize_.height = platform::SaturateToInt32(std::int64_t{imageSize_.height} + dh);
    // The new size must be stored first, since the overhang is measured with it.
    ReconcileFrameAndImage(refresh);
    if (GetSuperView() != nullptr) {
        GetSuperView()->SubImageChanged(this);
    }
}

void LView::ResizeImageTo(std::int32_t width, std::int32_t height, bool refresh)
{
    ResizeImageBy(platform::SaturateToInt32(std::int64_t{width} - imageSize_.width),
                  platform::SaturateToInt32(std::int64_t{height} - imageSize_.height), refresh);
}

void LView::ReconcileFrameAndImage(bool refresh)
{
    if (!reconcileOverhang_) {
        return;
    }
    SPoint32 frame;
    SDimension16 size;
    SPoint32 position;
    GetFrameLocation(frame);
    GetFrameSize(size);
    GetScrollPosition(position);
    SPoint32 wanted = position;
    // When the image ends before the frame does, it is pulled back until the ends meet. An image
    // 300 high in a frame of 100, scrolled to 250, ends at 50 and goes back to 200. A shorter
    // image goes to 0, and an axis without overhang keeps its position.
    if (static_cast<std::int64_t>(imageLocation_.v) + imageSize_.height
        < static_cast<std::int64_t>(frame.v) + size.height) {
        wanted.v = std::max<std::int32_t>(0, platform::SaturateToInt32(std::int64_t{imageSize_.height} - size.height));
    }
    if (static_cast<std::int64_t>(imageLocation_.h) + imageSize_.width
        < static_cast<std::int64_t>(frame.h) + size.width) {
        wanted.h = std::max<std::int32_t>(0, platform::SaturateToInt32(std::int64_t{imageSize_.width} - size.width));
    }
    if (wanted != position) {
        ScrollImageTo(wanted.h, wanted.v, refresh);
    }
}

void LView::CountPanels(std::int32_t& h, std::int32_t& v)
{
    SDimension16 size;
    GetFrameSize(size);
    const auto count = [](std::int32_t image, std::int32_t frame) -> std::int32_t {
        if (image <= 0 || frame <= 0) {
            return 1;
        }
        // Rounds up, so a partly filled last panel counts: an image of 250 in a frame of 100 gives
        // (250 + 99) / 100 = 3.
        return static_cast<std::int32_t>((static_cast<std::int64_t>(image) + frame - 1) / frame);
    };
    h = count(imageSize_.width, size.width);
    v = count(imageSize_.height, size.height);
}

bool LView::ScrollToPanel(const SPanelSpec& panel)
{
    std::int32_t countH = 0;
    std::int32_t countV = 0;
    CountPanels(countH, countV);
    if (panel.h > countH || panel.v > countV) {
        return false;
    }
    SDimension16 size;
    GetFrameSize(size);
    // Panels are numbered from 1: panel 3 of a frame 100 wide starts at 200. The scroll is not
    // pinned, so a last panel may show empty space past the image.
    ScrollImageTo(platform::SaturateToInt32((std::int64_t{panel.h} - 1) * size.width),
                  platform::SaturateToInt32((std::int64_t{panel.v} - 1) * size.height), false);
    return true;
}
