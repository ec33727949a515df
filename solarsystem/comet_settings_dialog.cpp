/*
 * Connects the panes of the comet settings panel to a live options set. SetUpFromOptions stores
 * the set and fills the panes; from then on HandleControl writes each change straight into the
 * set, with no separate apply step. Tab changes go to the shared panel tabs instead, and whatever
 * is not specific to comets passes to TOptionsView.
 */
#include "solarsystem/comet_settings_dialog.h"

#include <array>

#include "framework/panes/layout_reader.h"
#include "framework/widgets/index_tab.h"
#include "skydata/ports/settings_panel_tabs.h"
#include "solarsystem/comet_options.h"

namespace {

// STR# 3025, the panel's help texts (read as list 2025 + 1000): a pair per
// pane, the text while it is enabled and the one while it is not.
constexpr std::int16_t kCometHelpList = 2025;

constexpr std::int32_t kCometTabsPane = PaneIdOf("Taba");
constexpr std::int32_t kTailsPane = PaneIdOf("Tail");
constexpr std::int32_t kTailQualityPane = PaneIdOf("Qual");
constexpr std::int32_t kTailBrightnessPane = PaneIdOf("Brig");

constexpr std::array<PaneHelpTexts, 3> kCometHelpPairs {{
    {kTailsPane, 1, 2},
    {kTailQualityPane, 3, 4},
    {kTailBrightnessPane, 5, 6},
}};

} // namespace

TCometSettingsDialog::TCometSettingsDialog(LStream& stream) : TOptionsView(stream) {}

void TCometSettingsDialog::SetUpFromOptions(TCometOptions& set, std::int16_t helpItem)
{
    // Held by pointer, not copied, so the set must outlive its use by the panel.
    comets_ = &set;
    if (auto* tabs = dynamic_cast<LAGAIndexTab*>(FindPaneByID(kCometTabsPane))) {
        tabs->AddListener(this);
        if (const TSettingsPanelTabs* panelTabs = SettingsPanelTabs()) {
            tabs->SelectTab(panelTabs->cometSettingsTab);
        }
    }
    SetValueForPaneID(kTailsPane, set.showTails ? 1 : 0);
    // Must come before ShowStateHelpTexts below, which picks the text by whether the pane is
    // enabled.
    if (LPane* tails = FindPaneByID(kTailsPane); tails != nullptr && gEditChartColours) {
        tails->Disable();
    }
    SetValueForPaneID(kTailQualityPane, set.tailQuality);
    brightnessSlider_ = FindPaneByID(kTailBrightnessPane);
    SetValueForPaneID(kTailBrightnessPane, set.tailBrightness);
    SetUp(set, helpItem);
    ShowStateHelpTexts(kCometHelpList, kCometHelpPairs);
    LinkListenersToControls(this, this, kLayoutId);
}

void TCometSettingsDialog::ListenToMessage(std::int32_t message, void* param)
{
    if (message == kCometTabsPane) {
        // The parameter points to a 16-bit tab index; a null one leaves the remembered tab as it
        // was.
        if (TSettingsPanelTabs* panelTabs = SettingsPanelTabs(); panelTabs != nullptr && param != nullptr) {
            panelTabs->cometSettingsTab = *static_cast<const std::int16_t*>(param);
        }
        return;
    }
    TOptionsView::ListenToMessage(message, param);
}

void TCometSettingsDialog::HandleControl(std::int32_t message, std::int32_t value)
{
    // Until a set is attached every change is dropped, including those meant for the base class.
    if (comets_ == nullptr) {
        return;
    }
    switch (message) {
    case kTailsPane:
        comets_->showTails = value != 0;
        ShowStateHelpTexts(kCometHelpList, kCometHelpPairs);
        return;
    case kTailQualityPane:
        comets_->tailQuality = value;
        return;
    case kTailBrightnessPane:
        // The slider's own value takes precedence; the message's value serves only when the pane
        // was not found.
        comets_->tailBrightness = brightnessSlider_ != nullptr ? brightnessSlider_->GetValue() : value;
        return;
    default:
        TOptionsView::HandleControl(message, value);
        return;
    }
}
