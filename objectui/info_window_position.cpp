#include "astro/ports/preference_records.h"
#include "objectui/info_window.h"
#include "objectui/rise_set_view.h"
#include "palettes/dialog_support.h"

void TInfoWindow::CreatePositionSection(TSkyView* sourceView)
{
    if (object_ == nullptr) {
        return;
    }
    const SPaneInfo info = DialogPaneInfo(
            TRiseSetView::kPaneID,
            {TRiseSetView::kLeft, static_cast<std::int16_t>(FrameHeight() - TRiseSetView::kDistanceFromBottom),
             TRiseSetView::kWidth, TRiseSetView::kHeight},
            this);
    const bool showViewport = LoadedPreferenceRecords().savedState.infoWindowViewport != 0;
    auto* section = new TRiseSetView(info, *object_, *skyState_, *searchState_, sourceView, showViewport);
    // The section takes on the window's states, also in a window shown
    // already.
    section->FinishCreate();
    SetViewport(section->GetViewport());
}
