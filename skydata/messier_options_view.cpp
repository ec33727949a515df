#include "skydata/messier_options_view.h"

#include <array>

#include "astro/ports/sky_application.h"
#include "framework/panes/layout_reader.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/index_tab.h"
#include "graphics/drawing_utilities.h"
#include "platform/screen_depth.h"
#include "skydata/messier_options.h"

namespace {

// STR# 3024, the panel's help texts (read as list 2024 + 1000).
constexpr std::int16_t kMessierHelpList = 2024;

constexpr std::int32_t kMessierTabsPane = PaneIdOf("Taba");
constexpr std::int32_t kPicturesPane = PaneIdOf("Pict");
constexpr std::int32_t kQualityPane = PaneIdOf("Qual");
constexpr std::int32_t kBrightnessPane = PaneIdOf("Brig");
constexpr std::int32_t kOutlineColourPane = PaneIdOf("OutC");
constexpr std::int32_t kFillColourPane = PaneIdOf("FilC");

// Screens of this depth or less cannot blend the photographs.
constexpr int kDeepestPaletteScreen = 8;

// A check box of the panel and the field it edits.
struct MessierCheckPane {
    std::int32_t pane;
    bool TMessierOptions::* field;
};

constexpr std::array<MessierCheckPane, 6> kMessierCheckPanes {{
    {kPicturesPane, &TMessierOptions::pictures},
    {PaneIdOf("Icon"), &TMessierOptions::symbols},
    {PaneIdOf("Outl"), &TMessierOptions::outline},
    {PaneIdOf("Fill"), &TMessierOptions::fill},
    {PaneIdOf("Numb"), &TMessierOptions::numbers},
    {PaneIdOf("Name"), &TMessierOptions::names},
}};

// A pane's help texts: the enabled item, and the disabled one (0: the same).
struct MessierHelpPair {
    std::int32_t pane;
    std::int16_t enabledItem;
    std::int16_t disabledItem;
};

constexpr std::array<MessierHelpPair, 10> kMessierHelpPairs {{
    {kPicturesPane, 1, 2},
    {kQualityPane, 3, 4},
    {kBrightnessPane, 5, 6},
    {PaneIdOf("Icon"), 7, 8},
    {PaneIdOf("Numb"), 9, 10},
    {PaneIdOf("Name"), 11, 12},
    {PaneIdOf("Outl"), 13, 0},
    {kOutlineColourPane, 14, 0},
    {PaneIdOf("Fill"), 15, 0},
    {kFillColourPane, 16, 0},
}};

} // namespace

TMessierOptionsView::TMessierOptionsView(LStream& stream) : TOptionsView(stream) {}

void TMessierOptionsView::SetUpFromOptions(TMessierOptions& set, std::int16_t helpItem)
{
    messier_ = &set;
    if (auto* tabs = dynamic_cast<LAGAIndexTab*>(FindPaneByID(kMessierTabsPane))) {
        tabs->AddListener(this);
        if (const TSkyApplication* application = SkyApplication()) {
            tabs->SelectTab(application->messierSettingsTab);
        }
    }
    for (const MessierCheckPane& check : kMessierCheckPanes) {
        SetValueForPaneID(check.pane, set.*check.field ? 1 : 0);
    }
    SetValueForPaneID(kQualityPane, set.quality);
    SetValueForPaneID(kBrightnessPane, set.brightness);
    ShowAreaColour(kOutlineColourPane, set.outlineColour, set.chartOutlineColour);
    ShowAreaColour(kFillColourPane, set.fillColour, set.chartFillColour);
    if (LPane* pictures = FindPaneByID(kPicturesPane); pictures != nullptr && gEditChartColours) {
        pictures->Disable();
    }
    if (LPane* brightness = FindPaneByID(kBrightnessPane);
        brightness != nullptr && GetScreenDepth() <= kDeepestPaletteScreen) {
        brightness->Disable();
    }
    // The layout's list leaves out the pictures cluster and the swatches.
    for (const std::int32_t pane : {kPicturesPane, kOutlineColourPane, kFillColourPane}) {
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(pane))) {
            broadcaster->AddListener(this);
        }
    }
    SetUp(set, helpItem);
    UpdateMessierHelpTexts();
    LinkListenersToControls(this, this, kLayoutId);
}

void TMessierOptionsView::ShowAreaColour(std::int32_t pane, const TRGBColour& colour, const TRGBColour& chartColour)
{
    if (auto* swatch = dynamic_cast<TColourControl*>(FindPaneByID(pane))) {
        swatch->SetColour(gEditChartColours ? chartColour : colour);
    }
}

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
    if (message == kMessierTabsPane) {
        if (TSkyApplication* application = SkyApplication(); application != nullptr && param != nullptr) {
            application->messierSettingsTab = *static_cast<const std::int16_t*>(param);
        }
        return;
    }
    TOptionsView::ListenToMessage(message, param);
}

void TMessierOptionsView::HandleControl(std::int32_t message, std::int32_t value)
{
    if (messier_ == nullptr) {
        return;
    }
    for (const MessierCheckPane& check : kMessierCheckPanes) {
        if (check.pane == message) {
            messier_->*check.field = value == 1;
            UpdateMessierHelpTexts();
            return;
        }
    }
    switch (message) {
    case kQualityPane:
        messier_->quality = value;
        return;
    case kBrightnessPane:
        if (const LPane* slider = FindPaneByID(kBrightnessPane)) {
            messier_->brightness = slider->GetValue();
        }
        return;
    case kOutlineColourPane:
        TakeAreaColour(kOutlineColourPane, messier_->outlineColour, messier_->chartOutlineColour);
        return;
    case kFillColourPane:
        TakeAreaColour(kFillColourPane, messier_->fillColour, messier_->chartFillColour);
        return;
    default:
        TOptionsView::HandleControl(message, value);
        return;
    }
}

void TMessierOptionsView::UpdateMessierHelpTexts()
{
    for (const MessierHelpPair& help : kMessierHelpPairs) {
        LPane* pane = FindPaneByID(help.pane);
        if (pane == nullptr) {
            continue;
        }
        const std::int16_t disabledItem = help.disabledItem != 0 ? help.disabledItem : help.enabledItem;
        pane->SetHelpTextFromResource(kMessierHelpList,
                                      pane->GetEnabledState() == kStateOn ? help.enabledItem : disabledItem,
                                      disabledItem);
    }
}
