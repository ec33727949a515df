/*
 * Connects the horizon's settings panel to one THorizonOptions set. SetUpFromOptions keeps a
 * pointer to the set and fills the panes, then HandleControl writes each change directly into it,
 * so the set must outlive the panel. Messages the panel does not know go to the base view. The
 * help text of the shadows box follows that box's enabled state and is renewed whenever the
 * scenery box changes.
 */
#include "skydata/horizon/horizon_options_view.h"

#include <array>

#include "framework/panes/layout_reader.h"
#include "framework/widgets/clustered_checkbox.h"
#include "skydata/horizon/horizon_options.h"

namespace {

// STR# 3005, the panel's help texts (read as list 2005 + 1000).
constexpr std::int16_t kHorizonHelpList = 2005;
constexpr std::int16_t kShadowsHelpItem = 6;
constexpr std::int16_t kShadowsDisabledHelpItem = 7;

constexpr std::int32_t kFilledPane = PaneIdOf("Fill");
constexpr std::int32_t kSeeThroughPane = PaneIdOf("SeeT");
constexpr std::int32_t kOutlinePane = PaneIdOf("Line");
constexpr std::int32_t kCompassPane = PaneIdOf("Comp");
constexpr std::int32_t kSceneryPane = PaneIdOf("Tree");
constexpr std::int32_t kSceneryShadowsPane = PaneIdOf("TrSh");

// A style button and the style it stands for.
struct HorizonStylePane {
    std::int32_t pane;
    std::uint8_t style;
    std::int16_t helpItem;
};

// Read both ways: from style to button when the panel is filled, from button to style when one is
// pressed.
constexpr std::array<HorizonStylePane, 3> kHorizonStylePanes {{
    {kFilledPane, kHorizonFilled, 1},
    {kSeeThroughPane, kHorizonSeeThrough, 2},
    {kOutlinePane, kHorizonOutline, 4},
}};

constexpr std::int16_t kSceneryHelpItem = 5;
constexpr std::int16_t kCompassHelpItem = 8;

} // namespace

THorizonOptionsView::THorizonOptionsView(LStream& stream) : TOptionsView(stream) {}

void THorizonOptionsView::SetUpFromOptions(THorizonOptions& set, std::int16_t helpItem)
{
    horizon_ = &set;
    for (const HorizonStylePane& style : kHorizonStylePanes) {
        SetValueForPaneID(style.pane, set.horizonStyle == style.style ? 1 : 0);
        if (LPane* pane = FindPaneByID(style.pane)) {
            pane->SetHelpTextFromResource(kHorizonHelpList, style.helpItem);
        }
    }
    SetValueForPaneID(kSceneryPane, set.showScenery ? 1 : 0);
    SetValueForPaneID(kSceneryShadowsPane, set.sceneryShadows ? 1 : 0);
    SetValueForPaneID(kCompassPane, set.showCompass ? 1 : 0);
    if (LPane* scenery = FindPaneByID(kSceneryPane)) {
        scenery->SetHelpTextFromResource(kHorizonHelpList, kSceneryHelpItem);
    }
    if (LPane* compass = FindPaneByID(kCompassPane)) {
        compass->SetHelpTextFromResource(kHorizonHelpList, kCompassHelpItem);
    }
    // The scenery box is listened to separately, in addition to the layout's own list of controls
    // linked below.
    if (auto* cluster = dynamic_cast<TClusteredCheckbox*>(FindPaneByID(kSceneryPane))) {
        cluster->AddListener(this);
    }
    SetUp(set, helpItem);
    // Comes after the values and the common panes are set, since it reads the shadows box's state
    // at that moment.
    UpdateShadowsHelp();
    LinkListenersToControls(this, this, kLayoutId);
}

void THorizonOptionsView::HandleControl(std::int32_t message, std::int32_t value)
{
    // No set is attached until SetUpFromOptions runs; earlier messages are dropped, those for the
    // base included.
    if (horizon_ == nullptr) {
        return;
    }
    for (const HorizonStylePane& style : kHorizonStylePanes) {
        if (style.pane == message) {
            // Only the button turned on writes its style. One reporting 0 is ignored but still
            // ends the search, so it never reaches the base view.
            if (value == 1) {
                horizon_->horizonStyle = style.style;
            }
            return;
        }
    }
    if (message == kSceneryPane) {
        horizon_->showScenery = value != 0;
        UpdateShadowsHelp();
    } else if (message == kSceneryShadowsPane) {
        horizon_->sceneryShadows = value != 0;
    } else if (message == kCompassPane) {
        horizon_->showCompass = value != 0;
    } else {
        TOptionsView::HandleControl(message, value);
    }
}

void THorizonOptionsView::UpdateShadowsHelp()
{
    if (LPane* shadows = FindPaneByID(kSceneryShadowsPane)) {
        // The first item depends on the current state: 6 when the box is on, 7 in any other state.
        // The disabled item is 7 either way.
        shadows->SetHelpTextFromResource(
            kHorizonHelpList, shadows->GetEnabledState() == kStateOn ? kShadowsHelpItem : kShadowsDisabledHelpItem,
            kShadowsDisabledHelpItem);
    }
}
