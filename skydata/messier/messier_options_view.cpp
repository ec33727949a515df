/*
 * Connects the panes of the Messier settings panel with an option set. SetUpFromOptions fills the
 * panes from the set and registers the view as their listener; from then on HandleControl writes
 * each change straight into the set, with no separate step to confirm it. A pane's id is also the
 * message it sends, so one table of check boxes serves both directions. Colours exist in a screen
 * and a chart copy, and gEditChartColours decides which one is shown and edited.
 */
#include "skydata/messier/messier_options_view.h"

#include <array>

#include "framework/panes/layout_reader.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/index_tab.h"
#include "graphics/drawing_utilities.h"
#include "platform/screen_depth.h"
#include "skydata/messier/messier_options.h"
#include "skydata/ports/settings_panel_tabs.h"

namespace {

// STR# 3024, the panel's help texts (read as list 2024 + 1000).
constexpr std::int16_t kMessierHelpList = 2024;

constexpr std::int32_t kMessierTabsPane = PaneIdOf("Taba");
constexpr std::int32_t kMessierPicturesPane = PaneIdOf("Pict");
constexpr std::int32_t kMessierQualityPane = PaneIdOf("Qual");
constexpr std::int32_t kMessierBrightnessPane = PaneIdOf("Brig");
constexpr std::int32_t kMessierOutlineColourPane = PaneIdOf("OutC");
constexpr std::int32_t kMessierFillColourPane = PaneIdOf("FilC");

// Screens of this depth or less cannot blend the photographs.
constexpr int kMessierDeepestPaletteScreen = 8;

// A check box of the panel and the field it edits.
struct MessierCheckPane {
    // Both the id for finding the check box and the message it sends when clicked.
    std::int32_t pane;
    bool TMessierOptions::* field;
};

// SetUpFromOptions and HandleControl both walk this table, so a new check box needs only a row
// here and a help row below.
constexpr std::array<MessierCheckPane, 6> kMessierCheckPanes {{
    {kMessierPicturesPane, &TMessierOptions::pictures},
    {PaneIdOf("Icon"), &TMessierOptions::symbols},
    {PaneIdOf("Outl"), &TMessierOptions::outline},
    {PaneIdOf("Fill"), &TMessierOptions::fill},
    {PaneIdOf("Numb"), &TMessierOptions::numbers},
    {PaneIdOf("Name"), &TMessierOptions::names},
}};

// Each row is a pane and two item numbers of the help list; a 0 stands where a pane has no second
// text.
constexpr std::array<PaneHelpTexts, 10> kMessierHelpPairs {{
    {kMessierPicturesPane, 1, 2},
    {kMessierQualityPane, 3, 4},
    {kMessierBrightnessPane, 5, 6},
    {PaneIdOf("Icon"), 7, 8},
    {PaneIdOf("Numb"), 9, 10},
    {PaneIdOf("Name"), 11, 12},
    {PaneIdOf("Outl"), 13, 0},
    {kMessierOutlineColourPane, 14, 0},
    {PaneIdOf("Fill"), 15, 0},
    {kMessierFillColourPane, 16, 0},
}};

} // namespace

TMessierOptionsView::TMessierOptionsView(LStream& stream) : TOptionsView(stream) {}

void TMessierOptionsView::SetUpFromOptions(TMessierOptions& set, std::int16_t helpItem)
{
    // Set before the panes are filled, because HandleControl ignores messages while this is null.
    messier_ = &set;
    if (auto* tabs = dynamic_cast<LAGAIndexTab*>(FindPaneByID(kMessierTabsPane))) {
        tabs->AddListener(this);
        // Without the remembered tabs the layout's own choice of tab stays.
        if (const TSettingsPanelTabs* panelTabs = SettingsPanelTabs()) {
            tabs->SelectTab(panelTabs->messierSettingsTab);
        }
    }
    for (const MessierCheckPane& check : kMessierCheckPanes) {
        SetValueForPaneID(check.pane, set.*check.field ? 1 : 0);
    }
    SetValueForPaneID(kMessierQualityPane, set.quality);
    SetValueForPaneID(kMessierBrightnessPane, set.brightness);
    ShowAreaColour(kMessierOutlineColourPane, set.outlineColour, set.chartOutlineColour);
    ShowAreaColour(kMessierFillColourPane, set.fillColour, set.chartFillColour);
    if (LPane* pictures = FindPaneByID(kMessierPicturesPane); pictures != nullptr && gEditChartColours) {
        pictures->Disable();
    }
    // Matches BlitPicture, which blends only into images of more than one byte per pixel; on
    // shallower screens the slider would have no effect.
    if (LPane* brightness = FindPaneByID(kMessierBrightnessPane);
        brightness != nullptr && GetScreenDepth() <= kMessierDeepestPaletteScreen) {
        brightness->Disable();
    }
    // The layout's list leaves out the pictures cluster and the swatches.
    for (const std::int32_t pane : {kMessierPicturesPane, kMessierOutlineColourPane, kMessierFillColourPane}) {
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(pane))) {
            broadcaster->AddListener(this);
        }
    }
    SetUp(set, helpItem);
    ShowStateHelpTexts(kMessierHelpList, kMessierHelpPairs);
    LinkListenersToControls(this, this, kLayoutId);
}

void TMessierOptionsView::ShowAreaColour(std::int32_t pane, const TRGBColour& colour, const TRGBColour& chartColour)
{
    if (auto* swatch = dynamic_cast<TColourControl*>(FindPaneByID(pane))) {
        // A missing swatch, or a pane of another type, is passed over.
        swatch->SetColour(gEditChartColours ? chartColour : colour);
    }
}

// The edited copy comes from the swatch and the other is derived from it, so the two stay a pair
// whichever is edited. Without a swatch both keep their values.
void TMessierOptionsView::TakeAreaColour(std::int32_t pane, TRGBColour& colour, TRGBColour& chartColour)
{
    const auto* swatch = dynamic_cast<const TColourControl*>(FindPaneByID(pane));
    if (swatch == nullptr) {
        return;
    }
    if (gEditChartColours) {
        swatch->GetColour(chartColour);
        colour = InvertColourValue(chartColour);
    } else {
        swatch->GetColour(colour);
        chartColour = InvertColourValue(colour);
    }
}

void TMessierOptionsView::ListenToMessage(std::int32_t message, void* param)
{
    // The tab message carries a pointer to a 16-bit tab number. It is used up here and not passed
    // to the base, as it changes no option.
    if (message == kMessierTabsPane) {
        if (TSettingsPanelTabs* panelTabs = SettingsPanelTabs(); panelTabs != nullptr && param != nullptr) {
            panelTabs->messierSettingsTab = *static_cast<const std::int16_t*>(param);
        }
        return;
    }
    TOptionsView::ListenToMessage(message, param);
}

// Sorts a message into one of three groups: check boxes from the table, the panes with their own
// case, and the common panes, which go to the base.
void TMessierOptionsView::HandleControl(std::int32_t message, std::int32_t value)
{
    if (messier_ == nullptr) {
        return;
    }
    for (const MessierCheckPane& check : kMessierCheckPanes) {
        if (check.pane == message) {
            // Only 1 counts as on; another value switches the field off.
            messier_->*check.field = value == 1;
            // Shown again after each click, since the help texts depend on the state of the boxes.
            ShowStateHelpTexts(kMessierHelpList, kMessierHelpPairs);
            return;
        }
    }
    switch (message) {
    case kMessierQualityPane:
        messier_->quality = value;
        return;
    case kMessierBrightnessPane:
        // The level is read from the slider itself and not from the value passed in; if the slider
        // is missing the brightness stays as it was.
        if (const LPane* slider = FindPaneByID(kMessierBrightnessPane)) {
            messier_->brightness = slider->GetValue();
        }
        return;
    // For the swatches the message only says that something changed; TakeAreaColour fetches the
    // colour from the pane.
    case kMessierOutlineColourPane:
        TakeAreaColour(kMessierOutlineColourPane, messier_->outlineColour, messier_->chartOutlineColour);
        return;
    case kMessierFillColourPane:
        TakeAreaColour(kMessierFillColourPane, messier_->fillColour, messier_->chartFillColour);
        return;
    default:
        TOptionsView::HandleControl(message, value);
        return;
    }
}
