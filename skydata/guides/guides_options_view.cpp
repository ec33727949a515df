/*
 * Builds the settings panel of a coordinate guide and keeps it in step with one TGuideOptions set.
 * OpenGuidesPanel creates the panel from the layout the set names, SetUpFromOptions fills its
 * panes, and from then on HandleControl writes each change straight into the set through the kept
 * pointer, with no copy and no apply step. The set must therefore outlive the panel. Tables tie
 * pane ids to flags and spacings, so filling and handling work from the same pairs.
 */
#include "skydata/guides/guides_options_view.h"

#include <algorithm>
#include <array>

#include "framework/panes/enable_pane.h"
#include "framework/panes/layout_reader.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/colour_control.h"
#include "skydata/guides/guide_options.h"

namespace {

// STR# 3004, the guides panel's help texts (read as list 2004 + 1000).
constexpr std::int16_t kGuidesHelpList = 2004;

// Control messages carry these same ids, which lets HandleControl look a message up directly in
// the tables below.
constexpr std::int32_t kGridPane = PaneIdOf("Grid");
constexpr std::int32_t kEquatorPane = PaneIdOf("Equa");
constexpr std::int32_t kMeridianPane = PaneIdOf("Meri");
constexpr std::int32_t kPolesPane = PaneIdOf("Pole");
constexpr std::int32_t kPlanePane = PaneIdOf("Plan");
constexpr std::int32_t kNumbersPane = PaneIdOf("NumG");
constexpr std::int32_t kGridColourPane = PaneIdOf("GCol");
constexpr std::int32_t kEmphasisColourPane = PaneIdOf("ECol");

// A check box of the panel and the flag it sets.
struct GuideCheckPane {
    std::int32_t pane;
    // A pointer to member, so that one loop can fill the check boxes and one lookup can write them
    // back.
    bool TGuideOptions::*field;
};

constexpr std::array<GuideCheckPane, 6> kGuideCheckPanes {{
    {kGridPane, &TGuideOptions::grid},
    {kEquatorPane, &TGuideOptions::equator},
    {kMeridianPane, &TGuideOptions::meridian},
    {kPolesPane, &TGuideOptions::poles},
    {kPlanePane, &TGuideOptions::plane},
    {kNumbersPane, &TGuideOptions::numbers},
}};

// A spacing radio button, the spacing it stands for and its help items.
struct GuideSpacingPane {
    std::int32_t pane;
    std::uint8_t spacing;
    // The text of the enabled button; the item after it serves the disabled one, so 12 goes with
    // 13 and 18 with 19.
    std::int16_t helpItem;
};

constexpr std::array<GuideSpacingPane, 4> kGuideSpacingPanes {{
    {PaneIdOf("XFin"), kGuideSpacingExtraFine, 12},
    {PaneIdOf("Fine"), kGuideSpacingFine, 14},
    {PaneIdOf("Medi"), kGuideSpacingMedium, 16},
    {PaneIdOf("Coar"), kGuideSpacingCoarse, 18},
}};

// A pane's help items: enabled, and disabled (-1 for none).
struct GuideHelpPane {
    std::int32_t pane;
    std::int16_t enabledItem;
    std::int16_t disabledItem;
};

// The pole and equator boxes have no row here, because their help items come from the set itself.
constexpr std::array<GuideHelpPane, 6> kGuideHelpPanes {{
    {kGridColourPane, 22, 23},
    {kEmphasisColourPane, 24, -1},
    {kMeridianPane, 9, -1},
    {kPlanePane, 10, -1},
    {kGridPane, 11, -1},
    {kNumbersPane, 20, 21},
}};

void SetPaneHelp(LView& panel, std::int32_t paneId, std::int16_t enabledItem, std::int16_t disabledItem)
{
    if (LPane* pane = panel.FindPaneByID(paneId)) {
        pane->SetHelpTextFromResource(kGuidesHelpList, enabledItem, disabledItem);
    }
}

void ShowSwatch(LView& panel, std::int32_t paneId, const TRGBColour& colour)
{
    // The cast gives null for a missing pane as well as for one of another class, and both are
    // passed over.
    if (auto* swatch = dynamic_cast<TColourControl*>(panel.FindPaneByID(paneId))) {
        swatch->SetColour(colour);
        swatch->Refresh();
    }
}

} // namespace

TGuidesOptionsView::TGuidesOptionsView(LStream& stream) : TOptionsView(stream) {}

void TGuidesOptionsView::SetUpFromOptions(TGuideOptions& set, std::int16_t helpItem)
{
    // Stored before any pane is filled, so that a message arriving meanwhile reaches this set
    // instead of being dropped by the null test in HandleControl.
    guide_ = &set;
    ShowSwatch(*this, kGridColourPane, gEditChartColours ? set.chartGridColour : set.gridColour);
    ShowSwatch(*this, kEmphasisColourPane, gEditChartColours ? set.chartEmphasisColour : set.emphasisColour);
    for (const GuideCheckPane& check : kGuideCheckPanes) {
        SetValueForPaneID(check.pane, set.*check.field ? 1 : 0);
    }
    for (const GuideSpacingPane& spacing : kGuideSpacingPanes) {
        // Only the button whose spacing equals the set's gets 1; a spacing outside the table
        // leaves all four at 0.
        SetValueForPaneID(spacing.pane, set.spacing == spacing.spacing ? 1 : 0);
        SetPaneHelp(*this, spacing.pane, spacing.helpItem, static_cast<std::int16_t>(spacing.helpItem + 1));
    }
    for (const GuideHelpPane& help : kGuideHelpPanes) {
        SetPaneHelp(*this, help.pane, help.enabledItem, help.disabledItem);
    }
    SetPaneHelp(*this, kPolesPane, set.poleHelpItem, -1);
    SetPaneHelp(*this, kEquatorPane, set.equatorHelpItem, -1);
    if (auto* cluster = dynamic_cast<TClusteredCheckbox*>(FindPaneByID(kGridPane))) {
        cluster->AddListener(this);
    }
    SetUp(set, helpItem);
    UpdateShowPane();
    LinkListenersToControls(this, this, set.panelLayout);
}

void TGuidesOptionsView::HandleControl(std::int32_t message, std::int32_t value)
{
    // A panel just built from its stream has no set yet, so messages are dropped until
    // SetUpFromOptions has run.
    if (guide_ == nullptr) {
        return;
    }
    const auto check = std::find_if(kGuideCheckPanes.begin(), kGuideCheckPanes.end(),
                                    [message](const GuideCheckPane& pane) { return pane.pane == message; });
    const auto spacing = std::find_if(kGuideSpacingPanes.begin(), kGuideSpacingPanes.end(),
                                      [message](const GuideSpacingPane& pane) { return pane.pane == message; });
    if (check != kGuideCheckPanes.end()) {
        guide_->*check->field = value == 1;
    } else if (spacing != kGuideSpacingPanes.end()) {
        // A button reporting 0 is ignored: going from Fine to Medium, only the 1 from Medium may
        // write the spacing, whichever message comes first.
        if (value == 1) {
            guide_->spacing = spacing->spacing;
        }
    } else if (message == kGridColourPane || message == kEmphasisColourPane) {
        if (const auto* swatch = dynamic_cast<const TColourControl*>(FindPaneByID(message))) {
            TRGBColour picked;
            swatch->GetColour(picked);
            if (message == kGridColourPane) {
                // The flag that chose the swatch's colour in SetUpFromOptions also chooses the
                // field written, so a pick replaces the colour that was on display.
                guide_->SetGridColour(picked, gEditChartColours);
            } else {
                guide_->SetEmphasisColour(picked, gEditChartColours);
            }
        }
    } else {
        TOptionsView::HandleControl(message, value);
    }
    // Runs after base messages too; clearing the last visible part disables the shown box at once,
    // and setting one enables it again.
    UpdateShowPane();
}

void TGuidesOptionsView::UpdateShowPane()
{
    if (guide_ != nullptr) {
        EnablePane(FindPaneByID(kShowPane), guide_->HasVisibleParts());
    }
}

TGuidesOptionsView* OpenGuidesPanel(LView& dialog, TGuideOptions& set)
{
    auto* panel = dynamic_cast<TGuidesOptionsView*>(CreateObjectsFromPPob(set.panelLayout, &dialog, gApplication));
    if (panel != nullptr) {
        panel->SetUpFromOptions(set, TGuidesOptionsView::kLessDetailHelpItem);
        panel->Show();
    }
    return panel;
}
