#include "astro/ports/preference_records.h"
#include "objectui/info_window.h"
#include "objectui/rise_set_view.h"

void TInfoWindow::CreatePositionSection(TSkyView* sourceView)
{
    if (object_ == nullptr) {
        return;
    }
    SPaneInfo info;
    info.paneID = TRiseSetView::kPaneID;
    info.width = TRiseSetView::kWidth;
    info.height = TRiseSetView::kHeight;
    info.left = TRiseSetView::kLeft;
    info.top = FrameHeight() - TRiseSetView::kDistanceFromBottom;
    info.superView = this;
    const bool showViewport = LoadedPreferenceRecords().savedState.infoWindowViewport != 0;
    auto* section = new TRiseSetView(info, *object_, *skyState_, *searchState_, sourceView, showViewport);
    // The section takes on the window's states, also in a window shown
    // already.
    section->FinishCreate();
    SetViewport(section->GetViewport());
}
