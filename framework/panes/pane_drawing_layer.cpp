#include "framework/drawing/draw_context.h"
#include "framework/panes/pane.h"
#include "framework/panes/view.h"

// The operations of panes and views that go through the drawing layer.

void LDrawContext::FocusOnPane(LPane& pane)
{
    SetDC(pane.GetNativeWindow(), pane.GetNativeDC());
}

void LView::ScrollBits(std::int32_t dh, std::int32_t dv)
{
    FocusDraw();
    gDrawContext.ScrollRect(GetRevealedRect(), static_cast<std::int16_t>(dh), static_cast<std::int16_t>(dv));
}
