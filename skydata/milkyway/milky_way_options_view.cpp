/*
 * Ties a colour control and a check box to a Milky Way option set. Setting up fills both panes
 * from the set and then starts listening; from then on their messages write straight into that
 * set, and other messages go on to the base panel. The set is held by plain pointer, so it must
 * outlive the panel's use of it.
 */
#include "skydata/milkyway/milky_way_options_view.h"

#include "framework/panes/layout_reader.h"
#include "framework/widgets/colour_control.h"
#include "skydata/milkyway/milky_way_options.h"

namespace {

// STR# 3019, the panel's help texts (read as list 2019 + 1000).
constexpr std::int16_t kMilkyWayHelpList = 2019;
constexpr std::int16_t kColourHelpItem = 1;
constexpr std::int16_t kHideHelpItem = 2;

constexpr std::int32_t kFillColourPane = PaneIdOf("MCol");
constexpr std::int32_t kHideWhenNarrowPane = PaneIdOf("Hide");

} // namespace

TMilkyWayOptionsView::TMilkyWayOptionsView(LStream& stream) : TOptionsView(stream) {}

void TMilkyWayOptionsView::SetUpFromOptions(TMilkyWayOptions& set, std::int16_t helpItem)
{
    milkyWay_ = &set;
    if (auto* colour = dynamic_cast<TColourControl*>(FindPaneByID(kFillColourPane))) {
        // The colour goes in before the panel is added as a listener, so filling the control does
        // not come back as an edit through this link.
        colour->SetColour(gEditChartColours ? set.chartFillColour : set.fillColour);
        colour->SetHelpTextFromResource(kMilkyWayHelpList, kColourHelpItem);
        colour->AddListener(this);
    }
    SetValueForPaneID(kHideWhenNarrowPane, set.hideWhenNarrow ? 1 : 0);
    if (LPane* hide = FindPaneByID(kHideWhenNarrowPane)) {
        hide->SetHelpTextFromResource(kMilkyWayHelpList, kHideHelpItem);
    }
    SetUp(set, helpItem);
    LinkListenersToControls(this, this, kLayoutId);
}

void TMilkyWayOptionsView::HandleControl(std::int32_t message, std::int32_t value)
{
    if (milkyWay_ != nullptr && message == kFillColourPane) {
        if (const auto* control = dynamic_cast<const TColourControl*>(FindPaneByID(kFillColourPane))) {
            TRGBColour colour;
            control->GetColour(colour);
            // The flag that chose which form to show also decides which form was edited; the
            // setter derives the other.
            gEditChartColours ? milkyWay_->SetChartFillColour(colour) : milkyWay_->SetFillColour(colour);
        }
        return;
    }
    if (milkyWay_ != nullptr && message == kHideWhenNarrowPane) {
        milkyWay_->hideWhenNarrow = value == 1;
        return;
    }
    TOptionsView::HandleControl(message, value);
}
