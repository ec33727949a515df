/*
 * Focuses the port on a view and draws or prints it with its subpanes. Draw, PrintPanel and
 * SuperPrintPanel each go through FocusDraw and, when it answers true, on to DrawContents, which
 * passes the region left to draw down to the subpanes. sFocusedView records whose origin and clip
 * the port holds, so a repeated focus costs nothing.
 */
#include "framework/panes/view.h"

#include "framework/core/attachment.h"
#include "platform/draw_port.h"

// Focusing, refreshing, drawing and printing of views.

bool LView::FocusDraw()
{
    const bool revealed = revealedRect_.left < revealedRect_.right;
    // The port already has this view's origin and clip. Code that changes either must also drop
    // the focus, as ScrollImageBy does.
    if (sFocusedView == this) {
        return revealed;
    }
    if (EstablishPort()) {
        platform::SetPortOrigin(portOrigin_.h, portOrigin_.v);
        platform::ToolboxRect clip = revealedRect_;
        PortToLocalRect(clip);
        platform::ClipToRect(clip);
        sFocusedView = this;
    }
    return revealed;
}

bool LView::FocusExposed(bool always)
{
    if (IsVisible() || always) {
        return FocusDraw();
    }
    return false;
}

void LView::Refresh()
{
    if (IsVisible()) {
        InvalPortRect(revealedRect_, false);
    }
}

void LView::DontRefresh(bool always)
{
    if (IsVisible() || always) {
        ValidPortRect(revealedRect_);
    }
}

platform::RegionHandle LView::GetLocalUpdateRgn()
{
    // The copy moves from port to local coordinates while updateRegion_ stays as it was. The new
    // region passes to the caller.
    platform::RegionHandle local = platform::NewRegion();
    platform::CopyRegion(updateRegion_, local);
    platform::OffsetRegion(local, portOrigin_.h, portOrigin_.v);
    return local;
}

void LView::DrawContents(platform::RegionHandle region, const SPanelSpec* panel)
{
    platform::SetRectRegion(updateRegion_, revealedRect_);
    if (region != nullptr) {
        platform::IntersectRegions(updateRegion_, region, updateRegion_);
    }
    platform::ToolboxRect frame {};
    if (!platform::IsRegionEmpty(updateRegion_) && CalcLocalFrameRect(frame)) {
        // A false answer suppresses only the view's own drawing; the subpanes are still drawn.
        if (ExecuteAttachments(kMsgAttachDraw, &frame)) {
            if (panel != nullptr) {
                PrintPanelSelf(*panel);
            } else {
                DrawSelf();
            }
        }
        ForEachSubPane([&](LPane* pane) {
            if (panel != nullptr) {
                pane->SuperPrintPanel(*panel, updateRegion_);
            } else {
                pane->Draw(updateRegion_);
            }
        });
    }
    platform::ClearRegion(updateRegion_);
}

void LView::Draw(platform::RegionHandle region)
{
    if (IsVisible() && FocusDraw()) {
        DrawContents(region, nullptr);
    }
}

void LView::PrintPanel(const SPanelSpec& panel, platform::RegionHandle region)
{
    if (IsVisible() && ScrollToPanel(panel) && FocusDraw()) {
        DrawContents(region, &panel);
    }
}

// Unlike PrintPanel this does not scroll: a nested view prints as it stands within the panel its
// superview has scrolled to.
void LView::SuperPrintPanel(const SPanelSpec& panel, platform::RegionHandle region)
{
    if (IsVisible() && FocusDraw()) {
        DrawContents(region, &panel);
    }
}
