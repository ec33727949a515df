#include "skydata/stars/star_options_view.h"

#include <algorithm>
#include <array>

#include "framework/controls/native_buttons.h"
#include "framework/panes/layout_reader.h"
#include "framework/widgets/clustered_checkbox.h"
#include "platform/screen_depth.h"
#include "skydata/stars/star_options.h"

namespace {

// STR# 3008, the panel's help texts (read as list 2008 + 1000): a pair per
// pane, the text shown while it is enabled and the one while it is not.
constexpr std::int16_t kStarHelpList = 2008;

constexpr std::int32_t kColoursPane = PaneIdOf("SCol");
constexpr std::int32_t kLabelCountPane = PaneIdOf("Numb");
constexpr std::int32_t kStandardNamesPane = PaneIdOf("Stan");
constexpr std::int32_t kCustomNamesPane = PaneIdOf("Cust");
constexpr std::int32_t kCustomGroupPane = PaneIdOf("CusV");
// Sent by a layout with an anti-aliasing control; layout 1102 has none.
constexpr std::int32_t kAntialiasMessage = PaneIdOf("Anti");

// Screens of this depth or less have too few colours for coloured stars.
constexpr int kDeepestPaletteScreen = 8;

// A check box of the panel and the field it edits.
struct StarCheckPane {
    std::int32_t pane;
    bool TStarOptions::* field;
};

constexpr std::array<StarCheckPane, 6> kStarCheckPanes {{
    {kColoursPane, &TStarOptions::starColours},
    {PaneIdOf("Magn"), &TStarOptions::showMagnitudes},
    {PaneIdOf("Prop"), &TStarOptions::properName},
    {PaneIdOf("Baye"), &TStarOptions::bayerLetter},
    {PaneIdOf("Flam"), &TStarOptions::flamsteedNumber},
    {PaneIdOf("Cons"), &TStarOptions::includeConstellation},
}};

// A pane's help texts: the enabled text's item; the disabled one follows it.
struct StarHelpPair {
    std::int32_t pane;
    std::int16_t enabledItem;
};

constexpr std::array<StarHelpPair, 9> kStarHelpPairs {{
    {kColoursPane, 1},
    {kLabelCountPane, 3},
    {kStandardNamesPane, 5},
    {kCustomNamesPane, 7},
    {PaneIdOf("Magn"), 9},
    {PaneIdOf("Prop"), 11},
    {PaneIdOf("Baye"), 13},
    {PaneIdOf("Flam"), 15},
    {PaneIdOf("Cons"), 17},
}};

void EnablePane(LPane& pane, bool enabled)
{
    if (enabled) {
        pane.Enable();
    } else {
        pane.Disable();
    }
}

} // namespace

TStarOptionsView::TStarOptionsView(LStream& stream) : TOptionsView(stream) {}

void TStarOptionsView::SetUpFromOptions(TStarOptions& set, std::int16_t helpItem)
{
    stars_ = &set;
    for (const StarCheckPane& check : kStarCheckPanes) {
        SetValueForPaneID(check.pane, set.*check.field ? 1 : 0);
    }
    SetValueForPaneID(kLabelCountPane, set.labelCount);
    SetValueForPaneID(kStandardNamesPane, set.standardNames ? 1 : 0);
    SetValueForPaneID(kCustomNamesPane, set.standardNames ? 0 : 1);
    SetUp(set, helpItem);
    // The common panes may have switched the labels cluster, which enables
    // or disables everything inside it: the group and the help texts follow
    // afterwards.
    UpdateColoursPane();
    UpdateCustomGroup();
    LinkListenersToControls(this, this, kLayoutId);
}

void TStarOptionsView::HandleControl(std::int32_t message, std::int32_t value)
{
    if (stars_ == nullptr) {
        return;
    }
    for (const StarCheckPane& check : kStarCheckPanes) {
        if (check.pane == message) {
            stars_->*check.field = value != 0;
            return;
        }
    }
    switch (message) {
    case kStandardNamesPane:
    case kCustomNamesPane:
        if (value == 1) {
            stars_->standardNames = message == kStandardNamesPane;
            UpdateCustomGroup();
        }
        return;
    case kLabelCountPane:
        if (const LPane* slider = FindPaneByID(kLabelCountPane)) {
            value = slider->GetValue();
        }
        stars_->labelCount = static_cast<std::int16_t>(std::clamp<std::int32_t>(value, kFewestStarLabels,
                                                                               kMostStarLabels));
        return;
    case kAntialiasMessage:
        stars_->antialiased = value == 1;
        return;
    case kLabelsPane:
        // The cluster has just enabled or disabled everything inside it,
        // the custom group too, whatever the names are.
        TOptionsView::HandleControl(message, value);
        UpdateCustomGroup();
        return;
    default:
        TOptionsView::HandleControl(message, value);
        return;
    }
}

void TStarOptionsView::UpdateCustomGroup()
{
    if (LPane* group = FindPaneByID(kCustomGroupPane); group != nullptr && stars_ != nullptr) {
        // The cluster disables the group itself while the labels are off;
        // that must stay so whatever the names are.
        EnablePane(*group, !stars_->standardNames && LabelsSwitchedOn());
    }
    UpdateHelpTexts();
}

bool TStarOptionsView::LabelsSwitchedOn()
{
    const auto* cluster = dynamic_cast<const TClusteredCheckbox*>(FindPaneByID(kLabelsPane));
    return cluster == nullptr || cluster->GetCheckBox()->GetValue() == 1;
}

void TStarOptionsView::DrawSelf()
{
    UpdateColoursPane();
    TOptionsView::DrawSelf();
}

void TStarOptionsView::UpdateColoursPane()
{
    LPane* colours = FindPaneByID(kColoursPane);
    if (colours == nullptr) {
        return;
    }
    const bool wanted = GetScreenDepth() > kDeepestPaletteScreen;
    if (wanted == (colours->GetEnabledState() != kStateOff)) {
        return;
    }
    EnablePane(*colours, wanted);
    UpdateHelpTexts();
}

void TStarOptionsView::UpdateHelpTexts()
{
    for (const StarHelpPair& help : kStarHelpPairs) {
        if (LPane* pane = FindPaneByID(help.pane)) {
            const auto disabledItem = static_cast<std::int16_t>(help.enabledItem + 1);
            pane->SetHelpTextFromResource(kStarHelpList,
                                          pane->GetEnabledState() == kStateOn ? help.enabledItem : disabledItem,
                                          disabledItem);
        }
    }
}
